// The resource archive on arbitrary files: open, load every id the directory names (and some it
// does not), and check each block against what the images' users rely on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSandbox.h"
#include "util/image_loader.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace {

void load_and_check(DWORD id) {
  HIMAGE image = LoadResourceImage(id);
  if (image == nullptr) return;
  const BITMAPINFOHEADER* header = ImageHeader(image);
  const SIZE_T size = GlobalSize(image);
  // Users address the rows from the header: they must lie inside the block.
  if (size < HIMAGE_PIXEL_OFFSET + SIZE_T{GetDibSize(header)} || header->biClrUsed > 256) std::abort();
  // Touch every byte, so that a block shorter than it claims is caught.
  const BYTE* bytes = reinterpret_cast<const BYTE*>(image);
  unsigned sum = 0;
  for (SIZE_T i = 0; i < size; ++i) sum += bytes[i];
  volatile unsigned sink = sum;
  (void)sink;
  GlobalFree(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_input_file("Velmora.rf", data, size);
  OpenResourceFile(path.c_str());
  // The ids the directory would hold, read from the input's tail the way the layout places them.
  if (size >= 4) {
    std::uint32_t count;
    std::memcpy(&count, data + size - 4, 4);
    const std::size_t available = (size - 4) / 16;
    const std::size_t entries = count < available ? count : available;
    for (std::size_t i = 0; i < entries && i < 64; ++i) {
      std::uint32_t id;
      std::memcpy(&id, data + size - 4 - 16 * entries + 16 * i, 4);
      load_and_check(id);
    }
  }
  load_and_check(0);
  load_and_check(104);
  CloseResourceFile();
  return 0;
}
