#include "gdi/PictureSink.h"

namespace plat {

// (v * a + 255 * (255 - a) + 127) / 255 per channel. That numerator t is at most 65152, and for any
// t below 65535, t / 255 is (t + 1 + (t >> 8)) >> 8.
void lay_over_white(const std::uint8_t* bgra, std::uint8_t* bgr, int width) {
  for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    const unsigned a = bgra[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned t = 255 * 255 + 127 - a * (255u - bgra[c]);
      bgr[c] = static_cast<std::uint8_t>((t + 1 + (t >> 8)) >> 8);
    }
  }
}

}  // namespace plat
