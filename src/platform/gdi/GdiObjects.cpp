/*
 * Owns the GDI objects in one handle table per kind, creates the stock objects and decides when an
 * object may go away. retain and release count selections, and delete_object either erases at
 * once, refuses, or leaves a mark that the last release acts on. All of these find the shared
 * GdiObjectState through state_of, which picks the table from the handle's kind.
 */
#include "gdi/GdiObjects.h"

#include "win32/gdi.h"

namespace plat {

GdiObjects& GdiObjects::instance() {
  // Allocated once and never destroyed, so handles stay valid while other statics are torn down.
  static GdiObjects* objects = new GdiObjects;
  return *objects;
}

template <typename T>
HGDIOBJ GdiObjects::add_stock(HandleTable<T>& table, std::unique_ptr<T> object) {
  // Set before the handle exists; delete_object relies on this flag to leave stock objects in
  // place.
  object->gdi.stock = true;
  return table.add(std::move(object));
}

GdiObjects::GdiObjects() {
  auto brush = [&](int id, bool null, COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->null = null;
    b->color = color;
    m_stock[id] = add_stock(m_brushes, std::move(b));
  };
  brush(WHITE_BRUSH, false, RGB(255, 255, 255));
  brush(LTGRAY_BRUSH, false, RGB(192, 192, 192));
  brush(GRAY_BRUSH, false, RGB(128, 128, 128));
  brush(DKGRAY_BRUSH, false, RGB(64, 64, 64));
  brush(BLACK_BRUSH, false, RGB(0, 0, 0));
  brush(NULL_BRUSH, true, 0);
  auto pen = [&](int id, PenStyle style, COLORREF color) {
    auto p = std::make_unique<Pen>();
    p->style = style;
    p->color = color;
    m_stock[id] = add_stock(m_pens, std::move(p));
  };
  pen(WHITE_PEN, PenStyle::Solid, RGB(255, 255, 255));
  pen(BLACK_PEN, PenStyle::Solid, RGB(0, 0, 0));
  pen(NULL_PEN, PenStyle::Null, 0);

  // The system font: a bold sans of 16 pixels.
  LOGFONT system{};
  system.lfHeight = 16;
  system.lfWeight = FW_BOLD;
  system.lfCharSet = DEFAULT_CHARSET;
  m_stock[SYSTEM_FONT] = add_stock(m_fonts, std::make_unique<Font>(system));

  // The default palette: the twenty colours a palette display reserves.
  static constexpr BYTE SYSTEM_COLORS[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                                {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                                {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                                {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                                {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  auto palette = std::make_unique<Palette>();
  for (const auto& c : SYSTEM_COLORS) palette->entries.push_back({c[0], c[1], c[2], 0});
  m_stock[DEFAULT_PALETTE] = add_stock(m_palettes, std::move(palette));

  auto bitmap = Bitmap::create(1, 1, PixelFormat::Indexed1).release_value();
  // Has its own member because it is not reachable through stock_object, though it carries the
  // same stock flag.
  m_default_bitmap = static_cast<HBITMAP>(add_stock(m_bitmaps, std::move(bitmap)));
}

HGDIOBJ GdiObjects::stock_object(int id) const {
  if (id < 0 || id >= static_cast<int>(std::size(m_stock))) return nullptr;
  return m_stock[id];
}

// Returns null for a handle of another kind or one its table does not know, and callers take that
// as "not a GDI object".
GdiObjectState* GdiObjects::state_of(HGDIOBJ object) {
  switch (handle_kind(object)) {
    case HandleKind::Bitmap:
      if (auto* o = bitmap(object)) return &o->gdi;
      break;
    case HandleKind::Pen:
      if (auto* o = pen(object)) return &o->gdi;
      break;
    case HandleKind::Brush:
      if (auto* o = brush(object)) return &o->gdi;
      break;
    case HandleKind::Font:
      if (auto* o = font(object)) return &o->gdi;
      break;
    case HandleKind::Palette:
      if (auto* o = palette(object)) return &o->gdi;
      break;
    default: break;
  }
  return nullptr;
}

void GdiObjects::erase(HGDIOBJ object) {
  switch (handle_kind(object)) {
    case HandleKind::Bitmap: m_bitmaps.remove(object); return;
    case HandleKind::Pen: m_pens.remove(object); return;
    case HandleKind::Brush: m_brushes.remove(object); return;
    case HandleKind::Font: m_fonts.remove(object); return;
    case HandleKind::Palette: m_palettes.remove(object); return;
    // Both callers have already obtained a state for this handle, so its kind is one of the five
    // above. A kind added to state_of must be added here too.
    default: PLAT_VERIFY_NOT_REACHED();
  }
}

void GdiObjects::retain(HGDIOBJ object) {
  if (GdiObjectState* state = state_of(object)) ++state->selections;
}

void GdiObjects::release(HGDIOBJ object) {
  GdiObjectState* state = state_of(object);
  if (!state) return;
  // Each release must pair with an earlier retain; an extra one would drive the count negative and
  // a pending deletion would never reach zero.
  PLAT_VERIFY(state->selections > 0);
  // Completes a deletion that delete_object postponed. The state lives inside the object, so it
  // must not be used after erase.
  if (--state->selections == 0 && state->delete_pending) erase(object);
}

bool GdiObjects::delete_object(HGDIOBJ object) {
  GdiObjectState* state = state_of(object);
  if (!state) return false;
  // Reports success without deleting, so callers may treat stock handles like their own.
  if (state->stock) return true;
  if (handle_kind(object) == HandleKind::Bitmap) {
    // The DC would draw into freed memory; the program always selects its original back first.
    if (bitmap(object)->selected_into()) return false;
  } else if (state->selections > 0) {
    // A selected pen, brush, font or palette stays alive until the last release. With two
    // selections, the first release leaves a count of 1 and the second erases it.
    state->delete_pending = true;
    return true;
  }
  erase(object);
  return true;
}

}  // namespace plat
