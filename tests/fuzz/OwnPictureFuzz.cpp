// The player's own pictures on arbitrary files, through LoadImage as the game calls it: PNG, JPEG,
// WebP and BMP, at their own size and fitted within a smaller box (a JPEG then decoded scaled). A
// picture that comes back must be the 24-bit section of the size the header gave, fitted.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSandbox.h"
#include "gdi/PictureFile.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// Pictures the harness is willing to decode: the game's own limit is far larger, and slow.
constexpr long long MAX_PIXELS = 1 << 16;

void load(const std::string& path, plat::PictureSize natural, plat::PictureSize box) {
  HANDLE image = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, box.width, box.height, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (image == nullptr) return;
  DIBSECTION dib{};
  const plat::PictureSize kept = plat::fitted_size(natural, box);
  if (GetObject(image, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr || dib.dsBm.bmBitsPixel != 24 ||
      dib.dsBm.bmWidth != kept.width || dib.dsBm.bmHeight != kept.height)
    std::abort();
  DeleteObject(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_input_file("picture", data, size);
  const std::optional<plat::PictureSize> natural = plat::picture_file_size(fuzz_program_root() + "/picture");
  if (!natural || static_cast<long long>(natural->width) * natural->height > MAX_PIXELS) return 0;
  load(path, *natural, {});
  load(path, *natural, {natural->width / 3 + 1, natural->height / 2 + 1});
  return 0;
}
