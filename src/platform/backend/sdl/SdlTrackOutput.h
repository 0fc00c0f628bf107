#pragma once
// The CD-audio device's tracks on SDL2_mixer's music: one track file loaded at a time, played from
// an offset. SDL_mixer tells of a track's end on its audio thread; the hook only records which play
// ended and wakes the interface thread, which asks ended() when the queue services the device. A
// halt of the program's own also runs the hook: the play is marked over before, so that end is no
// track's end. The track file is opened as the layer opens every file it reads (only a regular
// file, close-on-exec): SDL's own open by name would wait on a FIFO and hand the descriptor to
// every program the game starts. A loaded track keeps the sound output's device open.

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>

#include "sound/TrackOutput.h"

namespace plat {

class SdlAudio;

class SdlTrackOutput final : public TrackOutput {
 public:
  explicit SdlTrackOutput(SdlAudio& audio) : m_audio(audio) {}
  SdlTrackOutput(const SdlTrackOutput&) = delete;
  SdlTrackOutput& operator=(const SdlTrackOutput&) = delete;
  ~SdlTrackOutput() override;

  bool start(const std::string& path, std::uint64_t offset_ms, std::uint64_t length_ms) override;
  void pause() override;
  void resume() override;
  void halt() override;
  std::uint64_t position_ms() const override;
  bool ended() const override;

 private:
  SdlAudio& m_audio;
  Mix_Music* m_music = nullptr;
  std::uint64_t m_play = 0;  // this output's play, 0 while none
  std::uint64_t m_held_at = 0;
  bool m_paused = false;
};

}  // namespace plat
