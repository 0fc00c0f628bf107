// The clip device's work per frame, next to a memcpy of the frame (640 x 480 x 4 bytes) measured in
// the same run: decoding with the colour conversion, the copy onto the screen alone, and the whole
// frame as the device does it at its deadline (decode + convert + copy). "x_memcpy" is the time
// over the memcpy's. The frames' lateness against their times on the real display is measured by
// the device itself (lateness counters), not here.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "mci/ClipDecoder.h"
#include "mci/DigitalVideoDevice.h"
#include "win32/mmsystem.h"
#include "win32/user.h"
#include "memcpy_baseline.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t FRAME_BYTES = 640 * 480 * 4;

template <typename Op>
void measure(benchmark::State& state, Op&& op) {
  const double baseline = memcpy_seconds(FRAME_BYTES);
  auto start = Clock::now();
  std::int64_t n = 0;
  for (auto _ : state) {
    op();
    benchmark::ClobberMemory();
    ++n;
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(n);
  state.counters["x_memcpy"] = each / baseline;
  state.counters["ms_per_frame"] = each * 1000;
}

void BM_ClipDecodeAndConvert(benchmark::State& state) {
  auto clip = plat::mci::ClipDecoder::open(std::string(VELMORA_GAME_DIR) + "/Video/2.avi");
  if (clip.is_error()) return state.SkipWithError(clip.error().detail.c_str());
  auto& decoder = *clip.value();
  measure(state, [&] {
    auto more = decoder.next();
    if (more.is_error() || !more.value()) {
      (void)decoder.rewind();
      (void)decoder.next();
    }
  });
}
BENCHMARK(BM_ClipDecodeAndConvert);

// The device in a full-screen window on the headless screen: 2.avi centred on 800 x 600.
struct Device {
  MCIDEVICEID id = 0;
  HWND window = nullptr;
  plat::mci::DigitalVideoDevice* device = nullptr;
  plat::HeadlessBackend* hb = nullptr;

  Device() {
    hb = &plat::HeadlessBackend::install();
    plat::set_folders({VELMORA_GAME_DIR, "/tmp", "/tmp"});
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BENCHCLIP";
    RegisterClass(&wc);
    window = CreateWindowEx(0, "BENCHCLIP", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    MCI_OPEN_PARMS open{};
    open.lpstrElementName = "Video\\2.avi";
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0) return;
    id = open.wDeviceID;
    MCI_DGV_RECT_PARMS put{};
    put.rc = RECT{80, 60, 640, 480};
    mciSendCommand(id, MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT, reinterpret_cast<DWORD_PTR>(&put));
    MCI_DGV_WINDOW_PARMS target{};
    target.hWnd = window;
    mciSendCommand(id, MCI_WINDOW, MCI_DGV_WINDOW_HWND, reinterpret_cast<DWORD_PTR>(&target));
    for (auto* d : plat::mci::DigitalVideoDevice::open_devices())
      if (d->id() == id) device = d;
    play();
  }
  void play() {
    MCI_PLAY_PARMS from{};
    mciSendCommand(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&from));
    hb->run_until_idle();
  }
};

void BM_ClipFrameOnScreen(benchmark::State& state) {
  Device d;
  if (!d.device) return state.SkipWithError("2.avi does not open");
  // Each step is one frame's deadline: the frame copied to the screen, the next one decoded.
  measure(state, [&] {
    d.hb->advance(50);
    if (d.device->shown_frame() == 99) d.play();
  });
}
BENCHMARK(BM_ClipFrameOnScreen);

void BM_ClipCopyToScreen(benchmark::State& state) {
  Device d;
  if (!d.device) return state.SkipWithError("2.avi does not open");
  d.hb->advance(50);
  // What a paint over the clip's window costs: the frame on screen copied again.
  measure(state, [&] { d.device->window_painted(d.window); });
}
BENCHMARK(BM_ClipCopyToScreen);

}  // namespace
