#pragma once
// One frame from the middle of a video clip, for the contact sheet.

#include <cstdint>
#include <string>
#include <vector>

namespace mkassets::ui {

// RGBA pixels, rows top-down; false when the file cannot be opened or decoded.
bool clip_frame(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgba);

}  // namespace mkassets::ui
