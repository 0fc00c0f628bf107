// GDI hot paths of the game, each next to a memcpy of the same bytes measured in the same run. The
// counter "x_memcpy" is the operation's time over the memcpy's: 1.0 would be copying at memory speed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "memcpy_baseline.h"
#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"
#include "gdi/Screen.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `op` for the benchmark's iterations and reports its time against memcpy of `bytes`.
template <typename Op>
void measure(benchmark::State& state, std::size_t bytes, Op&& op) {
  // The baseline is taken before the clock starts, so its own copies stay out of the operation's
  // time.
  double baseline = memcpy_seconds(bytes);
  auto start = Clock::now();
  std::int64_t n = 0;
  for (auto _ : state) {
    op();
    // Makes the compiler treat all memory as read here, so the pixels an operation writes are not
    // optimised away.
    benchmark::ClobberMemory();
    ++n;
  }
  // The mean over the whole loop: 300 ms over 100 runs is 3 ms each, and against a 1.5 ms memcpy
  // the counter reads 2.0.
  double each = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(n);
  state.counters["x_memcpy"] = each / baseline;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * n);
}

// A packed DIB's header and colour table with the pixels held apart. `colors` must stay directly
// after `header`, because info() hands out the two as one BITMAPINFO.
struct Dib {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  std::vector<std::uint8_t> pixels;
  Dib(int w, int h, int bits) {
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biClrUsed = bits == 8 ? 256 : 0;
    for (int i = 0; i < 256; ++i)
      colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    // Rows are padded to whole 32-bit words: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8 bytes,
    // and 1024 pixels of 24 bits give 3072.
    pixels.resize(static_cast<std::size_t>((w * bits + 31) / 32 * 4 * h));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 31);
  }
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(&header); }
};

// A memory DC with a 32-bit section of the display format selected.
struct MemorySurface {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  MemorySurface(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bitmap);
  }
  ~MemorySurface() {
    // The bitmap has to leave the DC first, since GDI does not delete one that is still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

constexpr int TILE = 150;

void BM_BitBlt_TwoTiles(benchmark::State& state) {
  MemorySurface from(2 * TILE, 2 * TILE), to(2 * TILE, 2 * TILE);
  // The size is that of the pixels written, 300 x 300 x 4 = 360,000 bytes.
  measure(state, std::size_t{2 * TILE} * 2 * TILE * 4,
          [&] { BitBlt(to.dc, 0, 0, 2 * TILE, 2 * TILE, from.dc, 0, 0, SRCCOPY); });
}
BENCHMARK(BM_BitBlt_TwoTiles);

void BM_StretchBlt_8bitTo32bitEnlarge(benchmark::State& state) {
  // The printing path's shape on the screen's format: an 8-bit section enlarged.
  Dib picture(640, 480, 8);
  HDC source = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(source, picture.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  // One copy is enough because the section pads its rows just as Dib does; here 640 bytes is
  // already a whole number of words.
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size());
  HGDIOBJ old = SelectObject(source, section);
  MemorySurface to(1024, 768);
  // This mode repeats source pixels without blending them, so the 1.6 times enlargement is timed
  // without any averaging.
  SetStretchBltMode(to.dc, COLORONCOLOR);
  // Judged by the 3,145,728 bytes written, not the 307,200 read from the section.
  measure(state, std::size_t{1024} * 768 * 4,
          [&] { StretchBlt(to.dc, 0, 0, 1024, 768, source, 0, 0, 640, 480, SRCCOPY); });
  SelectObject(source, old);
  DeleteObject(section);
  DeleteDC(source);
}
BENCHMARK(BM_StretchBlt_8bitTo32bitEnlarge);

void BM_DrawDib_8bit640x480(benchmark::State& state) {
  Dib picture(640, 480, 8);
  MemorySurface to(640, 480);
  HDRAWDIB dd = DrawDibOpen();
  // The -1 sizes mean the picture's own width and height, so nothing is stretched and the work is
  // turning palette indices into 32-bit pixels.
  measure(state, std::size_t{640} * 480 * 4,
          [&] { DrawDibDraw(dd, to.dc, 0, 0, -1, -1, &picture.header, picture.pixels.data(), 0, 0, -1, -1, 0); });
  DrawDibClose(dd);
}
BENCHMARK(BM_DrawDib_8bit640x480);

LRESULT CALLBACK frame_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

void BM_ComposeAndPresent_1024x768(benchmark::State& state) {
  plat::HeadlessBackend& hb = plat::HeadlessBackend::install({1024, 768}, 32);
  WNDCLASS wc{};
  wc.lpfnWndProc = frame_proc;
  wc.lpszClassName = "BENCHFRAME";
  RegisterClass(&wc);
  HWND window =
      CreateWindowEx(0, "BENCHFRAME", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
  // Done ahead of the measurement, so that what showing the window sets off is not timed with the
  // first frame.
  hb.run_until_idle();
  // A frame as the game composes one: the table picture, then a tile-sized composite over it.
  Dib table(1024, 768, 24);
  MemorySurface composite(2 * TILE, 2 * TILE);
  HDC dc = GetDC(window);
  HDRAWDIB dd = DrawDibOpen();
  // The baseline is one full frame, though each run also writes the 300 x 300 composite and
  // presents, so the ratio covers more than one copy's work.
  measure(state, std::size_t{1024} * 768 * 4, [&] {
    DrawDibDraw(dd, dc, 0, 0, -1, -1, &table.header, table.pixels.data(), 0, 0, -1, -1, 0);
    BitBlt(dc, 400, 300, 2 * TILE, 2 * TILE, composite.dc, 0, 0, SRCCOPY);
    plat::backend().present(plat::screen_surface(), plat::take_screen_damage());
  });
  // The DC goes back before its window is destroyed.
  DrawDibClose(dd);
  ReleaseDC(window, dc);
  DestroyWindow(window);
}
BENCHMARK(BM_ComposeAndPresent_1024x768);

void BM_Memcpy_TwoTiles(benchmark::State& state) {
  std::size_t bytes = std::size_t{2 * TILE} * 2 * TILE * 4;
  // Both buffers are written here, so their memory pages are already in place when timing starts.
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_Memcpy_TwoTiles);

void BM_Memcpy_Frame1024x768(benchmark::State& state) {
  // The same byte count as the frame and enlargement benchmarks above, so the throughputs compare
  // directly.
  std::size_t bytes = std::size_t{1024} * 768 * 4;
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_Memcpy_Frame1024x768);

}  // namespace
