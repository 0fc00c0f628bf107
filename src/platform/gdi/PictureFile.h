#pragma once
// Pictures from files in the formats people keep photos in (PNG, JPEG, WebP, BMP), decoded by
// SDL2_image into a 32-bit top-down DIB section: what LoadImage gives for LR_LOADFROMFILE.
// The size is read from the file's header first, so a picture that claims more pixels than the
// program could ever use is refused before anything is allocated for it.

#include <optional>
#include <string>

#include "win32/types.h"

namespace plat {

struct PictureSize {
  int width = 0;
  int height = 0;
};

constexpr int MAX_PICTURE_SIDE = 16384;
constexpr long long MAX_PICTURE_PIXELS = 40'000'000;

// The size in the header of a PNG, JPEG, WebP or BMP file; nullopt for anything else or a header
// that does not hold together.
std::optional<PictureSize> picture_file_size(const std::string& posix_path);

// The decoded picture, or null (SetLastError: ERROR_FILE_NOT_FOUND, ERROR_BAD_FORMAT for a file
// that is not such a picture or cannot be decoded, ERROR_NOT_ENOUGH_MEMORY for one too large).
// Transparent pixels are laid over white, as a viewer shows them.
HBITMAP load_picture_file(const std::string& posix_path);

}  // namespace plat
