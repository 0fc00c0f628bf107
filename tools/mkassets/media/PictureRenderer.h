#pragma once
// Renders puzzle picture n: its SVG's scene layer, the procedural detail behind the animal, the
// animal layer, then the detail in front.

#include "CairoCanvas.h"

#include <string>

namespace mkassets {

// The canvas must be PICTURE_WIDTH x PICTURE_HEIGHT.
bool render_picture(const std::string& assets_dir, int number, const CairoCanvas& canvas,
                    std::string* error);

}  // namespace mkassets
