#pragma once
// The `screenshot` command: a surface as a 24-bit bottom-up BMP file (uncompressed, rows padded to
// four bytes), whatever the surface's own format.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace plat {
class Surface;
}

namespace plat::automation {

std::vector<std::uint8_t> encode_bmp24(const Surface& surface);
Result<void> write_screenshot(const Surface& surface, const std::string& path);

}  // namespace plat::automation
