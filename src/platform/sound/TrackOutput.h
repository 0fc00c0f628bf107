#pragma once
// What plays the tracks of the CD-audio device, one track at a time. The sound output offers one
// (backend audio); without sound the device uses ClockTrackOutput (sound/ClockTrackOutput.h), which plays nothing and only keeps
// time on the layer's clock, so the device behaves the same with or without a sound card.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

class TrackOutput {
 public:
  virtual ~TrackOutput() = default;
  // Plays the track file (a POSIX path) from `offset_ms`, replacing whatever was playing; the
  // track is `length_ms` long. False when it cannot be played.
  virtual bool start(const std::string& path, std::uint64_t offset_ms, std::uint64_t length_ms) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void halt() = 0;
  // Milliseconds into the track started last.
  virtual std::uint64_t position_ms() const = 0;
  // The track started last has played to its end by itself.
  virtual bool ended() const = 0;
  // When ended() comes true on the layer's clock, for an output that keeps time on it; one that
  // plays for real wakes the interface thread itself when a track ends.
  virtual std::optional<std::uint64_t> end_deadline() const { return std::nullopt; }
};

}  // namespace plat
