#pragma once
// One window: its place in the tree, its styles and geometry, its data slots and its update region.
//
// Links to other windows (parent, owner, children) are handles, never pointers, because any of them
// may die during a nested dispatch; code holding a Window* across a SendMessage re-resolves it.
// A destroyed window leaves the handle table at once (messages to it do nothing) but its record is
// freed only when no dispatch on the stack still refers to it (`busy`).

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Rect.h"
#include "gfx/Region.h"
#include "win32/user.h"
#include "wm/WindowClass.h"

namespace plat::wm {

// Non-client sizes: the dialog frame, the caption bar of the dialog, the sunken edge of the edit box.
constexpr int DLG_FRAME = 3;
constexpr int CAPTION_HEIGHT = 18;
constexpr int CLIENT_EDGE = 2;

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Insets frame_insets(DWORD style, DWORD ex_style);

class Window {
 public:
  Window(WindowClass* cls, DWORD style, DWORD ex_style);

  WindowClass& window_class() const { return *m_class; }
  bool is_child() const { return (style & WS_CHILD) != 0; }
  bool has_style(DWORD bits) const { return (style & bits) != 0; }

  // Geometry: the window rectangle in the parent's client coordinates (screen for top-level
  // windows), and the client rectangle within it.
  const Rect& rect() const { return m_rect; }
  void set_rect(const Rect& rect) { m_rect = rect; }
  Insets insets() const { return frame_insets(style, ex_style); }
  Rect client_in_window() const;  // client area in window coordinates
  int client_width() const { return client_in_window().width(); }
  int client_height() const { return client_in_window().height(); }

  HWND handle = nullptr;  // set once the window is in the handle table
  // Tree links.
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // Z-order, top first

  DWORD style = 0;
  DWORD ex_style = 0;
  WNDPROC proc = nullptr;
  std::string text;
  int id = 0;
  LONG_PTR user_data = 0;
  std::vector<std::uint8_t> extra;  // the class's window extra bytes
  HINSTANCE instance = nullptr;

  bool destroying = false;  // DestroyWindow has begun: it still answers messages
  int busy = 0;  // dispatches on the stack that involve this window

  // Painting: the update region in client coordinates, its erase flag, and a pending frame repaint.
  Region update;
  bool erase_pending = false;
  bool frame_pending = false;
  bool in_paint = false;
  HDC own_dc = nullptr;    // CS_OWNDC: the one DC of the window's life
  HDC paint_dc = nullptr;  // between BeginPaint and EndPaint

  // Minimised or maximised, and what restoring returns to.
  bool minimized = false;
  bool maximized = false;
  Rect normal_rect;
  std::vector<HWND> hidden_by_minimize;  // owned pop-ups to show again on restore

 private:
  WindowClass* m_class;
  Rect m_rect;
};

}  // namespace plat::wm
