#pragma once
// Renders notes to stereo samples: small additive and FM instruments, then a gentle room reverb.

#include "MusicScore.h"

#include <vector>

namespace mkassets {

// Interleaved left/right samples in -1..1, `seconds` long; the reverb tail of the end is folded
// back onto the start, so that the track loops without a gap.
std::vector<float> render_notes(const std::vector<Note>& notes, double seconds, int sample_rate);

}  // namespace mkassets
