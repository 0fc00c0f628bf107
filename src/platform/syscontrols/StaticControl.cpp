// The static text control: its window text, word-wrapped at spaces and line feeds (unless
// SS_LEFTNOWORDWRAP), aligned by SS_LEFT / SS_CENTER / SS_RIGHT, on the dialog face colour.

#include <string>
#include <vector>

#include "syscontrols/ControlProc.h"
#include "syscontrols/SystemClasses.h"
#include "win32/gdi.h"
#include "wm/WindowTree.h"

namespace plat::syscontrols {
namespace {

// The font is only borrowed: WM_SETFONT stores the handle, nothing here deletes it, and null makes
// paint use the system font.
struct StaticState {
  HFONT font = nullptr;
};

int width_of(HDC dc, const std::string& s) {
  SIZE size{};
  GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
  return size.cx;
}

// Fills each line greedily: a word joins while the measured line still fits. If "one two" fits and
// "one two three" does not, the lines are "one two" and "three". A word wider than the control
// gets a line of its own and is not split.
std::vector<std::string> wrap(HDC dc, const std::string& text, int width, bool word_wrap) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The `<=` lets empty text, or text ending in a line feed, give one last empty line: "a\n"
  // becomes "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    std::size_t pos = 0;
    while (word_wrap && pos < paragraph.size()) {
      std::size_t space = paragraph.find(' ', pos);
      std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
      std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && width_of(dc, candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      if (space == std::string::npos) break;
      pos = space + 1;
    }
    lines.push_back(word_wrap ? line : paragraph);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void paint(HWND hwnd, const StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH face = CreateSolidBrush(FACE_COLOR);
  FillRect(dc, &r, face);
  DeleteObject(face);
  // The font must be selected before the metrics are read and wrap runs, since both measure with
  // the font in the DC.
  HGDIOBJ old = SelectObject(dc, s.font ? s.font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  // SS_LEFTNOWORDWRAP is 0xC, so its low two bits are 0 and it aligns left; the wrap test needs
  // all four bits.
  DWORD align = style & 0x3;
  bool word_wrap = (style & 0xF) != SS_LEFTNOWORDWRAP;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  int y = 0;
  for (const std::string& line : wrap(dc, wm::WindowTree::instance().get(hwnd)->text, r.right, word_wrap)) {
    int w = width_of(dc, line);
    int x = align == SS_CENTER ? (r.right - w) / 2 : align == SS_RIGHT ? r.right - w : 0;
    TextOut(dc, x, y, line.c_str(), static_cast<int>(line.size()));
    y += tm.tmHeight;
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT on_message(HWND hwnd, StaticState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wparam);
      // No erase is asked for, because paint fills the whole client area itself.
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT:
      // The default handler stores the text in the window record, where paint reads it, so it has
      // to run before the repaint is requested.
      DefWindowProc(hwnd, message, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

LRESULT static_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return control_proc<StaticState, paint, on_message>(hwnd, message, wparam, lparam);
}

}  // namespace plat::syscontrols
