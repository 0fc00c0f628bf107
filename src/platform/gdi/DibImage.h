#pragma once
// A device-independent picture in the program's memory (information header, colour table or masks,
// pixel rows) seen as a Surface, without copying: what SetDIBitsToDevice, StretchDIBits, GetDIBits
// and DrawDib work on. A band of rows (a transfer of `lines` scans from `start_scan`) is a picture
// of that many rows.

#include <memory>
#include <optional>

#include "gdi/Surface.h"
#include "win32/gdi.h"

namespace plat {

class DibImage {
 public:
  // `bits` null: the rows follow the colour table (a packed DIB). `rows` limits the rows held (a
  // band); by default the header's height. Null when the header is malformed or not a format we draw.
  static std::unique_ptr<DibImage> view(const BITMAPINFO& info, const void* bits, std::optional<int> rows = {});

  Surface& surface() { return *m_surface; }
  bool top_down() const { return m_top_down; }
  int width() const { return m_width; }
  int height() const { return m_height; }  // the whole picture's height (positive)

 private:
  DibImage() = default;
  std::unique_ptr<Surface> m_surface;
  bool m_top_down = false;
  int m_width = 0;
  int m_height = 0;
};

// The surface format a DIB header describes (bit count, compression and masks), if we draw it.
std::optional<PixelFormat> dib_format(const BITMAPINFOHEADER& header, const DWORD* masks);
// The colour table of an indexed DIB: biClrUsed entries, or all the bit count allows.
int dib_color_count(const BITMAPINFOHEADER& header);
// Bit-field masks of a 16- or 32-bit format (red, green, blue).
void format_masks(PixelFormat format, DWORD masks[3]);

// Limits what one bitmap may allocate, so absurd sizes fail cleanly instead of exhausting memory.
constexpr std::int64_t MAX_BITMAP_BYTES = 512ll << 20;

// The information header sizes a DIB may carry: 40 bytes and the two longer forms (108, 124), whose
// first 40 bytes are the same. Nothing is read behind a header of any other size.
bool dib_header_size_known(DWORD size);
// Where the colour table (or the three masks) of a DIB starts, and how many bytes it takes; only for
// a header of a known size.
const std::uint8_t* dib_table(const BITMAPINFO& info);
// The three bit-field masks: right after a 40-byte header, inside the longer ones at the same place.
std::uint8_t* dib_masks(BITMAPINFO& info);
std::size_t dib_table_bytes(const BITMAPINFOHEADER& header);

}  // namespace plat
