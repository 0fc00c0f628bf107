#pragma once
// What SDL's disk audio driver captured, for the sound output's tests and benchmarks: the driver
// writes every sample it plays to a file in real time, so the file is the output as a sound card
// would have played it. With the tracks decoded directly, a piece of the capture can be matched
// against a track to find which track and which place in it was playing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Points SDL's audio at the disk driver writing `file`; call before the sound output opens.
void UseDiskAudio(const std::string& file);

struct Capture {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 2;

  static Capture Read(const std::string& file, int channels);
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  // The first frame at or after `from` louder than a whisper; frames() when none.
  std::size_t FirstSound(std::size_t from) const;
  // The last such frame before `to`, or `to` when none.
  std::size_t LastSound(std::size_t to) const;
  bool Silent(std::size_t from, std::size_t to) const;
  // Frames [from, to) as mono.
  std::vector<float> Mono(std::size_t from, std::size_t to) const;
};

// The run folder's track n (1-based), decoded directly and resampled to mono at `rate`.
std::string TrackPath(int n);
std::vector<float> DecodeTrack(int n, int rate);

struct Match {
  double correlation = -1;
  long lag = 0;  // samples from the place asked about
};
// The best normalised correlation of `piece` with `reference` within `reach` samples of `at`.
Match BestMatch(const std::vector<float>& piece, const std::vector<float>& reference, long at, long reach);

}  // namespace test_support
