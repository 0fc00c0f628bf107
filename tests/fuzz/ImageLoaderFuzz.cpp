// ImageLoader on arbitrary files: open, then every read, plain and resampled to a few sizes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSandbox.h"
#include "util/image_loader.h"

namespace {

// Pixel buffers the harness is willing to allocate for one read.
constexpr DWORD MAX_PIXELS = 1u << 22;

void read_resampled(ImageLoader& loader, const BITMAPINFOHEADER& source, int width, int height) {
  BITMAPINFOHEADER target = source;
  target.biWidth = width;
  target.biHeight = height;
  const DWORD size = GetDibSize(&target);
  if (size > MAX_PIXELS) return;
  std::vector<BYTE> pixels(size);
  loader.GetDibFromFile(width, height, pixels.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_input_file("fuzz.bmp", data, size);
  ImageLoader loader;
  if (!loader.OpenImageFile(path.c_str())) return 0;

  char name[260];
  loader.GetImageFileName(name, sizeof name);
  BITMAPINFOHEADER header;
  if (!loader.GetInfoFromFile(&header)) std::abort();  // an open picture always has its header
  std::vector<BYTE> info(1064);
  loader.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(info.data()));
  std::vector<RGBQUAD> palette(loader.PaletteSize() + 1);
  loader.GetFilePaletteEntries(0, loader.PaletteSize(), palette.data());
  loader.GetFilePaletteEntries(loader.PaletteSize() / 2, loader.PaletteSize() - loader.PaletteSize() / 2,
                               palette.data());

  const DWORD stored = GetDibSize(&header);
  if (stored <= MAX_PIXELS) {
    std::vector<BYTE> pixels(stored);
    loader.GetDibFromFile(pixels.data());
  }
  const POINT picture = loader.GetSize();
  const int rows = static_cast<int>(std::llabs(static_cast<long long>(picture.y)));
  read_resampled(loader, header, 1, 1);
  read_resampled(loader, header, 7, -5);
  read_resampled(loader, header, 33, 17);
  if (picture.x <= 256 && rows <= 256) {
    read_resampled(loader, header, picture.x, picture.y);
    read_resampled(loader, header, picture.x * 2 + 1, -(rows * 2 + 1));
    read_resampled(loader, header, picture.x / 2 + 1, rows / 3 + 1);
  }
  loader.CloseImageFile();
  return 0;
}
