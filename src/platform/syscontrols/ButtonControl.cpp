// The push button of the error dialog: pressed while the left button is held over it (through the
// capture), a click when released over it, told to the parent as WM_COMMAND with BN_CLICKED.
// Enter and Escape typed to it are the dialog's default and cancel commands.

#include <string>

#include "syscontrols/ControlProc.h"
#include "syscontrols/SystemClasses.h"
#include "win32/gdi.h"
#include "wm/WindowTree.h"

namespace plat::syscontrols {
namespace {

// The button looks pressed only while both flags are set; dragging off it clears `inside` but
// keeps `pressed`, so coming back presses it again.
struct ButtonState {
  bool pressed = false;  // the button is held down
  bool inside = false;   // ... with the pointer over it
  HFONT font = nullptr;
};

void fill(HDC dc, int l, int t, int r, int b, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// Draws a one-pixel edge inside `r`. The bottom and right sides come last and therefore own the
// two corners shared with the other colour.
void frame(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  fill(dc, r.left, r.top, r.right, r.top + 1, top_left);
  fill(dc, r.left, r.top, r.left + 1, r.bottom, top_left);
  fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottom_right);
  fill(dc, r.right - 1, r.top, r.right, r.bottom, bottom_right);
}

void paint(HWND hwnd, const ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  fill(dc, r.left, r.top, r.right, r.bottom, FACE_COLOR);
  bool down = s.pressed && s.inside;
  // The default button gets a black outline, and the bevel then moves one pixel inwards to stay
  // visible.
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON) {
    frame(dc, r, RGB(0, 0, 0), RGB(0, 0, 0));
    InflateRect(&r, -1, -1);
  }
  frame(dc, r, down ? RGB(0, 0, 0) : RGB(255, 255, 255), down ? RGB(255, 255, 255) : RGB(0, 0, 0));
  const std::string& text = wm::WindowTree::instance().get(hwnd)->text;
  HGDIOBJ old = SelectObject(dc, s.font ? s.font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  int shift = down ? 1 : 0;
  // Centred, then moved one pixel while down: text 30 wide in a client area 80 wide starts at 25,
  // or at 26 when pressed.
  TextOut(dc, (r.left + r.right - size.cx) / 2 + shift, (r.top + r.bottom - size.cy) / 2 + shift, text.c_str(),
          static_cast<int>(text.size()));
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// SendMessage returns only after the parent has handled the command, and the parent may destroy
// the button meanwhile. Callers must not touch the state afterwards.
void notify(HWND hwnd, int id) {
  HWND parent = GetParent(hwnd);
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

// Under capture the pointer can lie left of or above the client area, so the coordinates must be
// read as signed values.
bool pointer_inside(HWND hwnd, LPARAM lparam) {
  RECT r;
  GetClientRect(hwnd, &r);
  return PtInRect(&r, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
}

LRESULT on_message(HWND hwnd, ButtonState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message; treating it as a press lets
    // quick clicks all count.
    case WM_LBUTTONDBLCLK:
      s.pressed = s.inside = true;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (s.pressed && pointer_inside(hwnd, lparam) != s.inside) {
        s.inside = !s.inside;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      bool click = s.pressed && pointer_inside(hwnd, lparam);
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that case then finds no
      // press to cancel.
      s.pressed = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, FALSE);
      if (click) notify(hwnd, GetDlgCtrlID(hwnd));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Capture lost during a press cancels it without a click.
      if (s.pressed) {
        s.pressed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_CHAR:
      if (wparam == 13) notify(hwnd, GetDlgCtrlID(hwnd));
      else if (wparam == 27) SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    case BM_CLICK:
      notify(hwnd, GetDlgCtrlID(hwnd));
      return 0;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT:
      // The default handling stores the new text, which paint reads, so it runs before the repaint
      // is requested.
      DefWindowProc(hwnd, message, wparam, lparam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

LRESULT button_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return control_proc<ButtonState, paint, on_message>(hwnd, message, wparam, lparam);
}

}  // namespace plat::syscontrols
