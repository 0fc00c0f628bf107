// PlaySound's SDL output on SDL's dummy audio driver, which consumes samples as a sound card would.

#include "backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace plat {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  // Waits (boundedly) for the output to run dry; the bound only keeps a broken output from hanging.
  static bool runs_dry(const SdlAudio& audio) {
    for (int i = 0; i < 1000 && audio.is_playing(); ++i) SDL_Delay(10);
    return !audio.is_playing();
  }
};

std::vector<std::int16_t> tone(std::size_t frames, int channels) {
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 64) * 256 - 8192);
  return samples;
}

TEST_F(SdlAudioTest, PlaysASoundToItsEnd) {
  SdlAudio audio;
  auto samples = tone(2205, 1);  // 0.2 s at 11025 Hz, converted to the device's rate
  audio.play(samples.data(), 2205, 1, 11025);
  EXPECT_TRUE(audio.is_playing());
  EXPECT_TRUE(runs_dry(audio));
}

TEST_F(SdlAudioTest, StopEndsTheSoundAtOnce) {
  SdlAudio audio;
  auto samples = tone(44100 * 30, 2);  // 30 s of stereo
  audio.play(samples.data(), 44100 * 30, 2, 44100);
  EXPECT_TRUE(audio.is_playing());
  audio.stop();
  EXPECT_FALSE(audio.is_playing());
}

TEST_F(SdlAudioTest, ANewSoundReplacesTheOnePlaying) {
  SdlAudio audio;
  auto long_sound = tone(44100 * 30, 1);
  audio.play(long_sound.data(), long_sound.size(), 1, 44100);
  auto short_sound = tone(2205, 1);
  audio.play(short_sound.data(), short_sound.size(), 1, 22050);
  // Had the 30 s sound gone on underneath, the output would not run dry within the bound.
  EXPECT_TRUE(runs_dry(audio));
}

TEST_F(SdlAudioTest, WithoutADeviceSoundsAreDropped) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  auto samples = tone(2205, 1);
  audio.play(samples.data(), 2205, 1, 11025);
  EXPECT_FALSE(audio.is_playing());
  audio.stop();
}

}  // namespace
}  // namespace plat
