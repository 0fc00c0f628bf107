#pragma once
// The headless backend: no display, a test double for the whole layer. The virtual screen is the
// layer's own framebuffer (the configured --screen size and --depth, 800x600x32 by default), time
// is the virtual clock, input is injected through the same core calls the SDL backend uses, and
// sounds are recorded instead of played.
//
// For tests:
//   HeadlessBackend& hb = HeadlessBackend::install({800, 600}, 32);  // a fresh layer: no windows,
//                                                                    // classes, timers, messages
//   hb.click(100, 100); hb.text("abc"); hb.key(VK_LEFT);             // queued as a keyboard would
//   hb.run_until_idle();   // the program's loop: every message now due, each followed by the
//                          // paint drain, until nothing is left (or WM_QUIT: exit_code())
//   hb.advance(1000);      // virtual time moves to each timer due in turn, running until idle
//                          // between, so ticks come out in order with paints between them
//   hb.trace()             // every message delivered to a window procedure or timer callback
//                          // (recorded from install() on)
//   hb.pixel(x, y)         // 0x00RRGGBB of the composed screen
//   hb.sounds()            // what PlaySound played and stopped, with the virtual time
//   plat::mci::log()       // every MCI command and notice (mci/MciLog.h)
//   hb.shell_requests()    // the commands ShellExecuteEx "open" would have started
//   hb.wallpaper_requests() // what the desktop's wallpaper would have been set to
//   hb.printer()           // the scriptable printer: present or not, its page, what it printed
//   hb.set_present_observer(f)  // f runs each time the layer shows the screen's damage
//   hb.set_present_sink(f)      // f is handed each present (a real backend's present)
// State queries go through the Win32 calls themselves (GetWindowRect, GetFocus, GetCapture, ...)
// and through the few accessors below for what those do not show (update regions, timers, the
// cursor the backend was told to show).
//
// For the automation script runner: when the program waits for input with nothing due (no posted
// message or input, no paint, no timer due), wait_events calls the idle handler, which injects
// input and/or advances the clock, and then returns. deadline() is the earliest timer due during
// that wait, if any. Without an idle handler a wait ends by advancing the clock to that deadline;
// a wait with neither is a program that can never wake, and stops the run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/CursorImage.h"
#include "backend/headless/HeadlessPrinter.h"
#include "gfx/Region.h"
#include "mixer/SystemMixer.h"
#include "shell/DesktopWallpaper.h"
#include "win32/user.h"
#include "wm/Input.h"
#include "wm/MessageTrace.h"
#include "wm/TimerQueue.h"

namespace plat {

struct SoundEvent {
  enum class Kind { Play, Stop } kind;
  std::uint64_t time_ms;
  std::size_t frames = 0;
  int channels = 0;
  int rate = 0;
  std::uint64_t checksum = 0;  // of the samples, to tell sounds apart
};

class RecordingAudio : public AudioOutput {
 public:
  void play(const std::int16_t* samples, std::size_t frames, int channels, int rate) override;
  void stop() override;
  bool is_playing() const override;
  void set_gain(OutputGain which, double gain) override;
  double gain(OutputGain which) const { return m_gains[static_cast<int>(which)]; }
  const std::vector<SoundEvent>& events() const { return m_events; }
  void clear() { m_events.clear(); }

 private:
  std::vector<SoundEvent> m_events;
  std::uint64_t m_playing_until = 0;
  double m_gains[3] = {1.0, 1.0, 1.0};
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  // The installed backend when it is the headless one, else null.
  static HeadlessBackend* current();
  // Tests: a fresh layer on a new headless backend with a screen of that size and depth.
  static HeadlessBackend& install(ScreenSize screen = {800, 600}, int depth = 32);

  ScreenSize display_size() override;
  void present(const Surface& framebuffer, const Region& damage) override;
  void wait_events(std::optional<std::uint64_t> deadline_ms) override;
  void poll_events() override {}
  void set_cursor(const CursorImage* cursor) override { m_cursor = cursor; }
  void warp_pointer(int x, int y) override { m_warps.push_back({x, y}); }
  void set_minimized(bool minimized) override { m_minimized = minimized; }
  AudioOutput& audio() override { return m_audio; }
  std::unique_ptr<mixer::SystemMixer> open_system_mixer() override;
  // Tests of the system mixer (through a private sound server) let the mixer attach it.
  void allow_system_mixer(bool allow);
  // Tests: the mixer attaches what `open` gives instead (empty: no system mixer again).
  void set_system_mixer(std::function<std::unique_ptr<mixer::SystemMixer>()> open) {
    m_open_system_mixer = std::move(open);
  }
  Result<void> shell_open(const std::vector<std::string>& argv) override {
    m_shell_requests.push_back(argv);
    return {};
  }
  Result<void> set_desktop_wallpaper(const WallpaperRequest& request) override {
    m_wallpaper_requests.push_back(request);
    if (m_no_desktop) return Error{ErrorCode::Unsupported, "no desktop to set it on"};
    return {};
  }
  // Tests: every wallpaper request fails, as on a machine whose desktop has no such setting.
  void refuse_wallpaper(bool refuse) { m_no_desktop = refuse; }
  PrinterService& printers() override { return m_printers ? *m_printers : m_printer; }
  HeadlessPrinter& printer() { return m_printer; }
  // Tests: documents go to `service` (a real print server's) instead of the recording printer;
  // null goes back to it.
  void set_printers(PrinterService* service) { m_printers = service; }
  void set_present_observer(std::function<void()> observer) { m_present_observer = std::move(observer); }
  // Tests: every present also goes to `display` (a real backend's present) before the observer runs.
  using PresentSink = std::function<void(const Surface& framebuffer, const Region& damage)>;
  void set_present_sink(PresentSink display) { m_present_sink = std::move(display); }

  void set_idle_handler(std::function<void()> handler) { m_idle = std::move(handler); }
  std::optional<std::uint64_t> deadline() const { return m_deadline; }

  // Input, at screen coordinates. While the program is minimised, a press or a key restores it
  // instead (as in the SDL backend), so that a scripted run can always come back.
  void move(int x, int y);
  void press(int x, int y, MouseButton button = MouseButton::Left);
  void release(int x, int y, MouseButton button = MouseButton::Left);
  void click(int x, int y);
  void double_click(int x, int y);
  // A key that makes no character, or with `character` the one it makes (down, char, up).
  void key(int virtual_key, unsigned char character = 0);
  // Letters, digits and space with their keys; any other character as text alone.
  void text(const std::string& cp1252);

  // The palette messages a palette display would send (this layer never sends them itself):
  // WM_QUERYNEWPALETTE to the active window, then WM_PALETTECHANGED naming `changer` to every
  // top-level window, so that their handlers can be exercised.
  void send_palette_messages(HWND changer);

  // Pumping, as the program's loop would.
  void run_until_idle();
  void advance(std::uint64_t ms);
  std::optional<int> exit_code() const { return m_exit_code; }

  // Queries.
  const std::vector<wm::TraceEntry>& trace() const;
  void clear_trace();
  std::uint32_t pixel(int x, int y) const;
  Region update_region(HWND hwnd) const;  // client coordinates
  bool erase_pending(HWND hwnd) const;
  const std::vector<wm::Timer>& timers() const;
  const CursorImage* cursor() const { return m_cursor; }
  bool minimized() const { return m_minimized; }
  const std::vector<SoundEvent>& sounds() const { return m_audio.events(); }
  const RecordingAudio& recorded_audio() const { return m_audio; }
  std::size_t presents() const { return m_presents; }
  // Every command a shell "open" asked for, in order (nothing is started in headless runs).
  const std::vector<std::vector<std::string>>& shell_requests() const { return m_shell_requests; }
  // Every wallpaper SystemParametersInfo set, in order (the desktop is never touched).
  const std::vector<WallpaperRequest>& wallpaper_requests() const { return m_wallpaper_requests; }

 private:
  void dispatch_one(const MSG& msg);
  void restore_by_input();

  ScreenSize m_size;
  RecordingAudio m_audio;
  std::function<void()> m_idle;
  std::optional<std::uint64_t> m_deadline;
  std::optional<int> m_exit_code;
  const CursorImage* m_cursor = nullptr;
  std::vector<Point> m_warps;
  bool m_minimized = false;
  std::function<std::unique_ptr<mixer::SystemMixer>()> m_open_system_mixer;
  bool m_no_desktop = false;
  std::size_t m_presents = 0;
  std::vector<std::vector<std::string>> m_shell_requests;
  std::vector<WallpaperRequest> m_wallpaper_requests;
  HeadlessPrinter m_printer;
  PrinterService* m_printers = nullptr;
  std::function<void()> m_present_observer;
  PresentSink m_present_sink;
};

}  // namespace plat
