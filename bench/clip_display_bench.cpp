// The intro clip on the real display (the SDL backend, real time, an 800 x 600 window): how late
// each frame reached the screen against its time, and how many frames were dropped. Needs a display
// (run it under Xvfb: xvfb-run build/default/bench/velmora_bench --benchmark_filter=Display);
// without one it is skipped. Counters: p50/p99/max lateness in ms, dropped frames, frames drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "backend/Backend.h"
#include "base/Clock.h"
#include "gdi/Screen.h"
#include "kernel/Folders.h"
#include "mci/DigitalVideoDevice.h"
#include "win32/gdi.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

namespace {

void BM_ClipLatenessOnTheDisplay(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under Xvfb)");
  plat::RunConfig config;
  config.backend = plat::BackendKind::Sdl;
  config.window = plat::ScreenSize{800, 600};
  plat::set_run_config(config);
  plat::Clock::instance().reset(false);
  plat::install_backend(plat::create_sdl_backend());
  plat::reload_screen();
  plat::set_folders({VELMORA_GAME_DIR, "/tmp", "/tmp"});
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = "BENCHDISPLAY";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "BENCHDISPLAY", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                               nullptr, nullptr);
  MCI_OPEN_PARMS open{};
  open.lpstrElementName = "Video\\2.avi";
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0)
    return state.SkipWithError("2.avi does not open");
  MCI_DGV_RECT_PARMS put{};
  put.rc = RECT{80, 60, 640, 480};
  mciSendCommand(open.wDeviceID, MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT, reinterpret_cast<DWORD_PTR>(&put));
  MCI_DGV_WINDOW_PARMS target{};
  target.hWnd = window;
  mciSendCommand(open.wDeviceID, MCI_WINDOW, MCI_DGV_WINDOW_HWND, reinterpret_cast<DWORD_PTR>(&target));
  const plat::mci::DigitalVideoDevice* device = nullptr;
  for (auto* d : plat::mci::DigitalVideoDevice::open_devices())
    if (d->id() == open.wDeviceID) device = d;

  std::vector<std::uint32_t> lateness;
  int dropped = 0;
  for (auto _ : state) {
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_FROM | MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) && msg.message != MM_MCINOTIFY) DispatchMessage(&msg);
    lateness.insert(lateness.end(), device->lateness_ms().begin(), device->lateness_ms().end());
    dropped += device->dropped_frames();
  }
  mciSendCommand(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
  DestroyWindow(window);
  std::sort(lateness.begin(), lateness.end());
  auto at = [&](double q) { return lateness.empty() ? 0.0 : lateness[static_cast<std::size_t>(q * (lateness.size() - 1))]; };
  state.counters["late_p50_ms"] = at(0.5);
  state.counters["late_p99_ms"] = at(0.99);
  state.counters["late_max_ms"] = at(1.0);
  state.counters["dropped"] = dropped;
  state.counters["frames"] = static_cast<double>(lateness.size());
}
// One play of the 5 s clip per iteration.
BENCHMARK(BM_ClipLatenessOnTheDisplay)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
