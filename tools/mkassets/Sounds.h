#pragma once
// The two interface sounds, synthesised: complete RIFF/WAVE images (PCM, 16-bit mono, 22050 Hz).

#include <cstdint>
#include <vector>

namespace mkassets::ui {

// 242: played on every hover, so very short and quiet: a soft wooden tick.
std::vector<std::uint8_t> hover_sound();

// 243: button clicks and pieces snapping together: a short knock of wood on wood.
std::vector<std::uint8_t> click_sound();

}  // namespace mkassets::ui
