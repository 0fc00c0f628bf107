// The WAVE reader on arbitrary images: it must never read past the image, and what it returns must
// be a sound the output can play (mono or stereo, a sane rate, whole frames).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sound/WaveImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that the sanitizer sees any read past it.
  std::unique_ptr<std::uint8_t[]> image(new std::uint8_t[size]);
  if (size != 0) std::memcpy(image.get(), data, size);
  auto sound = plat::sound::parse_wave_image({image.get(), size});
  if (sound.is_error()) return 0;
  const auto& wave = sound.value();
  if (wave.channels != 1 && wave.channels != 2) std::abort();
  if (wave.rate < 1000 || wave.rate > 384000) std::abort();
  if (wave.samples.size() % static_cast<std::size_t>(wave.channels) != 0) std::abort();
  // Never more samples than the image has bytes.
  if (wave.samples.size() > size) std::abort();
  if (size >= 12) {
    std::uint8_t header[12];
    std::memcpy(header, image.get(), 12);
    if (plat::sound::riff_image_size(header) == 0) std::abort();
  }
  return 0;
}
