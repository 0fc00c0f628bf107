// Window and thread timers.

#include "win32/user.h"
#include "wm/TimerQueue.h"
#include "wm/WindowTree.h"

using namespace plat::wm;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC callback) {
  if (hwnd && !WindowTree::instance().get(hwnd)) return 0;
  UINT_PTR set = TimerQueue::instance().set(hwnd, id, elapse_ms, callback);
  // A window timer answers non-zero even for id 0, as the classic call does.
  return hwnd ? (set ? set : 1) : set;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) { return TimerQueue::instance().kill(hwnd, id) ? TRUE : FALSE; }
