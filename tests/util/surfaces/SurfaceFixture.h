#pragma once
// A fresh headless layer (800 x 600 x 32) with an empty debugger log for every test, plus builders
// for the pictures the surface code works on: HIMAGE blocks with a pattern of our choosing, 32-bit
// canvases whose pixels a test reads back, and a resource archive in a sandboxed program folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestImages.h"
#include "util/himage.h"
#include "win32/gdi.h"

namespace surfaces_test {

// A block of `bits` (8 or 24) with `colores` colour entries (entry i = (i, 255 - i, i / 2) as red,
// green, blue) whose pixel (x, y) is `valor(x, y)` (the low byte of each channel for 24 bits; other
// depths get every byte of the row set to the low byte of `valor`).
// Freed with GlobalFree.
HIMAGE MakeImage(int width, int height, int bits, int colores, const std::function<std::uint32_t(int, int)>& valor);
HIMAGE MakeImage(int width, int height, int bits = 8, int colores = 256, std::uint32_t relleno = 0);

// Pixel (x, y) of a block in top-down coordinates: the index for 8 bits, 0xRRGGBB for 24.
std::uint32_t ImagePixel(HIMAGE image, int x, int y);

// The colour index `i` of MakeImage's palette, as 0xRRGGBB.
using test_support::PaletteColor;

// A 32-bit top-down memory DC of the given size, cleared to `relleno` (0xRRGGBB).
class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t relleno = 0x123456);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return m_dc; }
  std::uint32_t at(int x, int y) const { return m_bits[y * m_width + x] & 0xFFFFFF; }

 private:
  int m_width;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  std::uint32_t* m_bits = nullptr;
};

// One archive record: the information header, the colour entries and the rows of a block.
struct Record {
  DWORD id;
  HIMAGE image;  // its first biClrUsed colours and biSizeImage bytes of rows are stored
};

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible top-level window at screen (x, y), painted by DefWindowProc, with nothing left to paint.
  static HWND MakeWindow(int x, int y, int width, int height);
  // Writes Velmora.rf into the sandboxed program folder and opens it.
  void OpenArchive(const std::vector<Record>& records);
  static std::string Log();
  static void ClearLog();

 private:
  std::string m_root;
  bool m_archive_open = false;
};

}  // namespace surfaces_test
