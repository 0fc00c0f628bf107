#pragma once
// A track output without sound: a track "plays" on the layer's clock, from its offset to its length,
// and pauses and resumes as a real one would. Virtual time in headless runs makes it exact.

#include <cstdint>

#include "sound/TrackOutput.h"

namespace plat {

class ClockTrackOutput final : public TrackOutput {
 public:
  bool start(const std::string& path, std::uint64_t offset_ms, std::uint64_t length_ms) override;
  void pause() override;
  void resume() override;
  void halt() override;
  std::uint64_t position_ms() const override;
  bool ended() const override;
  std::optional<std::uint64_t> end_deadline() const override;

 private:
  enum class State { Idle, Playing, Paused } m_state = State::Idle;
  std::int64_t m_started_at = 0;  // clock time at which the track was (or would have been) at 0
  std::uint64_t m_held_at = 0;    // position while paused or halted
  std::uint64_t m_length = 0;
};

}  // namespace plat
