#include "wm/Dispatcher.h"

#include "base/Clock.h"
#include "wm/MessageTrace.h"
#include "wm/TimerQueue.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {
int s_depth = 0;

struct DepthScope {
  DepthScope() { ++s_depth; }
  ~DepthScope() { --s_depth; }
};
}  // namespace

int Dispatcher::depth() { return s_depth; }

LRESULT Dispatcher::call(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool posted) {
  WindowTree& tree = WindowTree::instance();
  Window* w = tree.get(hwnd);
  if (!w || !w->proc) return 0;
  MessageTrace::instance().record(
      {hwnd, message, wparam, lparam, s_depth, posted, nullptr, Clock::instance().now_ms()});
  WNDPROC proc = w->proc;
  ++w->busy;
  LRESULT result;
  {
    DepthScope scope;
    result = proc(hwnd, message, wparam, lparam);
  }
  // The record outlives its handle while busy, so `w` is still ours to release.
  if (--w->busy == 0 && !tree.get(hwnd)) tree.free_retired();
  return result;
}

LRESULT Dispatcher::send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return call(hwnd, message, wparam, lparam, false);
}

LRESULT Dispatcher::dispatch(const MSG& msg) {
  if (msg.message == WM_TIMER && msg.lParam) {
    // A timer with a callback: the callback runs only while that timer still exists, so neither a
    // killed timer nor a forged lParam reaches code.
    auto callback = reinterpret_cast<TIMERPROC>(msg.lParam);
    if (!TimerQueue::instance().calls(msg.hwnd, msg.wParam, callback)) return 0;
    if (msg.hwnd && !WindowTree::instance().get(msg.hwnd)) return 0;
    MessageTrace::instance().record(
        {msg.hwnd, msg.message, msg.wParam, msg.lParam, s_depth, true, callback, Clock::instance().now_ms()});
    DepthScope scope;
    callback(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
    return 0;
  }
  return call(msg.hwnd, msg.message, msg.wParam, msg.lParam, true);
}

}  // namespace plat::wm
