#pragma once
// The handle tables of every GDI object kind, the stock objects, and the rules of selection and
// deletion: a stock object is never deleted; a bitmap selected into a DC refuses deletion; a pen,
// brush, font or palette deleted while selected goes when the last DC lets it go.
//
// The registry is built on first use and never torn down, so the program's static surfaces can
// create DCs before main and delete them after the loop, in any order.

#include "base/HandleTable.h"
#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"
#include "gdi/Palette.h"
#include "gdi/Pen.h"

namespace plat {

class GdiObjects {
 public:
  static GdiObjects& instance();

  HandleTable<DeviceContext>& dcs() { return m_dcs; }
  HandleTable<Bitmap>& bitmaps() { return m_bitmaps; }
  HandleTable<Pen>& pens() { return m_pens; }
  HandleTable<Brush>& brushes() { return m_brushes; }
  HandleTable<Font>& fonts() { return m_fonts; }
  HandleTable<Palette>& palettes() { return m_palettes; }

  DeviceContext* dc(HDC h) { return m_dcs.lookup(h); }
  Bitmap* bitmap(HGDIOBJ h) { return m_bitmaps.lookup(h); }
  Pen* pen(HGDIOBJ h) { return m_pens.lookup(h); }
  Brush* brush(HGDIOBJ h) { return m_brushes.lookup(h); }
  Font* font(HGDIOBJ h) { return m_fonts.lookup(h); }
  Palette* palette(HGDIOBJ h) { return m_palettes.lookup(h); }

  // GetStockObject's answer (null for an id we do not have).
  HGDIOBJ stock_object(int id) const;
  // The 1 x 1 monochrome bitmap every new memory DC starts with.
  HBITMAP default_bitmap() const { return m_default_bitmap; }

  // A DC took or let go of a pen, brush, font or palette.
  void retain(HGDIOBJ object);
  void release(HGDIOBJ object);

  // DeleteObject.
  bool delete_object(HGDIOBJ object);

 private:
  GdiObjects();
  GdiObjectState* state_of(HGDIOBJ object);
  void erase(HGDIOBJ object);
  template <typename T>
  HGDIOBJ add_stock(HandleTable<T>& table, std::unique_ptr<T> object);

  HandleTable<DeviceContext> m_dcs{HandleKind::DeviceContext};
  HandleTable<Bitmap> m_bitmaps{HandleKind::Bitmap};
  HandleTable<Pen> m_pens{HandleKind::Pen};
  HandleTable<Brush> m_brushes{HandleKind::Brush};
  HandleTable<Font> m_fonts{HandleKind::Font};
  HandleTable<Palette> m_palettes{HandleKind::Palette};
  HGDIOBJ m_stock[16] = {};
  HBITMAP m_default_bitmap = nullptr;
};

}  // namespace plat
