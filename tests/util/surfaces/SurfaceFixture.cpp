#include "SurfaceFixture.h"

#include <cstdlib>
#include <filesystem>

#include "ArchiveWriter.h"
#include "TestImages.h"
#include "backend/headless/HeadlessBackend.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace surfaces_test {

HIMAGE MakeImage(int width, int height, int bits, int colores, const std::function<std::uint32_t(int, int)>& valor) {
  return test_support::MakeImage(width, height, bits, colores, PaletteColor, valor);
}

HIMAGE MakeImage(int width, int height, int bits, int colores, std::uint32_t relleno) {
  return MakeImage(width, height, bits, colores, [relleno](int, int) { return relleno; });
}

std::uint32_t ImagePixel(HIMAGE image, int x, int y) {
  const BITMAPINFOHEADER& h = *ImageHeader(image);
  const BYTE* p = ImagePixels(image) +
                  static_cast<std::ptrdiff_t>(h.biHeight - 1 - y) * test_support::RowBytes(h.biWidth, h.biBitCount);
  if (h.biBitCount == 8) return p[x];
  return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
}

Canvas::Canvas(int width, int height, std::uint32_t relleno) : m_width(width) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  m_dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<std::uint32_t*>(bits);
  m_old = SelectObject(m_dc, m_bitmap);
  for (int i = 0; i < width * height; ++i) m_bits[i] = relleno;
}

Canvas::~Canvas() {
  SelectObject(m_dc, m_old);
  DeleteObject(m_bitmap);
  DeleteDC(m_dc);
}

void SurfaceTest::SetUp() {
  plat::HeadlessBackend::install({800, 600}, 32);
  char pattern[] = "/tmp/velmora_surfaces_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_root = pattern;
  std::filesystem::create_directories(m_root + "/program");
  plat::set_folders(plat::Folders{m_root + "/program", m_root + "/config", m_root + "/data"});
  plat::clear_debug_output_log();
}

void SurfaceTest::TearDown() {
  if (m_archive_open) CloseResourceFile();
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

namespace {
LRESULT CALLBACK VentanaSimple(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }
}  // namespace

HWND SurfaceTest::MakeWindow(int x, int y, int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = VentanaSimple;
  wc.lpszClassName = "SURFACEWND";
  RegisterClass(&wc);  // once per fresh layer; later calls find it there
  HWND hwnd = CreateWindowEx(0, "SURFACEWND", "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                             nullptr, nullptr);
  plat::HeadlessBackend::current()->run_until_idle();
  return hwnd;
}

void SurfaceTest::OpenArchive(const std::vector<Record>& records) {
  std::vector<rfpack::Record> stored;
  for (const Record& r : records) stored.push_back({r.id, test_support::DibRecord(r.image)});
  std::string error;
  ASSERT_TRUE(rfpack::write_archive(m_root + "/program/Velmora.rf", stored, &error)) << error;
  OpenResourceFile("C:\\VELMORA\\Velmora.rf");
  m_archive_open = true;
}

std::string SurfaceTest::Log() { return plat::debug_output_log(); }

void SurfaceTest::ClearLog() { plat::clear_debug_output_log(); }

}  // namespace surfaces_test
