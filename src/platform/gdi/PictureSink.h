#pragma once
// What the picture decoders hand their rows to: rows of B, G, R bytes, top-down, at the size the
// decoder produced (a JPEG may come scaled down, never below the size the picture is kept at).

#include <cstdint>

#include "win32/types.h"

namespace plat {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

class PictureSink {
 public:
  virtual ~PictureSink() = default;
  // The picture is `natural` in its file and its rows come at `decoded`; a Win32 error when the
  // sink refuses them (0 to go on).
  virtual DWORD start(PictureSize natural, PictureSize decoded) = 0;
  virtual void row(const std::uint8_t* bgr) = 0;
};

// A row of B, G, R, A pixels as B, G, R laid over white, as a viewer shows transparency.
void lay_over_white(const std::uint8_t* bgra, std::uint8_t* bgr, int width);

}  // namespace plat
