/*
 * Supplies bitmap headers and a drawing surface whose pixels can be reached both through GDI and
 * directly in memory. dib_info fills a header that Canvas or a test passes to the DIB calls. A
 * test draws through the DC of a Canvas and then reads the result without another transfer.
 */
#pragma once
// Small helpers of the GDI tests: a memory DC drawing into a 32-bit top-down DIB section whose
// pixels the test reads as 0x00RRGGBB.

#include <cstdint>
#include <vector>

#include "win32/gdi.h"

namespace gdi_test {

// The two members together have the layout of a BITMAPINFO with a full 256-entry table, so get can
// present them as one. The pointer is good only while this object lives.
struct Info {
  BITMAPINFOHEADER header{};
  DWORD extra[256]{};  // masks or colour table
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// The extra entries stay zero; a caller using masks or a palette fills them in afterwards.
inline Info dib_info(int width, int height, int bits, DWORD compression = BI_RGB) {
  Info info;
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = compression;
  return info;
}

class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    // The negative height puts the top row first, and 32-bit rows need no padding, so pixel (x, y)
    // is simply at y * width + x.
    Info info = dib_info(width, -height, 32);
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~Canvas() {
    // The original bitmap goes back first, since a selected bitmap cannot be deleted.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  // A copy would release the same DC and bitmap a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Coordinates must lie inside the canvas. The top byte is masked off because it is not part of
  // the colour.
  std::uint32_t at(int x, int y) const { return m_bits[y * m_width + x] & 0xFFFFFF; }
  // Direct writes pass by the clip region and the raster mode, so tests can prepare a background
  // after setting either.
  void set(int x, int y, std::uint32_t rgb) { m_bits[y * m_width + x] = rgb; }
  void fill(std::uint32_t rgb) {
    for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = rgb;
  }
  // The copy is a snapshot, top row first, that later drawing does not change.
  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) out.push_back(at(x, y));
    return out;
  }
  // Pixels equal to `rgb`.
  int count(std::uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) n += at(x, y) == rgb;
    return n;
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
  std::uint32_t* m_bits;
};

}  // namespace gdi_test
