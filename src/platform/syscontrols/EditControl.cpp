// The single-line edit control: text in the window's own text, a caret, a length limit, horizontal
// scrolling to keep the caret in view, and the line requests. It draws inside its client area; the
// sunken edge is the frame of WS_EX_CLIENTEDGE. It keeps answering while its parent is being
// destroyed, since the parent may read it from its WM_DESTROY.

#include <algorithm>
#include <cstring>
#include <string>

#include "syscontrols/ControlProc.h"
#include "syscontrols/SystemClasses.h"
#include "win32/gdi.h"
#include "wm/WindowTree.h"

namespace plat::syscontrols {
namespace {

constexpr int MAX_LIMIT = 0x7FFFFFFE;
constexpr int MARGIN = 1;

// `caret` is a byte offset into the window's text, from 0 to its size; code that shortens or
// replaces the text has to keep it in that range.
struct EditState {
  std::size_t caret = 0;
  int limit = MAX_LIMIT;
  int scroll = 0;  // pixels of text hidden on the left
  HFONT font = nullptr;
  bool focused = false;
};

// A reference to the window's own string, so the typing code edits the text in place and no second
// copy needs syncing.
std::string& text_of(HWND hwnd) { return wm::WindowTree::instance().get(hwnd)->text; }

HFONT font_of(const EditState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// Width in pixels of the first `count` bytes in the control's font. The font must match the one
// paint selects, or caret and text drift apart.
int text_width(HWND hwnd, const EditState& s, const std::string& text, std::size_t count) {
  if (count == 0) return 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font_of(s));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(count), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

// Keeps the caret inside the box.
void scroll_to_caret(HWND hwnd, EditState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Leaves out both margins and the caret's own pixel: a box 100 wide shows 97. The minimum of 1
  // covers a box too narrow for that.
  int visible = std::max<int>(rc.right - 2 * MARGIN - 1, 1);
  int x = text_width(hwnd, s, text_of(hwnd), s.caret);
  // With 97 visible, a caret at 200 scrolls to 103. Moving it back to 90 puts it left of the view,
  // so the scroll becomes 90 - 32 = 58, which leaves a third of the box as context before the
  // caret.
  if (x - s.scroll > visible) s.scroll = x - visible;
  if (x < s.scroll) s.scroll = std::max(0, x - visible / 3);
}

void changed(HWND hwnd, EditState& s) {
  scroll_to_caret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Finds the gap between characters nearest to client position `x` by measuring every prefix. With
// gaps at 0, 8 and 16, a target of 11 gives distances 11, 3 and 5, so offset 1 wins; a tie keeps
// the earlier gap.
std::size_t caret_at(HWND hwnd, const EditState& s, int x) {
  const std::string& text = text_of(hwnd);
  int target = x - MARGIN + s.scroll;
  std::size_t best = 0;
  int best_distance = target < 0 ? -target : target;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    int d = text_width(hwnd, s, text, i) - target;
    if (d < 0) d = -d;
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

void paint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ old = SelectObject(dc, font_of(s));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int y = std::max<int>(0, (rc.bottom - tm.tmHeight) / 2);
  const std::string& text = text_of(hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Scrolled text starts left of the client area, and the device context clips the hidden part.
  TextOut(dc, MARGIN - s.scroll, y, text.c_str(), static_cast<int>(text.size()));
  if (s.focused) {
    int x = MARGIN + text_width(hwnd, s, text, s.caret) - s.scroll;
    RECT caret{x, y, x + 1, y + tm.tmHeight};
    FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Returns true when the text changed, which tells the caller to rescroll and repaint.
bool on_char(HWND hwnd, EditState& s, unsigned char c) {
  std::string& text = text_of(hwnd);
  if (c == 8) {
    if (s.caret == 0) return false;
    text.erase(--s.caret, 1);
    return true;
  }
  // Other control characters, Enter and Escape among them, insert nothing; bytes from 128 up are
  // accepted as text.
  if (c < 32 || c == 127) return false;
  // The limit holds for typing only: WM_SETTEXT may store a longer text, after which typing is
  // refused until enough is deleted.
  if (static_cast<int>(text.size()) >= s.limit) {
    MessageBeep(MB_OK);
    return false;
  }
  text.insert(s.caret++, 1, static_cast<char>(c));
  return true;
}

// Returns true for a key it knows, even if the caret was already at the end of its range.
bool on_key(HWND hwnd, EditState& s, int vk) {
  std::string& text = text_of(hwnd);
  switch (vk) {
    case VK_LEFT:
      if (s.caret > 0) --s.caret;
      return true;
    case VK_RIGHT:
      if (s.caret < text.size()) ++s.caret;
      return true;
    case VK_HOME:
      s.caret = 0;
      return true;
    case VK_END:
      s.caret = text.size();
      return true;
    case VK_DELETE:
      if (s.caret < text.size()) text.erase(s.caret, 1);
      return true;
    default:
      return false;
  }
}

LRESULT on_message(HWND hwnd, EditState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS:
      s.focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      // The focus change may have destroyed the control.
      if (EditState* now = state_of<EditState>(hwnd)) {
        now->caret = caret_at(hwnd, *now, GET_X_LPARAM(lparam));
        changed(hwnd, *now);
      }
      return 0;
    case WM_CHAR:
      if (on_char(hwnd, s, static_cast<unsigned char>(wparam))) changed(hwnd, s);
      return 0;
    case WM_KEYDOWN:
      if (on_key(hwnd, s, static_cast<int>(wparam))) changed(hwnd, s);
      return 0;
    case WM_SETTEXT:
      DefWindowProc(hwnd, message, wparam, lparam);
      // The old offset could lie beyond the new text, so caret and scroll restart at 0 before
      // anything is measured.
      s.caret = 0;
      s.scroll = 0;
      changed(hwnd, s);
      return TRUE;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wparam);
      if (lparam) changed(hwnd, s);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, and greater values are clamped so that they fit the int.
      s.limit = wparam == 0 ? MAX_LIMIT : static_cast<int>(std::min<WPARAM>(wparam, MAX_LIMIT));
      return 0;
    case EM_GETLIMITTEXT:
      return s.limit;
    case EM_LINELENGTH:
      return static_cast<LRESULT>(text_of(hwnd).size());
    case EM_GETLINECOUNT:
      return 1;
    case EM_GETLINE: {
      // The buffer's first word holds its size; the copy carries no terminator.
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (wparam != 0 || !buffer) return 0;
      WORD size;
      // The size must be taken out first, because the copy below overwrites that word. A size of 4
      // with the text "hello" copies "hell" and returns 4.
      std::memcpy(&size, buffer, sizeof size);
      const std::string& text = text_of(hwnd);
      std::size_t n = std::min<std::size_t>(size, text.size());
      std::memcpy(buffer, text.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETSEL:
      // No selection is kept, so both ends are the caret.
      return MAKELONG(static_cast<WORD>(s.caret), static_cast<WORD>(s.caret));
    case EM_SETSEL: {
      // Only the end of the range counts, and a negative one means the end of the text: a request
      // for 0 to -1 puts the caret after the last character.
      auto end = static_cast<std::size_t>(static_cast<LONG>(lparam) < 0 ? text_of(hwnd).size() : lparam);
      s.caret = std::min(end, text_of(hwnd).size());
      changed(hwnd, s);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return control_proc<EditState, paint, on_message>(hwnd, message, wparam, lparam);
}

}  // namespace plat::syscontrols
