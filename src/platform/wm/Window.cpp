/*
 * Derives a window's frame widths from its style bits, and its client rectangle from those widths.
 */
#include "wm/Window.h"

namespace plat::wm {

Insets frame_insets(DWORD style, DWORD ex_style) {
  Insets in;
  int frame = 0;
  if (style & WS_DLGFRAME) frame = DLG_FRAME;
  else if (style & WS_BORDER) frame = 1;
  if (ex_style & WS_EX_CLIENTEDGE) frame += CLIENT_EDGE;
  in.left = in.top = in.right = in.bottom = frame;
  // WS_CAPTION spans two bits, so both must be set; with the dialog frame the top becomes 3 + 18 =
  // 21.
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += CAPTION_HEIGHT;
  return in;
}

Window::Window(WindowClass* cls, DWORD style_bits, DWORD ex_style_bits)
    : style(style_bits), ex_style(ex_style_bits), m_class(cls) {
  proc = cls->proc;
  extra.assign(static_cast<std::size_t>(cls->window_extra > 0 ? cls->window_extra : 0), 0);
}

Rect Window::client_in_window() const {
  Insets in = insets();
  Rect r{in.left, in.top, m_rect.width() - in.right, m_rect.height() - in.bottom};
  // Width 4 with insets of 3 gives right 1, raised to left 3: an empty client, not a negative one.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace plat::wm
