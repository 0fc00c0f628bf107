// The music's real output on SDL's disk driver, which plays in real time into a file: the delay
// from a play command to its first audible sample, the gap where the CD-audio device chains track 4
// into track 5, the place a resume starts from against the place the pause left, and the processor
// time of playing against decoding the same seconds alone. Each figure comes with the baseline it is
// judged by, measured in the same run: one device buffer, the tracks' own silence at the joint, the
// pause's reported position, a plain decode with libvorbisfile. And the time from the range's last
// audible sample to its success notice in the window that asked.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "DiskCapture.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlAudio.h"
#include "kernel/Folders.h"
#include "sound/TrackOutput.h"
#include "win32/mmsystem.h"
#include "win32/user.h"
#include "wm/EventSources.h"

namespace {

using test_support::Capture;

constexpr int BUFFER_FRAMES = 1024;

std::string DiskFile() {
  static const std::string file = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    plat::set_folders({VELMORA_GAME_DIR, (dir / "config").string(), (dir / "data").string()});
    const std::string path = (dir / "out.raw").string();
    test_support::UseDiskAudio(path);
    return path;
  }();
  return file;
}

// The headless layer with the real sound output, so the CD-audio device plays on SDL_mixer.
class DiskBackend final : public plat::HeadlessBackend {
 public:
  plat::AudioOutput& audio() override { return m_audio; }
  plat::SdlAudio& sdl() { return m_audio; }

 private:
  plat::SdlAudio m_audio;
};

DiskBackend& Disk() {
  static DiskBackend* backend = [] {
    DiskFile();
    auto fresh = std::make_unique<DiskBackend>();
    DiskBackend* raw = fresh.get();
    plat::install_backend(std::move(fresh));
    return raw;
  }();
  return *backend;
}

Capture Captured() { return Capture::Read(DiskFile(), Disk().sdl().channels()); }
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
double Cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The samples at the end (or the start) of a decoded track that are too quiet to hear.
constexpr float QUIET = 64;
std::size_t QuietAtEnd(const std::vector<float>& s) {
  std::size_t n = 0;
  for (std::size_t i = s.size(); i-- > 0 && std::abs(s[i]) <= QUIET;) ++n;
  return n;
}
std::size_t QuietAtStart(const std::vector<float>& s) {
  std::size_t n = 0;
  while (n < s.size() && std::abs(s[n]) <= QUIET) ++n;
  return n;
}

// The disc open, its time format tracks, minutes, seconds and frames.
MCIDEVICEID OpenDisc() {
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
  mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  mciSendCommand(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
  return open.wDeviceID;
}

void BM_PlayToFirstSample(benchmark::State& state) {
  auto output = Disk().audio().open_track_output();
  if (!output) return state.SkipWithError("no sound output");
  const int rate = Disk().sdl().frequency();
  double total = 0;
  for (auto _ : state) {
    Sleep(100);
    const std::size_t before = Captured().frames();
    output->start(test_support::TrackPath(1), 10'000, 101'053);
    Sleep(300);
    output->halt();
    total += static_cast<double>(Captured().FirstSound(before) - before) * 1000.0 / rate;
  }
  const double latency = total / static_cast<double>(state.iterations());
  state.counters["latency_ms"] = latency;
  state.counters["x_buffer"] = latency / (BUFFER_FRAMES * 1000.0 / rate);
}
BENCHMARK(BM_PlayToFirstSample)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TrackFourIntoFive(benchmark::State& state) {
  DiskBackend& disk = Disk();
  if (!disk.sdl().open_track_output()) return state.SkipWithError("no sound output");
  const int rate = disk.sdl().frequency();
  // The tracks' own quiet frames at the joint: the end of 4 and the start of 5 as decoded.
  const auto four = test_support::DecodeTrack(4, rate);
  const auto five = test_support::DecodeTrack(5, rate);
  const std::size_t own = QuietAtEnd(four) + QuietAtStart(five);
  double total = 0;
  for (auto _ : state) {
    const MCIDEVICEID disc = OpenDisc();
    const std::size_t from = Captured().frames();
    MCI_PLAY_PARMS play{};
    play.dwFrom = MCI_MAKE_TMSF(4, 1, 29, 30);  // 0.6 s before the end of track 4
    mciSendCommand(disc, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
    // The program's loop for 1.2 s: the device is serviced on every wake.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    SDL_Event event;
    while (std::chrono::steady_clock::now() < until) {
      plat::wm::EventSources::instance().service_all();
      SDL_WaitEventTimeout(&event, 5);
    }
    const std::size_t to = Captured().frames();
    mciSendCommand(disc, MCI_CLOSE, MCI_WAIT, 0);
    // The joint is the longest quiet run after the music began.
    const Capture c = Captured();
    std::size_t longest = 0, run = 0;
    for (std::size_t f = c.FirstSound(from); f < to; ++f) {
      run = c.FirstSound(f) == f ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    total += (static_cast<double>(longest) - static_cast<double>(own)) * 1000.0 / rate;
    Sleep(100);
  }
  state.counters["gap_ms"] = total / static_cast<double>(state.iterations());
  state.counters["own_quiet_ms"] = static_cast<double>(own) * 1000.0 / rate;
}
BENCHMARK(BM_TrackFourIntoFive)->Iterations(3)->Unit(benchmark::kMillisecond);

// Where the audible music stops at the pause and where it starts again at the resume, both found in
// the capture against the track itself: the difference is what the pause skipped or repeated.
void BM_PauseResumePlace(benchmark::State& state) {
  auto output = Disk().audio().open_track_output();
  if (!output) return state.SkipWithError("no sound output");
  const int rate = Disk().sdl().frequency();
  const auto reference = test_support::DecodeTrack(1, rate);
  const long piece = rate / 4;
  double total = 0;
  for (auto _ : state) {
    output->start(test_support::TrackPath(1), 20'000, 101'053);
    Sleep(400);
    output->pause();
    const long paused_at = static_cast<long>(output->position_ms()) * rate / 1000;
    Sleep(300);
    const std::size_t resumed_from = Captured().frames();
    output->resume();
    Sleep(500);
    output->halt();
    const Capture c = Captured();
    const std::size_t last = c.LastSound(resumed_from);
    const std::size_t first = c.FirstSound(resumed_from);
    const auto before = test_support::BestMatch(c.Mono(last - piece, last), reference, paused_at - piece, rate / 5);
    const auto after = test_support::BestMatch(c.Mono(first, first + piece), reference, paused_at, rate / 5);
    total += std::abs(static_cast<double>(after.lag - before.lag)) * 1000.0 / rate;
  }
  state.counters["error_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PauseResumePlace)->Iterations(3)->Unit(benchmark::kMillisecond);

// From the last audible sample of a play's range to its MCI_NOTIFY_SUCCESSFUL taken by the window
// that asked for it, through the queue as the program takes it.
std::chrono::steady_clock::time_point s_notice_at;
LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == MM_MCINOTIFY && wp == MCI_NOTIFY_SUCCESSFUL) s_notice_at = std::chrono::steady_clock::now();
  return DefWindowProc(hwnd, msg, wp, lp);
}

void BM_EndOfRangeToNotice(benchmark::State& state) {
  DiskBackend& disk = Disk();
  if (!disk.sdl().open_track_output()) return state.SkipWithError("no sound output");
  const int rate = disk.sdl().frequency();
  WNDCLASS wc{};
  wc.lpfnWndProc = NoticeProc;
  wc.lpszClassName = "BENCHNOTICE";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "BENCHNOTICE", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The disc's own quiet end: the last audible sample comes that long before its data ends.
  const auto five = test_support::DecodeTrack(5, rate);
  const std::size_t own = QuietAtEnd(five);
  const double own_ms = static_cast<double>(own) * 1000.0 / rate;
  double total = 0;
  for (auto _ : state) {
    const MCIDEVICEID disc = OpenDisc();
    const std::size_t frames_at_play = Captured().frames();
    const auto played_at = std::chrono::steady_clock::now();
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    play.dwFrom = MCI_MAKE_TMSF(5, 1, 25, 60);  // 1.5 s before the end of the disc
    mciSendCommand(disc, MCI_PLAY, MCI_FROM | MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    s_notice_at = {};
    const auto until = played_at + std::chrono::milliseconds(2000);
    MSG msg;
    SDL_Event event;
    while (std::chrono::steady_clock::now() < until) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      SDL_WaitEventTimeout(&event, 5);
    }
    mciSendCommand(disc, MCI_CLOSE, MCI_WAIT, 0);
    const Capture c = Captured();
    const double audible_end_ms = static_cast<double>(c.LastSound(c.frames()) - frames_at_play) * 1000.0 / rate;
    const double notice_ms = std::chrono::duration<double, std::milli>(s_notice_at - played_at).count();
    total += notice_ms - audible_end_ms - own_ms;
  }
  DestroyWindow(window);
  state.counters["notice_after_end_ms"] = total / static_cast<double>(state.iterations());
  state.counters["own_quiet_ms"] = own_ms;
}
BENCHMARK(BM_EndOfRangeToNotice)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PlaybackProcessorTime(benchmark::State& state) {
  auto output = Disk().audio().open_track_output();
  if (!output) return state.SkipWithError("no sound output");
  constexpr double SECONDS = 2.0;
  double playing = 0, decoding = 0;
  for (auto _ : state) {
    double start = Cpu();
    output->start(test_support::TrackPath(2), 30'000, 114'286);
    Sleep(static_cast<int>(SECONDS * 1000));
    output->halt();
    playing += Cpu() - start;
    // The same seconds decoded alone.
    start = Cpu();
    OggVorbis_File file;
    ov_fopen(test_support::TrackPath(2).c_str(), &file);
    ov_time_seek(&file, 30.0);
    const long wanted = static_cast<long>(SECONDS * ov_info(&file, -1)->rate) * ov_info(&file, -1)->channels * 2;
    char buffer[8192];
    int section = 0;
    for (long got = 0, n; got < wanted && (n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) got += n;
    ov_clear(&file);
    decoding += Cpu() - start;
  }
  state.counters["core_percent"] = playing / (SECONDS * static_cast<double>(state.iterations())) * 100.0;
  state.counters["x_decode"] = playing / decoding;
}
BENCHMARK(BM_PlaybackProcessorTime)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
