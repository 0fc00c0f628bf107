#pragma once
// A GDI bitmap: a compatible (device-format) bitmap that owns its pixels, or a DIB section whose
// pixels the program writes directly. A DIB section's Surface views that memory (negative pitch for
// bottom-up rows), so GDI sees the program's writes at once and no flush is needed.

#include <cstdint>
#include <memory>
#include <optional>

#include "base/Result.h"
#include "gdi/DibImage.h"
#include "gdi/GdiObject.h"
#include "gdi/Surface.h"
#include "win32/gdi.h"

namespace plat {

class Bitmap {
 public:
  static Result<std::unique_ptr<Bitmap>> create(int width, int height, PixelFormat format);
  // From the program's header (and colour table or masks); the DIB's format must be one we draw.
  static Result<std::unique_ptr<Bitmap>> create_dib_section(const BITMAPINFO& info, UINT usage);

  Surface& surface() { return m_dib ? m_dib->surface() : *m_owned; }
  const Surface& surface() const { return m_dib ? m_dib->surface() : *m_owned; }
  int width() const { return surface().width(); }
  int height() const { return surface().height(); }

  bool is_dib_section() const { return m_dib_memory != nullptr; }
  void* dib_bits() const { return m_dib_memory.get(); }
  // A DIB section's header as created, with its image size filled in.
  const BITMAPINFOHEADER& dib_header() const { return m_dib_header; }

  // The DC this bitmap is selected into (a bitmap may be in one DC at a time; stock ones in any).
  HDC selected_into() const { return m_selected_into; }
  void set_selected_into(HDC dc) { m_selected_into = dc; }

  GdiObjectState gdi;

 private:
  Bitmap() = default;

  std::unique_ptr<Surface> m_owned;
  std::unique_ptr<std::uint8_t[]> m_dib_memory;
  std::unique_ptr<DibImage> m_dib;
  BITMAPINFOHEADER m_dib_header{};
  HDC m_selected_into = nullptr;
};

}  // namespace plat
