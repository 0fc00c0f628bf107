#include "wm/Painter.h"

#include "gdi/WindowDc.h"
#include "win32/gdi.h"
#include "wm/Dispatcher.h"
#include "wm/EventSources.h"
#include "wm/ScreenPresenter.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {

WindowTree& tree() { return WindowTree::instance(); }

bool clips_children(const Window& w) { return w.has_style(WS_CLIPCHILDREN); }

void fill(HDC dc, const Rect& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT rc{r.left, r.top, r.right, r.bottom};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// Two-colour bevel one pixel wide around `r`: `top_left` on the top and left edges.
void bevel(HDC dc, const Rect& r, COLORREF top_left, COLORREF bottom_right) {
  fill(dc, {r.left, r.top, r.right, r.top + 1}, top_left);
  fill(dc, {r.left, r.top, r.left + 1, r.bottom}, top_left);
  // Drawn after the light edges, so the top right and bottom left corner pixels take this colour.
  fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  fill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottom_right);
}

constexpr COLORREF FACE = RGB(192, 192, 192);
constexpr COLORREF LIGHT = RGB(255, 255, 255);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF DARK = RGB(0, 0, 0);
constexpr COLORREF CAPTION = RGB(0, 0, 128);

}  // namespace

Painter& Painter::instance() {
  static Painter* painter = new Painter;
  return *painter;
}

Region Painter::on_screen_client(const Window& w) const {
  // Comes in screen coordinates and is shifted to client ones below. Children are cut out only for
  // a window with WS_CLIPCHILDREN.
  Region visible = tree().visible_region(w, false, clips_children(w));
  Point o = tree().client_origin(w);
  visible.translate(-o.x, -o.y);
  return visible;
}

void Painter::invalidate(Window& w, const Region* client, bool erase) {
  Region area = client ? *client : Region(Rect{0, 0, w.client_width(), w.client_height()});
  // Covered or hidden parts are not recorded; expose() adds them once they come into view.
  area.intersect(on_screen_client(w));
  if (!area.is_empty()) {
    w.update.unite(area);
    // A call without `erase` leaves an earlier erase request standing.
    if (erase) w.erase_pending = true;
  }
  // A window that clips its children does not draw over them, so they need no repaint. Otherwise
  // the same area is passed down to each visible child it touches.
  if (clips_children(w)) return;
  for (HWND c : std::vector<HWND>(w.children)) {
    Window* child = tree().get(c);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    Rect cr = child->rect();
    Rect inner = child->client_in_window();
    Region part = client ? *client : Region(Rect{0, 0, w.client_width(), w.client_height()});
    part.intersect(cr);
    if (part.is_empty()) continue;
    // From the parent's client coordinates to the child's: for a child at (10, 20) with a frame of
    // 1, the parent's point (15, 25) becomes (4, 4).
    part.translate(-(cr.left + inner.left), -(cr.top + inner.top));
    // A client area smaller than the window means the child has a frame, which the parent's
    // drawing may have covered too.
    if (inner.left || inner.top || inner.right != cr.width() || inner.bottom != cr.height()) child->frame_pending = true;
    invalidate(*child, &part, erase);
  }
}

void Painter::validate(Window& w, const Region* client) {
  if (client) w.update.subtract(*client);
  else w.update.clear();
  // Otherwise the old erase request would apply to a later invalidation that did not ask for one.
  if (w.update.is_empty()) w.erase_pending = false;
  // A window that paints by validating still gets its frame back, or it would be asked forever.
  if (w.update.is_empty() && w.frame_pending) repaint_frame(w.handle);
}

void Painter::expose(const Region& screen) {
  if (screen.is_empty()) return;
  std::vector<HWND> frames;
  tree().for_each_preorder([&](Window& w) {
    // Most windows lie elsewhere: the rectangle test spares their visible regions.
    if (!screen.intersects(tree().screen_rect(w)) || !tree().is_shown(w)) return;
    Region whole = tree().visible_region(w, true, clips_children(w));
    whole.intersect(screen);
    if (whole.is_empty()) return;
    // Whatever part of the exposed area lies outside the client rectangle is frame.
    Region client = whole.intersected(tree().screen_client(w));
    // Only collected here, since WM_NCPAINT runs window procedures that could change the tree
    // during the walk.
    if (!(client == whole)) frames.push_back(w.handle);
    if (client.is_empty()) return;
    Point o = tree().client_origin(w);
    client.translate(-o.x, -o.y);
    w.update.unite(client);
    w.erase_pending = true;
  });
  // Nothing but the window itself draws on its frame, so frames are repainted at once.
  for (HWND h : frames) repaint_frame(h);
}

void Painter::repaint_frame(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w || !tree().is_shown(*w)) return;
  Insets in = w->insets();
  if (!in.left && !in.top && !in.right && !in.bottom) return;
  // Cleared before sending, so a request made by the handler itself is not lost. The 1 in
  // WM_NCPAINT stands for the whole frame.
  w->frame_pending = false;
  Dispatcher::send(hwnd, WM_NCPAINT, 1, 0);
}

bool Painter::needs_paint(const Window& w) const {
  // A hidden window keeps its update region but is not reported until it is shown.
  return (!w.update.is_empty() || w.frame_pending) && tree().is_shown(w);
}

HWND Painter::next_to_paint(HWND filter) const {
  HWND found = nullptr;
  tree().for_each_preorder([&](Window& w) {
    // The walk cannot stop early, so later windows are skipped once one is found. In preorder a
    // parent comes before its children, so its background does not cover what they painted.
    if (found || !needs_paint(w)) return;
    if (filter && !tree().is_ancestor(filter, w.handle)) return;
    found = w.handle;
  });
  return found;
}

HDC Painter::begin_paint(Window& w, PAINTSTRUCT& ps) {
  HWND hwnd = w.handle;
  ps = {};
  if (w.frame_pending) {
    w.frame_pending = false;
    Dispatcher::send(hwnd, WM_NCPAINT, 1, 0);
  }
  Window* live = tree().get(hwnd);
  if (!live) return nullptr;
  // Cut to what is visible now, since windows may have moved or been covered after the area was
  // recorded.
  Region area = live->update.intersected(on_screen_client(*live));
  bool erase = live->erase_pending;
  // Validate now: whatever is invalidated from here on asks for another paint.
  live->update.clear();
  live->erase_pending = false;

  if (live->paint_dc) destroy_window_dc(live->paint_dc);  // a BeginPaint without its EndPaint
  HDC dc = live->own_dc ? live->own_dc : create_window_dc(hwnd, false);
  // paint_dc holds only a context made for this paint, which end_paint() must destroy. A window's
  // own context is not put there, because it outlives the paint.
  live->paint_dc = live->own_dc ? nullptr : dc;
  live->in_paint = true;
  Point o = tree().client_origin(*live);
  // The clip is in screen coordinates: with the client origin at (100, 50), the area (0, 0, 20,
  // 10) becomes (100, 50, 120, 60).
  Region screen_clip = area.translated(o.x, o.y);
  set_window_dc_paint_clip(dc, &screen_clip);

  Rect b = area.bounds();
  ps.hdc = dc;
  ps.rcPaint = {b.left, b.top, b.right, b.bottom};
  ps.fErase = TRUE;
  if (erase && !area.is_empty()) {
    // A handler that returns nonzero has erased the background; zero leaves fErase TRUE and the
    // erasing to the program.
    ps.fErase = Dispatcher::send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  return dc;
}

void Painter::end_paint(Window& w) {
  // An end without a matching begin does nothing.
  if (!w.in_paint) return;
  w.in_paint = false;
  if (w.own_dc) {
    set_window_dc_paint_clip(w.own_dc, nullptr);
  } else if (w.paint_dc) {
    destroy_window_dc(w.paint_dc);
    w.paint_dc = nullptr;
  }
  // Comes after the paint has ended and before presenting, so a picture a source draws again
  // reaches the screen together with the paint.
  EventSources::instance().window_painted(w.handle);
  present_screen_damage();
}

HDC Painter::get_dc(Window& w) {
  if (w.own_dc) return w.own_dc;
  return create_window_dc(w.handle, false);
}

void Painter::release_dc(Window& w, HDC dc) {
  // The window's own context and that of a running paint live on; they are destroyed elsewhere.
  if (dc && dc != w.own_dc && dc != w.paint_dc) destroy_window_dc(dc);
  present_screen_damage();
}

void Painter::drop_window(Window& w) {
  if (w.paint_dc) destroy_window_dc(w.paint_dc);
  if (w.own_dc) destroy_window_dc(w.own_dc);
  w.paint_dc = nullptr;
  w.own_dc = nullptr;
}

void Painter::draw_frame(Window& w) {
  Insets in = w.insets();
  if (!in.left && !in.top && !in.right && !in.bottom) return;
  HDC dc = create_window_dc(w.handle, true);
  Rect client = w.client_in_window();
  // Keeps the frame drawing below off the client area.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  Rect r{0, 0, w.rect().width(), w.rect().height()};
  // Tested before WS_BORDER because a captioned window has both bits and takes the thicker frame.
  // Each step then shrinks `r`, so the next part is drawn inside the last.
  if (w.has_style(WS_DLGFRAME)) {
    bevel(dc, r, FACE, DARK);
    bevel(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, LIGHT, SHADOW);
    bevel(dc, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, FACE, FACE);
    r = {r.left + DLG_FRAME, r.top + DLG_FRAME, r.right - DLG_FRAME, r.bottom - DLG_FRAME};
  } else if (w.has_style(WS_BORDER)) {
    bevel(dc, r, DARK, DARK);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    Rect bar{r.left, r.top, r.right, r.top + CAPTION_HEIGHT};
    fill(dc, bar, CAPTION);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, LIGHT);
    // The previous font is selected back before the context is destroyed.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TextOut(dc, bar.left + 4, bar.top + 2, w.text.c_str(), static_cast<int>(w.text.size()));
    SelectObject(dc, old);
    if (w.has_style(WS_SYSMENU)) {
      Rect box{bar.right - CAPTION_HEIGHT + 2, bar.top + 2, bar.right - 2, bar.bottom - 2};
      fill(dc, box, FACE);
      bevel(dc, box, LIGHT, DARK);
      // The cross of the close box.
      for (int i = 3; i < box.width() - 3; ++i) {
        // Each row gets one pixel of both diagonals. In a box 14 wide, `i` runs from 3 to 10 while
        // the second pixel goes from column 10 back to 3.
        fill(dc, {box.left + i, box.top + i, box.left + i + 1, box.top + i + 1}, DARK);
        fill(dc, {box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1}, DARK);
      }
    }
    // The client edge starts below the caption.
    r.top += CAPTION_HEIGHT;
  }
  if (w.ex_style & WS_EX_CLIENTEDGE) {
    bevel(dc, r, SHADOW, LIGHT);
    bevel(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, DARK, FACE);
  }
  destroy_window_dc(dc);
}

}  // namespace plat::wm
