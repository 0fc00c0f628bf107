// The dialog class: the program's dialog procedure first; when it answers FALSE, the default
// handling. There is no dialog-message processing in the program's loop, so Enter and Escape are
// turned into the default and cancel commands here, and the close box into the cancel command.

#include "syscontrols/DialogWindow.h"

#include "syscontrols/SystemClasses.h"
#include "win32/gdi.h"
#include "wm/WindowTree.h"

namespace plat::syscontrols {
namespace {

// Carries the dialog procedure into WM_NCCREATE. It lives on create_dialog's stack, so it may be
// read only while CreateWindowEx runs.
struct Creation {
  DLGPROC proc;
};

// The dialog font of the templates (DS_SETFONT "MS Sans Serif" 8 point), shared by every dialog.
HFONT dialog_font() {
  static HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  return font;
}

// Sent to the dialog itself, so the program's dialog procedure sees the command before the default
// handling does.
void command(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

// Takes the first match in the children's window order, or null when no button has the default
// style.
HWND default_button(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16];
    GetClassName(c, cls, sizeof cls);
    if (std::string_view(cls) == "BUTTON" && (GetWindowLongPtr(c, GWL_STYLE) & BS_DEFPUSHBUTTON)) return c;
  }
  return nullptr;
}

}  // namespace

LRESULT dialog_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lparam);
    auto* creation = static_cast<Creation*>(cs->lpCreateParams);
    // Stored this early so that the messages that follow during creation already reach the
    // program. Without creation data the slot stays null and dialog_default handles everything.
    SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(creation ? creation->proc : nullptr));
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC))) {
    INT_PTR handled = proc(hwnd, message, wparam, lparam);
    // The procedure may have destroyed its own dialog, and then there is no result slot left to
    // read.
    if (!IsWindow(hwnd)) return 0;
    // A nonzero answer only means "handled"; the message's real result is in DWLP_MSGRESULT.
    // WM_INITDIALOG is the exception: its answer goes back directly, and create_dialog uses it to
    // decide the focus.
    if (handled) return message == WM_INITDIALOG ? handled : GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
  }
  return dialog_default(hwnd, message, wparam, lparam);
}

LRESULT dialog_default(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      // Closing destroys nothing here; the window stays until the program acts on the cancel
      // command.
      command(hwnd, IDCANCEL);
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH face = CreateSolidBrush(FACE_COLOR);
      FillRect(reinterpret_cast<HDC>(wparam), &r, face);
      DeleteObject(face);
      return 1;
    }
    case WM_CHAR:
      if (wparam == 13) {
        HWND def = default_button(hwnd);
        command(hwnd, def ? GetDlgCtrlID(def) : IDOK);
      } else if (wparam == 27) {
        command(hwnd, IDCANCEL);
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // Focus already on one of the dialog's controls is left there, so reactivation does not
        // move it.
        if (!focus || !IsChild(hwnd, focus)) {
          HWND def = default_button(hwnd);
          SetFocus(def ? def : hwnd);
        }
      }
      return 0;
    case DM_GETDEFID: {
      HWND def = default_button(hwnd);
      // The low word carries the button's id; a result of 0 says there is no default button.
      return def ? MAKELONG(static_cast<WORD>(GetDlgCtrlID(def)), 0x534B) : 0;
    }
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

HWND create_dialog(const res::DialogResource& tmpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param) {
  RECT outer{0, 0, tmpl.width, tmpl.height};
  // Created hidden even if the template asks to be visible, so that the dialog appears only once
  // its controls exist and WM_INITDIALOG has run.
  DWORD style = tmpl.style & ~WS_VISIBLE;
  // Grows the rectangle by the frame and caption, which leaves the client area at the template's
  // size.
  AdjustWindowRect(&outer, style, FALSE);
  int w = outer.right - outer.left, h = outer.bottom - outer.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  Creation creation{proc};
  HWND dialog = CreateWindowEx(0, DIALOG_CLASS, tmpl.caption, style, x, y, w, h, owner, nullptr, instance, &creation);
  if (!dialog) return nullptr;
  HFONT font = (tmpl.style & DS_SETFONT) ? dialog_font() : nullptr;
  for (const res::DialogItem& item : tmpl.items) {
    HWND control = CreateWindowEx(0, item.class_name, item.text, item.style | WS_CHILD, item.x, item.y, item.width,
                                  item.height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                  instance, nullptr);
    if (control && font) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // Messages sent while the controls were created may have led the program to destroy the dialog.
  if (!IsWindow(dialog)) return nullptr;
  HWND def = default_button(dialog);
  // TRUE from the procedure asks for the default focus; FALSE means it has set the focus itself.
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(def), param) && def) SetFocus(def);
  if (IsWindow(dialog) && (tmpl.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
  return IsWindow(dialog) ? dialog : nullptr;
}

}  // namespace plat::syscontrols
