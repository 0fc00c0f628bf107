#pragma once
// The frames of the three clips, drawn with cairo from a time in seconds. The pictures they show
// are puzzle pictures rendered beforehand (any size; they are scaled to fit).

#include "CairoCanvas.h"

namespace mkassets {

struct ClipFormat {
    const char* file;  // under Video/
    int width, height, fps, frames;
};

// Video/2.avi: pieces of `picture` fly in and assemble, then the game's name appears.
constexpr ClipFormat INTRO_CLIP {"2.avi", 640, 480, 20, 100};
// Video/1.avi: a finished puzzle celebrated with fireworks and confetti.
constexpr ClipFormat COMPLETION_CLIP {"1.avi", 480, 360, 20, 70};
// Video/0.avi: a small clip for the decorative frame, a slow pan over a picture being cut.
constexpr ClipFormat FRAMED_CLIP {"0.avi", 320, 240, 20, 50};

void draw_intro_frame(const CairoCanvas& target, const CairoCanvas& picture, double t);
void draw_completion_frame(const CairoCanvas& target, const CairoCanvas& picture, double t);
void draw_framed_frame(const CairoCanvas& target, const CairoCanvas& picture, double t);

}  // namespace mkassets
