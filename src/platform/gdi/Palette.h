#pragma once
// A logical palette. The display is true-colour, so a palette is a record: selecting and realising it
// never changes a pixel, and no palette messages are sent.

#include <vector>

#include "gdi/GdiObject.h"
#include "win32/gdi.h"

namespace plat {

struct Palette {
  std::vector<PALETTEENTRY> entries;
  GdiObjectState gdi;
};

}  // namespace plat
