// The queue, sending and posting, the default procedures.

#include "base/Clock.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "wm/DefaultProc.h"
#include "wm/Dispatcher.h"
#include "wm/MessageQueue.h"
#include "wm/WindowTree.h"

using namespace plat;
using namespace plat::wm;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatcher::send(hwnd, message, wparam, lparam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null window is let through and posts a message tied to no window. A handle that is no longer
  // in the tree is refused before it reaches the queue.
  if (hwnd && !WindowTree::instance().get(hwnd)) {
    SetLastError(1400);  // ERROR_INVALID_WINDOW_HANDLE
    return FALSE;
  }
  MessageQueue::instance().post(hwnd, message, wparam, lparam);
  return TRUE;
}

void PostQuitMessage(int exit_code) { MessageQueue::instance().post_quit(exit_code); }

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  MessageQueue::instance().get(*msg, hwnd, first, last);
  // WM_QUIT is stored in msg and ends the usual loop by returning FALSE. There is no -1 result
  // here; a null msg also gives FALSE.
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  // Only the PM_REMOVE bit of remove is looked at; without it the message stays in the queue.
  return MessageQueue::instance().peek(*msg, hwnd, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Characters are made by the input router as the keyboard produces them, in key order, so there is
// nothing left to translate.
BOOL TranslateMessage(const MSG* msg) {
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) { return msg ? Dispatcher::dispatch(*msg) : 0; }

// Waits without taking a message, so the caller still has to fetch what arrived.
BOOL WaitMessage() {
  MessageQueue::instance().wait();
  return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return default_window_proc(hwnd, message, wparam, lparam);
}

