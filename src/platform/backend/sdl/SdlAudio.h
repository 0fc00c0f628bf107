#pragma once
// The sound output on SDL2_mixer: one device for PlaySound's sounds (a channel of their own, one
// sound at a time, converted once to the device's format), the CD-audio device's tracks (the
// mixer's music) and the output gains. The device opens on first use; when it cannot be opened
// (no sound hardware, no server) sounds are dropped and the CD-audio device keeps time on the clock.
//
// An open device's thread wakes for every buffer (43 times a second) even when it only mixes
// silence, and SDL2 keeps it waking while the device is paused. So a device with no track loaded
// and no sound playing is closed once it has been idle for a moment, and opened again by the next
// sound or track. The master gain scales the music as well as the sounds: SDL_mixer's own master
// volume leaves the music out.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/Backend.h"
#include "wm/EventSources.h"

namespace plat {

// Wakes the interface thread from the audio thread: the event itself means nothing to the backend.
void wake_interface_thread();

class SdlAudio final : public AudioOutput, public wm::EventSource {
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
  bool is_open() const { return m_open; }

  // Opens the device if it is closed; false without one.
  bool ensure_open();
  // A track output holds a track loaded (the device stays open) or lets it go.
  void hold_track();
  void release_track();

  // While open: the idle device closes IDLE_CLOSE_MS after it was first seen idle.
  std::optional<std::uint64_t> next_deadline() const override;
  void service(std::uint64_t now_ms) override;
  static constexpr std::uint64_t IDLE_CLOSE_MS = 3000;

 private:
  void close_device();
  void apply_gain(OutputGain which);

  bool m_failed = false;
  bool m_open = false;
  int m_tracks = 0;
  std::optional<std::uint64_t> m_idle_since;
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
