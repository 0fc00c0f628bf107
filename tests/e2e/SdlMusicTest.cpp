// The sound output's real samples on SDL's disk driver (no sound card): the captured music must be
// the right track from the right place, silent while paused and after a stop, and go on where the
// pause left it; sounds play beside it on the same device; the master gain silences the music too;
// a device with nothing to play closes, so that its thread stops waking, and opens again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DiskCapture.h"
#include "backend/sdl/SdlAudio.h"
#include "base/Clock.h"
#include "kernel/Folders.h"
#include "sound/TrackOutput.h"

namespace plat {
namespace {

using test_support::BestMatch;
using test_support::Capture;
using test_support::DecodeTrack;
using test_support::TrackPath;

class SdlMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("velmora-disk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "config");
    set_folders({VELMORA_GAME_DIR, (m_dir / "config").string(), (m_dir / "data").string()});
    m_file = (m_dir / "out.raw").string();
    test_support::UseDiskAudio(m_file);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  Capture captured(const SdlAudio& audio) const { return Capture::Read(m_file, audio.channels()); }
  // The disk driver writes one buffer each time the device's thread wakes.
  std::uintmax_t written() const { return std::filesystem::file_size(m_file); }
  static void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  std::filesystem::path m_dir;
  std::string m_file;
};

TEST_F(SdlMusicTest, PlaysTheRightTrackFromItsOffset) {
  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr) << "the disk driver opens";
  const std::size_t before = captured(audio).frames();
  ASSERT_TRUE(output->start(TrackPath(3), 20'000, 96'000));
  wait_ms(700);
  output->halt();
  const Capture c = captured(audio);
  const int rate = audio.frequency();
  const std::size_t start = c.FirstSound(before);
  ASSERT_LT(start, c.frames()) << "the music sounds";
  // Skips 50 ms past the first sound, then takes 250 ms: at 44100 Hz, 11025 frames starting 2205
  // in.
  const auto piece = c.Mono(start + rate / 20, start + rate / 20 + rate / 4);
  // The same 50 ms is added to the 20 s offset, so at 44100 Hz the piece is expected at frame
  // 884205.
  const long at = 20 * rate + rate / 20;
  // The first audible sample can trail the true start by a quiet stretch; a wrong offset is seconds off.
  const auto right = BestMatch(piece, DecodeTrack(3, rate), at, rate / 5);
  EXPECT_GT(right.correlation, 0.9);
  EXPECT_LT(std::abs(right.lag), rate / 10) << "within 100 ms of the offset";
  EXPECT_LT(BestMatch(piece, DecodeTrack(2, rate), at, rate / 5).correlation, 0.6) << "another track differs";
}

TEST_F(SdlMusicTest, SilentWhilePausedThenOnFromWhereItWas) {
  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->start(TrackPath(1), 5'000, 101'053));
  wait_ms(400);
  output->pause();
  const std::uint64_t paused_at = output->position_ms();
  wait_ms(100);  // what was mixed before the pause drains
  const std::size_t pause_from = captured(audio).frames();
  wait_ms(300);
  const Capture during = captured(audio);
  EXPECT_TRUE(during.Silent(pause_from, during.frames()));
  EXPECT_EQ(output->position_ms(), paused_at);
  output->resume();
  wait_ms(500);
  output->halt();
  wait_ms(100);
  const std::size_t halt_from = captured(audio).frames();
  wait_ms(200);
  const Capture c = captured(audio);
  EXPECT_TRUE(c.Silent(halt_from, c.frames())) << "silent after a stop";

  const int rate = audio.frequency();
  // The search starts at the snapshot taken before the resume, so music from before the pause
  // cannot be found instead.
  const std::size_t resumed = c.FirstSound(during.frames());
  const auto piece = c.Mono(resumed + rate / 20, resumed + rate / 20 + rate / 4);
  // Milliseconds to frames, multiplying first to keep precision: 5400 ms at 44100 Hz gives 238140,
  // plus 2205 for the skipped 50 ms.
  const long at = static_cast<long>(paused_at) * rate / 1000 + rate / 20;
  const auto m = BestMatch(piece, DecodeTrack(1, rate), at, rate / 5);
  EXPECT_GT(m.correlation, 0.9);
  EXPECT_LT(std::abs(m.lag), rate / 20) << "resumed within 50 ms of where it paused";
}

TEST_F(SdlMusicTest, TheEndOfATrackWakesTheInterfaceThread) {
  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr);
  // A user event left in the queue would otherwise pass for the wake-up.
  SDL_FlushEvent(SDL_USEREVENT);
  // Starts 273 ms before the end position, so the track runs out by itself soon.
  ASSERT_TRUE(output->start(TrackPath(5), 87'000, 87'273));
  EXPECT_FALSE(output->ended());
  bool woken = false;
  SDL_Event event;
  // Other events are taken off the queue and ignored; 300 waits of 10 ms bound the loop to about 3
  // s.
  for (int i = 0; i < 300 && !woken; ++i) woken = SDL_WaitEventTimeout(&event, 10) == 1 && event.type == SDL_USEREVENT;
  EXPECT_TRUE(woken);
  EXPECT_TRUE(output->ended());
  // A halt of the program's own is no end of a track.
  ASSERT_TRUE(output->start(TrackPath(5), 0, 87'273));
  output->halt();
  EXPECT_FALSE(output->ended());
}

TEST_F(SdlMusicTest, SoundsPlayBesideTheMusicOnOneDevice) {
  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr);
  audio.set_gain(OutputGain::Music, 0.0);
  ASSERT_TRUE(output->start(TrackPath(2), 10'000, 114'286));
  wait_ms(200);
  const std::size_t before = captured(audio).frames();
  // 200 ms of output are some 8800 frames; with fewer than the 2000 looked at, silence proves nothing.
  ASSERT_GE(before, 2000u) << "the output was not captured";
  EXPECT_TRUE(captured(audio).Silent(before - 2000, before)) << "the music's gain silences it";
  std::vector<std::int16_t> tone(4410);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
  audio.play(tone.data(), tone.size(), 1, 44100);
  EXPECT_TRUE(audio.is_playing());
  wait_ms(400);
  output->halt();
  const Capture c = captured(audio);
  EXPECT_LT(c.FirstSound(before), c.frames()) << "the sound plays while the music does";
}

std::vector<std::int16_t> Tone(std::size_t frames) {
  std::vector<std::int16_t> tone(frames);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
  return tone;
}

TEST_F(SdlMusicTest, TheMasterGainSilencesTheMusicToo) {
  SdlAudio audio;
  audio.set_gain(OutputGain::Master, 0.0);  // before the device opens: applied as it opens
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->start(TrackPath(2), 10'000, 114'286));
  wait_ms(100);
  const std::size_t from = captured(audio).frames();
  wait_ms(300);
  const std::size_t to = captured(audio).frames();
  ASSERT_GT(to, from + 4'000);
  EXPECT_TRUE(captured(audio).Silent(from, to)) << "master at 0: the music is silent";
  audio.set_gain(OutputGain::Master, 1.0);
  wait_ms(300);
  EXPECT_LT(captured(audio).FirstSound(to), captured(audio).frames()) << "master up again: the music sounds";
  output->halt();
}

TEST_F(SdlMusicTest, AnIdleDeviceClosesAndOpensAgainForTheNextSound) {
  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->start(TrackPath(1), 0, 101'053));
  const std::uint64_t t = Clock::instance().now_ms();
  output->pause();
  audio.service(t);
  audio.service(t + SdlAudio::IDLE_CLOSE_MS);
  EXPECT_TRUE(audio.is_open()) << "a paused track keeps the device";
  EXPECT_EQ(audio.next_deadline(), std::nullopt);

  // The countdown starts with the halt itself: no later wake is needed to notice the idle device.
  output->halt();
  const auto deadline = audio.next_deadline();
  ASSERT_TRUE(deadline.has_value());
  EXPECT_GE(*deadline, t + SdlAudio::IDLE_CLOSE_MS);
  EXPECT_LE(*deadline, Clock::instance().now_ms() + SdlAudio::IDLE_CLOSE_MS);
  audio.service(*deadline - 1);
  ASSERT_TRUE(audio.is_open());
  const std::uintmax_t idle_from = written();
  wait_ms(200);
  EXPECT_GT(written(), idle_from) << "an open device mixes silence, waking for every buffer";
  audio.service(*deadline);
  EXPECT_FALSE(audio.is_open());
  EXPECT_EQ(audio.next_deadline(), std::nullopt);
  const std::uintmax_t closed_at = written();
  wait_ms(300);
  EXPECT_EQ(written(), closed_at) << "closed: nothing wakes";

  const auto tone = Tone(4410);
  audio.play(tone.data(), tone.size(), 1, 44100);
  EXPECT_TRUE(audio.is_open());
  EXPECT_TRUE(audio.is_playing());
  audio.service(*deadline + 10 * SdlAudio::IDLE_CLOSE_MS);
  EXPECT_EQ(audio.next_deadline(), std::nullopt) << "no countdown while a sound plays";
  wait_ms(300);
  EXPECT_LT(captured(audio).FirstSound(0), captured(audio).frames()) << "the sound is heard";
  // A track opens the closed device too.
  audio.service(*deadline + 20 * SdlAudio::IDLE_CLOSE_MS);
  audio.service(*deadline + 21 * SdlAudio::IDLE_CLOSE_MS);
  ASSERT_FALSE(audio.is_open());
  ASSERT_TRUE(output->start(TrackPath(3), 20'000, 96'000));
  EXPECT_TRUE(audio.is_open());
  output->halt();
}

TEST_F(SdlMusicTest, TheEndOfASoundWakesTheInterfaceThread) {
  SdlAudio audio;
  const auto tone = Tone(2205);
  audio.play(tone.data(), tone.size(), 1, 44100);
  ASSERT_TRUE(audio.is_playing());
  SDL_FlushEvent(SDL_USEREVENT);
  bool woken = false;
  SDL_Event event;
  for (int i = 0; i < 300 && !woken; ++i) woken = SDL_WaitEventTimeout(&event, 10) == 1 && event.type == SDL_USEREVENT;
  EXPECT_TRUE(woken);
  EXPECT_FALSE(audio.is_playing());
}

}  // namespace
}  // namespace plat
