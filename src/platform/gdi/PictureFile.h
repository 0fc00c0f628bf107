#pragma once
// Pictures from files in the formats people keep photos in (PNG, JPEG, WebP, BMP), decoded into a
// 24-bit bottom-up DIB section: what LoadImage gives for LR_LOADFROMFILE. The size is read from the
// file's header first, so a picture that claims more pixels than the program could ever use is
// refused before anything is allocated for it; asked for a smaller size, the picture is reduced while
// it is decoded (a JPEG decoded at a smaller scale to begin with), so a photo is never whole in memory
// at its full size.

#include <optional>
#include <string>

#include "gdi/PictureSink.h"
#include "win32/types.h"

namespace plat {

constexpr int MAX_PICTURE_SIDE = 16384;
constexpr long long MAX_PICTURE_PIXELS = 40'000'000;

// The size in the header of a PNG, JPEG, WebP or BMP file; nullopt for anything else or a header
// that does not hold together.
std::optional<PictureSize> picture_file_size(const std::string& posix_path);

// `natural` reduced, proportions kept, to fit within `box` (never enlarged; a side of 0 does not bound).
PictureSize fitted_size(PictureSize natural, PictureSize box);

// The decoded picture, fitted within `box`, or null (SetLastError: ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED for a file that cannot be opened, ERROR_BAD_FORMAT for a file that is not such
// a picture, ERROR_INVALID_DATA for one that is damaged or cut short, ERROR_NOT_ENOUGH_MEMORY for one
// too large). Transparent pixels are laid over white, as a viewer shows them. Each pixel is the mean
// of those of the picture it covers (a JPEG's, of those of its decode at a smaller scale).
HBITMAP load_picture_file(const std::string& posix_path, PictureSize box = {});

}  // namespace plat
