/*
 * Turns a raw 16-bit capture into samples that can be searched by frame, and decodes tracks to
 * mono so that a piece of the capture can be located in them. The usual path is UseDiskAudio, then
 * Capture::Read once something has been played, then Mono for a piece and BestMatch against the
 * result of DecodeTrack. Positions passed in and returned are frames, while the sample vector is
 * interleaved, so the methods multiply by the channel count on the way in and divide on the way
 * out.
 */
#include "DiskCapture.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace test_support {
namespace {
// A sample counts as sound only when its magnitude exceeds this, about 0.2% of 16-bit full scale.
constexpr int WHISPER = 64;
}  // namespace

void UseDiskAudio(const std::string& file) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

Capture Capture::Read(const std::string& file, int channels) {
  Capture c;
  c.channels = channels;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Integer division drops an odd last byte: 1001 bytes give 500 samples.
  c.samples.resize(bytes.size() / sizeof(std::int16_t));
  // Nothing captured yet is no samples (and no copy from an empty buffer).
  if (!c.samples.empty()) std::memcpy(c.samples.data(), bytes.data(), c.samples.size() * sizeof(std::int16_t));
  return c;
}

std::size_t Capture::FirstSound(std::size_t from) const {
  // Dividing the sample index by the channel count gives the frame: in stereo, sample 7 belongs to
  // frame 3.
  for (std::size_t i = from * static_cast<std::size_t>(channels); i < samples.size(); ++i)
    if (std::abs(samples[i]) > WHISPER) return i / static_cast<std::size_t>(channels);
  return frames();
}

std::size_t Capture::LastSound(std::size_t to) const {
  // The test-then-decrement form lets the unsigned index reach 0 without wrapping, and skips the
  // loop when `to` is 0. The start is clamped to the capture, but the fallback returns `to` as
  // given.
  for (std::size_t i = std::min(to, frames()) * static_cast<std::size_t>(channels); i-- > 0;)
    if (std::abs(samples[i]) > WHISPER) return i / static_cast<std::size_t>(channels);
  return to;
}

// Stricter than the whisper threshold: one nonzero sample is enough to fail. Frames past the end
// of the capture count as silent.
bool Capture::Silent(std::size_t from, std::size_t to) const {
  for (std::size_t i = from * static_cast<std::size_t>(channels); i < to * static_cast<std::size_t>(channels) && i < samples.size(); ++i)
    if (samples[i] != 0) return false;
  return true;
}

// Averages the channels of each frame. The range is cut at the end of the capture, so the result
// can be shorter than asked for.
std::vector<float> Capture::Mono(std::size_t from, std::size_t to) const {
  std::vector<float> out;
  for (std::size_t f = from; f < to && f < frames(); ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    out.push_back(sum / static_cast<float>(channels));
  }
  return out;
}

std::string TrackPath(int n) {
  char name[512];
  std::snprintf(name, sizeof name, "%s/Music/Track%02d.ogg", VELMORA_GAME_DIR, n);
  return name;
}

std::vector<float> DecodeTrack(int n, int rate) {
  OggVorbis_File file;
  if (ov_fopen(TrackPath(n).c_str(), &file) != 0) return {};
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info->channels;
  // Source frames per output frame: 44100 Hz resampled to 22050 gives 2.
  const double ratio = static_cast<double>(info->rate) / rate;
  std::vector<float> mono;
  char buffer[8192];
  int section = 0;
  long got;
  // Asks for little-endian, 16-bit, signed samples. The result is a byte count; 0 at the end of
  // the stream or a negative error ends the loop, keeping what was decoded so far.
  while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
    for (long i = 0; i + channels <= got / 2; i += channels) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += s[i + c];
      mono.push_back(sum / static_cast<float>(channels));
    }
  }
  ov_clear(&file);
  // Without this return, mono.size() - 1 below would wrap around.
  if (mono.empty()) return {};
  std::vector<float> out(static_cast<std::size_t>(static_cast<double>(mono.size()) / ratio));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = static_cast<double>(i) * ratio;
    // Linear interpolation between neighbours: with ratio 1.5, output 3 falls at x = 4.5, halfway
    // between mono[4] and mono[5]. The clamps keep both indices inside the track.
    const auto k = std::min(static_cast<std::size_t>(x), mono.size() - 1);
    const double f = x - static_cast<double>(k);
    out[i] = static_cast<float>(mono[k] * (1 - f) + mono[std::min(k + 1, mono.size() - 1)] * f);
  }
  return out;
}

Match BestMatch(const std::vector<float>& piece, const std::vector<float>& reference, long at, long reach) {
  Match best;
  for (long lag = -reach; lag <= reach; lag += 2) {
    const long start = at + lag;
    // Places where the piece would stick out of the reference are skipped; if none fits, the
    // result keeps correlation -1 and lag 0.
    if (start < 0 || start + static_cast<long>(piece.size()) > static_cast<long>(reference.size())) continue;
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const double x = piece[i], y = reference[static_cast<std::size_t>(start) + i];
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    // Dividing by both energies makes loudness irrelevant: a copy at half volume still scores 1.
    // Silence on either side scores 0 instead of dividing by zero.
    const double c = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    if (c > best.correlation) best = {c, lag};
  }
  return best;
}

}  // namespace test_support
