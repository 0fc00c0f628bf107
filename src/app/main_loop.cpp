/*
 * Pumps the thread's messages until the quit message. Each one goes to the shortcuts first, then
 * to the parent's key preview, and only an untaken one is translated and dispatched.
 */
#include "app/main_loop.h"

#include "controls/zr_objects.h"

bool OfrecerAlPadre(const MSG& msg) {
  return msg.message == WM_CHAR && (GetWindowLong(msg.hwnd, GWL_STYLE) & WS_CHILD) != 0 &&
         SendMessage(GetParent(msg.hwnd), WM_ZRKEYPREVIEW, msg.wParam, msg.lParam) != 0;
}

int BucleMensajes(bool (*atajos)(const MSG&)) {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if ((atajos != nullptr && atajos(msg)) || OfrecerAlPadre(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    bool fin = false;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
      // PeekMessage hands over WM_QUIT despite the WM_PAINT filter and removes it, so GetMessage
      // would never see it; msg still holds the exit code.
      if (msg.message == WM_QUIT) {
        fin = true;
        break;
      }
      DispatchMessage(&msg);
    }
    if (fin) break;
  }
  return static_cast<int>(msg.wParam);
}
