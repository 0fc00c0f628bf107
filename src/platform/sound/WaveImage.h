#pragma once
// The RIFF/WAVE images PlaySound receives from memory: PCM at 8 or 16 bits, mono or stereo, any rate.
// Everything is bounds-checked against the image's size; a data chunk longer than the image (a cut
// file) yields the whole frames that are there.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace plat::sound {

struct WaveSound {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;  // interleaved, signed 16-bit

  std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The size the image's RIFF header announces (its 8-byte header included), or 0 when the first 12
// bytes are no RIFF/WAVE header. PlaySound knows only a pointer; this is how far it may read.
std::size_t riff_image_size(const std::uint8_t (&header)[12]);

Result<WaveSound> parse_wave_image(std::span<const std::uint8_t> image);

}  // namespace plat::sound
