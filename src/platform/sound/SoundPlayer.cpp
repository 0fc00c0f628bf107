#include "sound/SoundPlayer.h"

#include <cstring>

#include "backend/Backend.h"
#include "sound/WaveImage.h"

namespace plat::sound {
namespace {
// The output may read the samples it was given until the next play or stop.
WaveSound& current() {
  static WaveSound sound;
  return sound;
}
}  // namespace

bool play_wave_image(const void* image) {
  stop();
  std::uint8_t header[12];
  std::memcpy(header, image, sizeof header);
  std::size_t size = riff_image_size(header);
  if (size == 0) return false;
  auto parsed = parse_wave_image({static_cast<const std::uint8_t*>(image), size});
  if (parsed.is_error()) return false;
  WaveSound& sound = current();
  sound = parsed.release_value();
  if (sound.frames() == 0) return true;
  backend().audio().play(sound.samples.data(), sound.frames(), sound.channels, sound.rate);
  return true;
}

void stop() {
  backend().audio().stop();
  current() = WaveSound{};
}

}  // namespace plat::sound
