#pragma once
// The 8-bit HIMAGE blocks the control tests and the gallery draw with.

#include <functional>

#include "util/himage.h"

namespace controls_test {

// A block of 256 colours, colour i being paleta(i), whose pixel (x, y) (rows top-down) is
// valor(x, y). Freed with GlobalFree.
HIMAGE MakePalettedImage(int width, int height, const std::function<RGBQUAD(int)>& paleta,
                         const std::function<int(int, int)>& valor);

}  // namespace controls_test
