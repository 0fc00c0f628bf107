// Printing: the A4 sheet drawn at 300 dpi through the layer (banners, the picture in five strips,
// the texts) against a memcpy of the page raster; the PDF encoding of that page (time, size); how
// long EndDoc holds the interface thread when the document goes to a print server; the peak memory
// a print adds.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "memcpy_baseline.h"
#include "backend/headless/HeadlessBackend.h"
#include "print/CupsPrinters.h"
#include "print/PageEncoding.h"
#include "win32/gdi.h"
#include "win32/winspool.h"

namespace {

using Clock = std::chrono::steady_clock;

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

struct Dib {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  Dib(int w, int h) {
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
  }
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(&header); }
};

// `src` stretched onto the page as the sheet does it, its rows filled with a pattern.
void stretch(HDC page, HDC memory, int w, int h, int x, int y, int dw, int dh) {
  Dib dib(w, h);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, dib.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  // Noise: a photograph compresses hardly better, so the PDF's size is a fair bound.
  auto* p = static_cast<std::uint8_t*>(bits);
  const std::size_t n = static_cast<std::size_t>((w + 3) / 4 * 4) * h;
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  HGDIOBJ old = SelectObject(memory, section);
  StretchBlt(page, x, y, dw, dh, memory, 0, 0, w, h, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(section);
}

// The sheet on an A4 page at 300 dpi, up to the end of its page (the document left open).
HDC draw_sheet() {
  DWORD needed = 0, count = 0;
  EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT, nullptr, 5, nullptr, 0, &needed, &count);
  std::vector<BYTE> list(needed);
  EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT, nullptr, 5, list.data(), needed, &needed, &count);
  HDC page = CreateDC(nullptr, reinterpret_cast<PRINTER_INFO_5*>(list.data())->pPrinterName, nullptr, nullptr);
  DOCINFO doc{sizeof(DOCINFO), "Tresvanda", nullptr, nullptr, 0};
  StartDoc(page, &doc);
  StartPage(page);
  HDC memory = CreateCompatibleDC(page);
  SetStretchBltMode(page, COLORONCOLOR);
  stretch(page, memory, 1496, 243, 0, 0, 2480, 402);
  stretch(page, memory, 1496, 228, 0, 3508 - 377, 2480, 377);
  for (int i = 0; i < 5; ++i) stretch(page, memory, 640, 96, 134, 824 + 186 * (4 - i), 1240, 186);
  HFONT font = CreateFont(67, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ old = SelectObject(page, font);
  SetBkMode(page, TRANSPARENT);
  for (int line = 0; line < 8; ++line) {
    const char* text = "The jaguar is the largest cat of the Americas, at home from Mexico to northern";
    TextOut(page, 134, 1955 + 80 * line, text, static_cast<int>(std::strlen(text)));
  }
  SelectObject(page, old);
  DeleteObject(font);
  DeleteDC(memory);
  EndPage(page);
  return page;
}

constexpr std::size_t A4_BYTES = std::size_t{2480} * 3508 * 4;

void BM_SheetA4At300Dpi(benchmark::State& state) {
  plat::HeadlessBackend& hb = plat::HeadlessBackend::install();
  const long before = peak_rss_kb();
  const double baseline = memcpy_seconds(A4_BYTES);
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    HDC page = draw_sheet();
    EndDoc(page);
    DeleteDC(page);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++n;
    hb.printer().clear();
  }
  state.counters["x_memcpy"] = total / n / baseline;
  state.counters["ms"] = total / n * 1000;
  state.counters["peak_rss_added_MB"] = static_cast<double>(peak_rss_kb() - before) / 1024;
}
BENCHMARK(BM_SheetA4At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SheetPdfEncoding(benchmark::State& state) {
  plat::HeadlessBackend& hb = plat::HeadlessBackend::install();
  HDC page = draw_sheet();
  EndDoc(page);
  DeleteDC(page);
  const plat::PrintedDocument& document = hb.printer().documents().front();
  const double baseline = memcpy_seconds(A4_BYTES);
  std::size_t size = 0;
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto pdf = plat::encode_pdf(document, hb.printer().page());
    total += std::chrono::duration<double>(Clock::now() - start).count();
    size = pdf.value().size();
    ++n;
  }
  state.counters["x_memcpy"] = total / n / baseline;
  state.counters["pdf_MB"] = static_cast<double>(size) / (1024 * 1024);
}
BENCHMARK(BM_SheetPdfEncoding)->Unit(benchmark::kMillisecond)->Iterations(3);

// The interface thread's share of handing the page to a print server: EndDoc, with the encoding and
// the sending on the worker (here to a server that is not there).
void BM_EndDocHoldsTheInterfaceThread(benchmark::State& state) {
  setenv("CUPS_SERVER", "/nonexistent/velmora-bench.sock", 1);
  plat::HeadlessBackend& hb = plat::HeadlessBackend::install();
  plat::CupsPrinters cups;
  double longest = 0;
  for (auto _ : state) {
    HDC page = draw_sheet();
    hb.set_printers(&cups);
    const auto start = Clock::now();
    EndDoc(page);
    longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    hb.set_printers(nullptr);
    DeleteDC(page);
  }
  cups.wait_idle();
  state.counters["longest_ms"] = longest * 1000;
  state.counters["x_memcpy"] = longest / memcpy_seconds(A4_BYTES);
}
BENCHMARK(BM_EndDocHoldsTheInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
