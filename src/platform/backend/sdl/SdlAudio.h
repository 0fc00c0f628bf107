#pragma once
// PlaySound's output on SDL audio: one sound at a time, converted once to the device's format and
// copied out by SDL's callback thread. The device opens on the first sound; when it cannot be opened
// (no sound hardware, no server) sounds are dropped, as on a machine without a sound card.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/Backend.h"

namespace plat {

class SdlAudio final : public AudioOutput {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  void play(const std::int16_t* samples, std::size_t frames, int channels, int rate) override;
  void stop() override;
  bool is_playing() const override;

 private:
  bool ensure_open();
  static void fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID m_device = 0;
  SDL_AudioSpec m_device_format{};
  bool m_tried = false;
  // Guarded by the device lock: the callback reads them on SDL's thread.
  std::vector<std::int16_t> m_sound;  // in the device's format
  std::size_t m_position = 0;         // next sample of m_sound
};

}  // namespace plat
