/*
 * Synthesises two short knocks as sums of decaying sine waves plus a burst of filtered noise, then
 * packs the samples as 16-bit PCM wave images. Both sounds pass through struck and then wave, and
 * the noise starts from the same state on each call, so the samples repeat from run to run.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "WaveImage.h"

namespace mkassets::ui {

namespace {

constexpr int RATE = 22050;

std::vector<std::uint8_t> wave(const std::vector<double>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  // The clamp keeps loud sums of partials from overflowing 16 bits.
  for (double s : samples) pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
  return wave::pcm16_image(pcm, 1, RATE);
}

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  double next() {
    m_state = m_state * 1103515245u + 12345u;
    // Takes bits 8 to 23, because the lowest bits of such a generator repeat after very few steps.
    return static_cast<double>((m_state >> 8) & 0xffff) / 32767.5 - 1;
  }

 private:
  std::uint32_t m_state = 1;
};

struct Partial {
  double frequency, amplitude, decay_ms;
};

std::vector<double> struck(double length_ms, std::initializer_list<Partial> partials, double noise_amp, double noise_ms) {
  const int n = static_cast<int>(RATE * length_ms / 1000);
  std::vector<double> s(n);
  Noise noise;
  double low = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double attack = std::min(1.0, t / 0.0015);  // no click at the start
    double v = 0;
    for (const Partial& p : partials) v += p.amplitude * std::sin(2 * M_PI * p.frequency * t) * std::exp(-t * 1000 / p.decay_ms);
    low += (noise.next() - low) * 0.35;  // a dull, low-passed tap
    v += noise_amp * low * std::exp(-t * 1000 / noise_ms);
    // Falls over about 88 samples (4 ms) to exactly 0 on the last one.
    const double fade = std::min(1.0, (n - 1 - i) / (RATE * 0.004));  // and none at the end
    s[i] = v * attack * fade;
  }
  return s;
}

}  // namespace

std::vector<std::uint8_t> hover_sound() {
  return wave(struck(60, {{1500, 0.08, 10}, {2250, 0.04, 7}}, 0.05, 3));
}

std::vector<std::uint8_t> click_sound() {
  return wave(struck(110, {{820, 0.3, 18}, {1230, 0.16, 12}, {2460, 0.06, 6}}, 0.35, 5));
}

}  // namespace mkassets::ui
