/*
 * Drives PlaySound through a fake backend and checks what arrives at the audio output. The fixture
 * installs a new SilentBackend before a test runs and keeps a raw pointer to it, so the test can
 * build a WAVE image, call PlaySound and then read the recorder. The recorder keeps a list of the
 * sounds it was given and a separate playing flag, which lets a test tell a stopped sound from one
 * that was not played at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WaveImage.h"
#include "backend/Backend.h"
#include "gfx/Region.h"
#include "win32/mmsystem.h"

namespace plat {
namespace {

struct Played {
  std::vector<std::int16_t> samples;
  int channels;
  int rate;
};

class RecordingAudio final : public AudioOutput {
 public:
  void play(const std::int16_t* samples, std::size_t frames, int channels, int rate) override {
    // Samples are interleaved, so the value count is frames times channels: 3 mono frames copy 3
    // values, 3 stereo frames 6. Copying keeps the record usable after the caller's buffer is
    // gone.
    played.push_back({{samples, samples + frames * static_cast<std::size_t>(channels)}, channels, rate});
    // No time passes in this fake, so the flag stays set until stop() is called.
    playing = true;
  }
  void stop() override { playing = false; }
  bool is_playing() const override { return playing; }

  std::vector<Played> played;
  bool playing = false;
};

class SilentBackend final : public Backend {
 public:
  ScreenSize display_size() override { return {320, 240}; }
  void present(const Surface&, const Region&) override {}
  void wait_events(std::optional<std::uint64_t>) override {}
  void poll_events() override {}
  AudioOutput& audio() override { return recorder; }

  RecordingAudio recorder;
};

// A 16-bit mono WAVE image at 8000 Hz holding `samples`.
std::vector<unsigned char> wave(std::initializer_list<std::int16_t> samples) {
  return wave::pcm16_image(samples, 1, 8000);
}

constexpr DWORD PROGRAM_FLAGS = SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT;

class PlaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<SilentBackend>();
    // Taken before the move, which leaves `owned` null.
    backend_ = owned.get();
    install_backend(std::move(owned));
  }
  // With SND_MEMORY the name argument of PlaySound is the address of an image, hence the cast.
  LPCSTR image(const std::vector<unsigned char>& bytes) { return reinterpret_cast<LPCSTR>(bytes.data()); }
  RecordingAudio& audio() { return backend_->recorder; }

  SilentBackend* backend_ = nullptr;
};

TEST_F(PlaySoundTest, PlaysTheImageOnTheBackendOutput) {
  auto hover = wave({100, -200, 300});
  EXPECT_EQ(PlaySound(image(hover), nullptr, PROGRAM_FLAGS), TRUE);
  ASSERT_EQ(audio().played.size(), 1u);
  EXPECT_EQ(audio().played[0].samples, (std::vector<std::int16_t>{100, -200, 300}));
  EXPECT_EQ(audio().played[0].channels, 1);
  EXPECT_EQ(audio().played[0].rate, 8000);
  EXPECT_TRUE(audio().is_playing());
}

TEST_F(PlaySoundTest, NullStopsTheSoundPlaying) {
  auto click = wave({1, 2});
  PlaySound(image(click), nullptr, PROGRAM_FLAGS);
  EXPECT_EQ(PlaySound(nullptr, nullptr, 0), TRUE);
  EXPECT_FALSE(audio().is_playing());
}

TEST_F(PlaySoundTest, AnUnplayableImageStopsTheOldSoundAndPlaysNothing) {
  auto click = wave({1, 2});
  PlaySound(image(click), nullptr, PROGRAM_FLAGS);
  auto broken = wave({1, 2});
  broken[20] = 3;  // format tag: not PCM
  EXPECT_EQ(PlaySound(image(broken), nullptr, PROGRAM_FLAGS), FALSE);
  // Still 1: the broken image was not handed to the output.
  EXPECT_EQ(audio().played.size(), 1u);
  EXPECT_FALSE(audio().is_playing());
}

TEST_F(PlaySoundTest, OnlyAsynchronousSoundsFromMemoryAreOffered) {
  auto click = wave({1, 2});
  EXPECT_EQ(PlaySound(image(click), nullptr, SND_ASYNC | SND_NODEFAULT), FALSE);
  // SND_SYNC is 0, so what this call lacks is SND_ASYNC; the one before lacks SND_MEMORY.
  EXPECT_EQ(PlaySound(image(click), nullptr, SND_MEMORY | SND_SYNC), FALSE);
  EXPECT_TRUE(audio().played.empty());
}

}  // namespace
}  // namespace plat
