#include "SurfaceFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace surfaces_test {

namespace {

int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + bytes);
}

}  // namespace

std::uint32_t PaletteColor(int i) {
  return (static_cast<std::uint32_t>(i) << 16) | (static_cast<std::uint32_t>(255 - i) << 8) |
         static_cast<std::uint32_t>(i / 2);
}

HIMAGE MakeImage(int width, int height, int bits, int colores, const std::function<std::uint32_t(int, int)>& valor) {
  const int fila = RowBytes(width, bits);
  HIMAGE image = static_cast<HIMAGE>(GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + static_cast<SIZE_T>(fila) * height));
  BITMAPINFOHEADER& h = *ImageHeader(image);
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biSizeImage = static_cast<DWORD>(fila * height);
  h.biClrUsed = static_cast<DWORD>(colores);
  for (int i = 0; i < colores; ++i) {
    const std::uint32_t c = PaletteColor(i);
    ImagePalette(image)[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
  }
  for (int y = 0; y < height; ++y) {
    BYTE* p = ImagePixels(image) + static_cast<std::ptrdiff_t>(height - 1 - y) * fila;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = valor(x, y);
      if (bits != 8 && bits != 24) {
        std::memset(p, static_cast<BYTE>(v), static_cast<std::size_t>(fila));
      } else if (bits == 8) {
        p[x] = static_cast<BYTE>(v);
      } else {
        p[3 * x] = static_cast<BYTE>(v);
        p[3 * x + 1] = static_cast<BYTE>(v >> 8);
        p[3 * x + 2] = static_cast<BYTE>(v >> 16);
      }
    }
  }
  return image;
}

HIMAGE MakeImage(int width, int height, int bits, int colores, std::uint32_t relleno) {
  return MakeImage(width, height, bits, colores, [relleno](int, int) { return relleno; });
}

std::uint32_t ImagePixel(HIMAGE image, int x, int y) {
  const BITMAPINFOHEADER& h = *ImageHeader(image);
  const BYTE* p = ImagePixels(image) + static_cast<std::ptrdiff_t>(h.biHeight - 1 - y) * RowBytes(h.biWidth, h.biBitCount);
  if (h.biBitCount == 8) return p[x];
  return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
}

Canvas::Canvas(int width, int height, std::uint32_t relleno) : m_width(width) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // The negative height makes the section top-down, which lets at() index by y * width + x without
  // flipping.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  m_dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<std::uint32_t*>(bits);
  m_old = SelectObject(m_dc, m_bitmap);
  // At 32 bits a row needs no padding, so the pixels are one run of width * height values.
  for (int i = 0; i < width * height; ++i) m_bits[i] = relleno;
}

Canvas::~Canvas() {
  // A bitmap cannot be deleted while a DC holds it, so the previous one is selected back first.
  SelectObject(m_dc, m_old);
  DeleteObject(m_bitmap);
  DeleteDC(m_dc);
}

void SurfaceTest::SetUp() {
  plat::HeadlessBackend::install({800, 600}, 32);
  char pattern[] = "/tmp/velmora_surfaces_XXXXXX";
  // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
  // array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_root = pattern;
  std::filesystem::create_directories(m_root + "/program");
  plat::set_folders(plat::Folders{m_root + "/program", m_root + "/config", m_root + "/data"});
  plat::clear_debug_output_log();
}

void SurfaceTest::TearDown() {
  if (m_archive_open) CloseResourceFile();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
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
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> directorio;
  for (const Record& r : records) {
    const std::uint64_t offset = bytes.size();
    const BITMAPINFOHEADER& h = *ImageHeader(r.image);
    Append(bytes, &h, sizeof h);
    Append(bytes, ImagePalette(r.image), 4 * h.biClrUsed);
    Append(bytes, ImagePixels(r.image), h.biSizeImage);
    const std::uint32_t sin_uso = 0;
    Append(directorio, &r.id, 4);
    Append(directorio, &sin_uso, 4);
    Append(directorio, &offset, 8);
  }
  bytes.insert(bytes.end(), directorio.begin(), directorio.end());
  const std::uint32_t n = static_cast<std::uint32_t>(records.size());
  Append(bytes, &n, 4);
  std::ofstream out(m_root + "/program/Velmora.rf", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  OpenResourceFile("C:\\VELMORA\\Velmora.rf");
  m_archive_open = true;
}

std::string SurfaceTest::Log() { return plat::debug_output_log(); }

void SurfaceTest::ClearLog() { plat::clear_debug_output_log(); }

}  // namespace surfaces_test
