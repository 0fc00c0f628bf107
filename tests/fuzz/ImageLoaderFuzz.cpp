// ImageLoader on arbitrary files: open, then every read, plain and resampled to a few sizes; and the
// block FillBitmapInfoStruct fills checked against what the DIB code will read from it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSandbox.h"
#include "util/dib_header.h"
#include "util/image_loader.h"

namespace {

// Pixel buffers the harness is willing to allocate for one read.
constexpr DWORD MAX_PIXELS = 1u << 22;

void read_resampled(ImageLoader& loader, const BITMAPINFOHEADER& source, long long width, long long height) {
  BITMAPINFOHEADER target = source;
  target.biWidth = static_cast<LONG>(width);
  target.biHeight = static_cast<LONG>(height);
  const DWORD size = GetDibSize(&target);
  if (size > MAX_PIXELS) return;
  std::vector<BYTE> pixels(size);
  loader.GetDibFromFile(target.biWidth, target.biHeight, pixels.data());
}

// The info block is what the DIB code reads: a header of a size it knows, with dimensions and a
// colour count it can hold, and the file's colour table right behind those 40 bytes (the DIB code
// takes the table at the header's size).
void check_info_block(ImageLoader& loader, const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> block(1064 + 16, 0xA5);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  if (!loader.FillBitmapInfoStruct(info)) return;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize != sizeof(BITMAPINFOHEADER) || !DibHeaderAcceptable(header)) std::abort();
  const int colours = loader.PaletteSize();
  if (colours > IL_MAX_PALETTE) std::abort();
  // The table is where the file's own header size puts it.
  DWORD file_header = 0;
  std::memcpy(&file_header, data + 14, 4);
  if (14 + std::size_t{file_header} + 4 * std::size_t(colours) > size) std::abort();
  if (std::memcmp(block.data() + 40, data + 14 + file_header, 4 * std::size_t(colours)) != 0) std::abort();
  // Nothing written past the table.
  for (std::size_t i = 40 + 4 * std::size_t(colours); i < block.size(); ++i) {
    if (block[i] != 0xA5) std::abort();
  }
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
  check_info_block(loader, data, size);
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
  // 64-bit arithmetic: the harness must not overflow whatever height the file claims.
  const long long columns = picture.x;
  const long long rows = std::llabs(static_cast<long long>(picture.y));
  read_resampled(loader, header, 1, 1);
  read_resampled(loader, header, 7, -5);
  read_resampled(loader, header, 33, 17);
  if (columns <= 256 && rows <= 256) {
    read_resampled(loader, header, columns, picture.y);
    read_resampled(loader, header, columns * 2 + 1, -(rows * 2 + 1));
    read_resampled(loader, header, columns / 2 + 1, rows / 3 + 1);
  }
  loader.CloseImageFile();
  return 0;
}
