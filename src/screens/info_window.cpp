#include "screens/info_window.h"

#include "screens/wallpaper.h"

// The picture window is not built yet: the chain after a finished puzzle goes straight on to the
// wallpaper question.
bool ShowPreviewInfo(HWND, int, const char*, bool ofrecerFondo) {
  if (ofrecerFondo) PreguntarFondo();
  return false;
}
