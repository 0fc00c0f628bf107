#pragma once
// The sound output on SDL2_mixer: one device for PlaySound's sounds (a channel of their own, one
// sound at a time, converted once to the device's format), the CD-audio device's tracks (the
// mixer's music) and the output gains. The device opens on first use; when it cannot be opened
// (no sound hardware, no server) sounds are dropped and the CD-audio device keeps time on the clock.

#include <SDL.h>
#include <SDL_mixer.h>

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
  std::unique_ptr<TrackOutput> open_track_output() override;
  void set_gain(OutputGain which, double gain) override;

  // The device's format, once open.
  int frequency() const { return m_frequency; }
  int channels() const { return m_channels; }

 private:
  bool ensure_open();
  void apply_gain(OutputGain which);

  bool m_tried = false;
  bool m_open = false;
  int m_frequency = 0;
  int m_channels = 0;
  double m_gains[3] = {1.0, 1.0, 1.0};
  bool m_gains_known = false;
  // The sound playing on the sounds' channel: the mixer reads m_sound through m_chunk until the
  // channel is halted.
  std::vector<std::int16_t> m_sound;
  Mix_Chunk* m_chunk = nullptr;
};

}  // namespace plat
