#pragma once
// A device context: the selected objects, the drawing attributes, the DC's own clip region, and
// where it draws. A memory DC draws into its selected bitmap; a window DC draws into the screen
// framebuffer through a WindowBinding (WindowDc.cpp), which follows the window's geometry.

#include <memory>
#include <optional>

#include "gdi/Raster.h"
#include "gfx/Region.h"
#include "win32/gdi.h"

namespace plat {

class Bitmap;
class Font;
class PrinterDc;

// What a window DC draws on: the screen at the window's origin, within its visible region (and the
// paint clip between BeginPaint and EndPaint).
class WindowBinding {
 public:
  virtual ~WindowBinding() = default;
  // The screen, the DC's origin on it and the region drawing may touch; no surface once the window
  // is gone.
  virtual DrawTarget target() = 0;
  // The screen surface and the DC's origin on it, for reading (null once the window is gone).
  virtual const Surface* source(Point& origin) = 0;
  // The DC's drawable area in its own coordinates (GetClipBox without a clip region).
  virtual Rect bounds() = 0;
  virtual void set_paint_clip(const Region* region) = 0;
};

struct DcAttributes {
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  Point position;
  // SetTextJustification: extra pixels spread over `break_count` break characters.
  int justify_extra = 0;
  int justify_count = 0;
};

class DeviceContext {
 public:
  // A memory DC with the default objects and the 1 x 1 monochrome bitmap.
  static std::unique_ptr<DeviceContext> create_memory();
  static std::unique_ptr<DeviceContext> create_window(std::unique_ptr<WindowBinding> binding);
  // A printer's DC: it draws on the page being printed, and on nothing between pages.
  static std::unique_ptr<DeviceContext> create_printer(std::unique_ptr<PrinterDc> printer);
  ~DeviceContext();

  // Called once the DC has its handle: selection bookkeeping needs it.
  void attach(HDC self);

  HDC handle() const { return m_self; }
  bool is_memory() const { return !m_window && !m_printer; }
  WindowBinding* window() { return m_window.get(); }
  PrinterDc* printer() { return m_printer.get(); }

  DcAttributes& attributes() { return m_attributes; }
  // Back to the defaults: attributes, stock objects (a memory DC keeps its bitmap) and no clip.
  void reset();

  // SelectObject: returns the previous object of the kind, or null when the object cannot be
  // selected (stale handle, a bitmap in another DC, a bitmap into a window DC).
  HGDIOBJ select(HGDIOBJ object);
  HPALETTE select_palette(HPALETTE palette);
  HGDIOBJ current(UINT type) const;
  HBITMAP bitmap_handle() const { return m_bitmap; }
  Bitmap* bitmap() const;
  HPEN pen_handle() const { return m_pen; }
  HBRUSH brush_handle() const { return m_brush; }
  Font& font() const;

  // GetDeviceCaps: the display's values for window and memory DCs alike, the printer's for its DC.
  int device_caps(int index) const;

  // The DC's own clip region (ExcludeClipRect, IntersectClipRect), in its coordinates; none = all.
  const std::optional<Region>& clip() const { return m_clip; }
  void set_clip(std::optional<Region> clip) { m_clip = std::move(clip); }
  // The whole drawable area in DC coordinates (the bitmap, or the window's area).
  Rect bounds() const;

  // The selected brush as 0x00RRGGBB for pattern operations; none for the null brush.
  std::optional<std::uint32_t> pattern() const;

  // Where drawing goes now, with the DC's own clip applied.
  DrawTarget target();
  // What reading through this DC sees: a surface and the DC's origin on it (null: nothing).
  const Surface* source(Point& origin) const;

 private:
  DeviceContext() = default;
  void release_all();

  HDC m_self = nullptr;
  std::unique_ptr<WindowBinding> m_window;
  std::unique_ptr<PrinterDc> m_printer;
  DcAttributes m_attributes;
  HBITMAP m_bitmap = nullptr;
  HPEN m_pen = nullptr;
  HBRUSH m_brush = nullptr;
  HFONT m_font = nullptr;
  HPALETTE m_palette = nullptr;
  std::optional<Region> m_clip;
};

// COLORREF (0x00BBGGRR) to the raster engine's 0x00RRGGBB.
constexpr std::uint32_t rgb_of(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A region larger than any surface: the start of a clip region built by exclusion.
Rect unbounded_rect();

}  // namespace plat
