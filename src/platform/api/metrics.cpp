// System metrics: the screen as the run reports it, and the sizes of the layer's frames.

#include "gdi/Screen.h"
#include "win32/user.h"
#include "wm/InputRouter.h"
#include "wm/Window.h"

using namespace plat;

// The screen, full-screen and maximized sizes are all the same reported size: nothing is taken off
// for a caption or a task bar.
int GetSystemMetrics(int index) {
  const ScreenInfo& screen = screen_info();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
      return screen.reported_width;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
      return screen.reported_height;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return wm::DLG_FRAME;
    case SM_CYCAPTION:
      return wm::CAPTION_HEIGHT;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return wm::CLIENT_EDGE;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return wm::DOUBLE_CLICK_SIZE;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 16;
    case SM_MOUSEPRESENT:
      return 1;
    default:
      // An index not listed gives 0, which a caller cannot tell from a metric that is really zero.
      return 0;
  }
}

// Makes no sound, yet reports success so that callers carry on.
BOOL MessageBeep(UINT) { return TRUE; }
