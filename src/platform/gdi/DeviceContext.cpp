/*
 * Keeps a device context's selections and turns them, when something draws, into a surface, an
 * origin and a clip. One of three backings decides where that is: a window binding, a printer or,
 * with neither, the selected bitmap. A new context needs attach before use, since bitmap
 * bookkeeping and the final release go by its handle. Pens, brushes, fonts and palettes are held
 * by retain and release, while a non-stock bitmap is marked with the one context it is in.
 */
#include "gdi/DeviceContext.h"

#include "gdi/GdiObjects.h"
#include "gdi/Screen.h"
#include "print/PrinterDc.h"

namespace plat {

// Bounds of 2^28 leave headroom in an int: the width is 2^29, and adding an origin does not
// overflow.
Rect unbounded_rect() { return {-(1 << 28), -(1 << 28), 1 << 28, 1 << 28}; }

std::unique_ptr<DeviceContext> DeviceContext::create_memory() {
  return std::unique_ptr<DeviceContext>(new DeviceContext);
}

std::unique_ptr<DeviceContext> DeviceContext::create_window(std::unique_ptr<WindowBinding> binding) {
  std::unique_ptr<DeviceContext> dc(new DeviceContext);
  dc->m_window = std::move(binding);
  return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::create_printer(std::unique_ptr<PrinterDc> printer) {
  std::unique_ptr<DeviceContext> dc(new DeviceContext);
  dc->m_printer = std::move(printer);
  return dc;
}

DeviceContext::~DeviceContext() { release_all(); }

void DeviceContext::attach(HDC self) {
  m_self = self;
  GdiObjects& objects = GdiObjects::instance();
  // Set directly rather than through select, so the default bitmap is not marked as belonging to
  // this context.
  if (is_memory()) m_bitmap = objects.default_bitmap();
  reset();
}

void DeviceContext::reset() {
  GdiObjects& objects = GdiObjects::instance();
  m_attributes = {};
  m_clip.reset();
  select(objects.stock_object(BLACK_PEN));
  select(objects.stock_object(WHITE_BRUSH));
  select(objects.stock_object(SYSTEM_FONT));
  select_palette(static_cast<HPALETTE>(objects.stock_object(DEFAULT_PALETTE)));
}

void DeviceContext::release_all() {
  // Without a handle, attach has not run and there is nothing to give back.
  if (!m_self) return;
  GdiObjects& objects = GdiObjects::instance();
  // The mark is cleared only if it names this context, so a bitmap's tie to another one stays.
  if (Bitmap* b = bitmap(); b && b->selected_into() == m_self) b->set_selected_into(nullptr);
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(m_pen), static_cast<HGDIOBJ>(m_brush), static_cast<HGDIOBJ>(m_font),
                    static_cast<HGDIOBJ>(m_palette)})
    if (h) objects.release(h);
  m_bitmap = nullptr, m_pen = nullptr, m_brush = nullptr, m_font = nullptr, m_palette = nullptr;
}

namespace {
template <typename H>
HGDIOBJ swap_selection(H& slot, HGDIOBJ object) {
  GdiObjects& objects = GdiObjects::instance();
  H previous = slot;
  // Retain comes before release: if the object is already the selected one, releasing first could
  // drop its last hold.
  objects.retain(object);
  slot = static_cast<H>(object);
  if (previous) objects.release(previous);
  return previous;
}
}  // namespace

HGDIOBJ DeviceContext::select(HGDIOBJ object) {
  GdiObjects& objects = GdiObjects::instance();
  switch (handle_kind(object)) {
    case HandleKind::Bitmap: {
      Bitmap* b = objects.bitmap(object);
      if (!b || !is_memory()) return nullptr;
      // Selecting a bitmap again into the context that already has it is allowed; only one held by
      // another context is refused.
      if (!b->gdi.stock && b->selected_into() && b->selected_into() != m_self) return nullptr;
      HBITMAP previous = m_bitmap;
      // The old mark goes before the new one is set. In the other order, reselecting the same
      // bitmap would leave it unmarked.
      if (Bitmap* old = bitmap(); old && old->selected_into() == m_self) old->set_selected_into(nullptr);
      if (!b->gdi.stock) b->set_selected_into(m_self);
      m_bitmap = static_cast<HBITMAP>(object);
      return previous;
    }
    case HandleKind::Pen: return objects.pen(object) ? swap_selection(m_pen, object) : nullptr;
    case HandleKind::Brush: return objects.brush(object) ? swap_selection(m_brush, object) : nullptr;
    case HandleKind::Font: return objects.font(object) ? swap_selection(m_font, object) : nullptr;
    default: return nullptr;
  }
}

// Palettes come in only this way, since select answers null for a palette handle.
HPALETTE DeviceContext::select_palette(HPALETTE palette) {
  if (!GdiObjects::instance().palette(palette)) return nullptr;
  return static_cast<HPALETTE>(swap_selection(m_palette, palette));
}

HGDIOBJ DeviceContext::current(UINT type) const {
  switch (type) {
    case OBJ_BITMAP: return m_bitmap;
    case OBJ_PEN: return m_pen;
    case OBJ_BRUSH: return m_brush;
    case OBJ_FONT: return m_font;
    case OBJ_PAL: return m_palette;
    default: return nullptr;
  }
}

int DeviceContext::device_caps(int index) const {
  constexpr int DPI = 96;
  if (m_printer) return m_printer->device_caps(index);
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return screen_info().reported_width;
    case VERTRES: return screen_info().reported_height;
    // Whole millimetres at 96 dots per inch, rounded down: 1024 pixels give 1024 * 254 / 960 =
    // 270.
    case HORZSIZE: return screen_info().reported_width * 254 / (DPI * 10);
    case VERTSIZE: return screen_info().reported_height * 254 / (DPI * 10);
    case BITSPIXEL: return bits_per_pixel(compatible_format());
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return DPI;
    // This and the next three answers change together with RC_PALETTE: Indexed8 reports as a
    // palette device, other formats as direct colour.
    case NUMCOLORS: return compatible_format() == PixelFormat::Indexed8 ? 20 : -1;
    case SIZEPALETTE: return compatible_format() == PixelFormat::Indexed8 ? 256 : 0;
    case NUMRESERVED: return compatible_format() == PixelFormat::Indexed8 ? 20 : 0;
    case COLORRES: return compatible_format() == PixelFormat::Indexed8 ? 18 : 24;
    case RASTERCAPS: {
      int caps = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
      return compatible_format() == PixelFormat::Indexed8 ? caps | RC_PALETTE : caps;
    }
    default: return 0;
  }
}

// The handle is looked up at each call, so a bitmap that no longer exists gives null, and then
// bounds is empty and target has no surface.
Bitmap* DeviceContext::bitmap() const { return m_bitmap ? GdiObjects::instance().bitmap(m_bitmap) : nullptr; }

Font& DeviceContext::font() const {
  Font* f = GdiObjects::instance().font(m_font);
  // Selected fonts must be live; a context without one stops the run here.
  PLAT_VERIFY(f);
  return *f;
}

Rect DeviceContext::bounds() const {
  if (m_window) return m_window->bounds();
  if (m_printer) return {0, 0, m_printer->printer().page.width, m_printer->printer().page.height};
  Bitmap* b = bitmap();
  return b ? Rect{0, 0, b->width(), b->height()} : Rect{};
}

std::optional<std::uint32_t> DeviceContext::pattern() const {
  Brush* b = GdiObjects::instance().brush(m_brush);
  if (!b || b->null) return std::nullopt;
  // The red and blue bytes change places: a COLORREF of 0x00FF8000 becomes 0x000080FF.
  return rgb_of(b->color);
}

DrawTarget DeviceContext::target() {
  DrawTarget t;
  if (m_window) {
    t = m_window->target();
  } else if (m_printer) {
    // With no page the target keeps no surface, so drawing has nowhere to go.
    if (Surface* page = m_printer->page()) {
      t.surface = page;
      t.clip = Region(Rect{0, 0, page->width(), page->height()});
    }
  } else if (Bitmap* b = bitmap()) {
    t.surface = &b->surface();
    t.clip = Region(Rect{0, 0, b->width(), b->height()});
  }
  // The context's clip is in its own coordinates and the target's is in the surface's, so it is
  // shifted by the origin first: with an origin of x = 100, a clip edge at 10 cuts at 110.
  if (m_clip && t.surface) t.clip.intersect(m_clip->translated(t.origin.x, t.origin.y));
  return t;
}

// Reading ignores the context's clip, which target applies to drawing only.
const Surface* DeviceContext::source(Point& origin) const {
  if (m_window) return m_window->source(origin);
  origin = {0, 0};
  if (m_printer) return m_printer->page();
  Bitmap* b = bitmap();
  return b ? &b->surface() : nullptr;
}

}  // namespace plat
