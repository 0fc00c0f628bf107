#pragma once
// The dies' own colour table: their pixels are labels, and the colours only let a person see them.

#include "Palette.h"

namespace mkassets::ui {

const PaletteTable& die_palette();

}  // namespace mkassets::ui
