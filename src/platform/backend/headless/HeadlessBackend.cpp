#include "backend/headless/HeadlessBackend.h"

#include <cstdio>

#include "base/Clock.h"
#include "gdi/Screen.h"
#include "mci/DeviceTable.h"
#include "mci/MciLog.h"
#include "mixer/AlsaMixer.h"
#include "mixer/Mixer.h"
#include "wm/Activation.h"
#include "wm/ClassRegistry.h"
#include "wm/CursorTable.h"
#include "wm/InputRouter.h"
#include "wm/MessageQueue.h"
#include "wm/WindowManager.h"
#include "wm/WindowTree.h"

namespace plat {
namespace {
HeadlessBackend* s_current = nullptr;

// A program waiting this long for nothing has hung.
constexpr int MAX_ROUNDS = 1'000'000;
}  // namespace

std::unique_ptr<Backend> create_headless_backend() { return std::make_unique<HeadlessBackend>(); }

void RecordingAudio::play(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
  // Folds in the interleaved samples in order, frames times channels of them, so equal sample data
  // gives equal checksums. Null samples leave the starting value.
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; samples && i < frames * static_cast<std::size_t>(channels); ++i) {
    hash = (hash ^ static_cast<std::uint16_t>(samples[i])) * 1099511628211ull;
  }
  std::uint64_t now = Clock::instance().now_ms();
  m_events.push_back({SoundEvent::Kind::Play, now, frames, channels, rate, hash});
  // The end of the sound is worked out in virtual time: 22050 frames at rate 11025 last 2000 ms. A
  // rate of zero or less ends it at once, which also avoids the division by zero.
  m_playing_until = rate > 0 ? now + frames * 1000 / static_cast<std::uint64_t>(rate) : now;
}

void RecordingAudio::stop() {
  m_events.push_back({SoundEvent::Kind::Stop, Clock::instance().now_ms()});
  m_playing_until = 0;
}

bool RecordingAudio::is_playing() const { return Clock::instance().now_ms() < m_playing_until; }

// The enum value is the index into m_gains, so a new OutputGain needs another array element.
void RecordingAudio::set_gain(OutputGain which, double gain) { m_gains[static_cast<int>(which)] = gain; }

HeadlessBackend::HeadlessBackend() {
  const RunConfig& config = run_config();
  m_size = config.screen.value_or(ScreenSize{800, 600});
  // A clock that is already virtual keeps its current time.
  if (!Clock::instance().is_virtual()) Clock::instance().reset(true);
  mci::set_log_enabled(true);
  s_current = this;
}

HeadlessBackend::~HeadlessBackend() {
  // During install the new backend registers itself before the old one is destroyed; the check
  // keeps the old destructor from clearing the new pointer.
  if (s_current == this) s_current = nullptr;
}

HeadlessBackend* HeadlessBackend::current() { return s_current; }

HeadlessBackend& HeadlessBackend::install(ScreenSize screen, int depth) {
  mci::DeviceTable::instance().close_all();
  mci::clear_log();
  mci::set_log_enabled(true);
  mixer::Mixer::instance().reset_for_testing();
  wm::WindowManager::instance().forget_all();
  wm::MessageQueue::instance().clear();
  wm::TimerQueue::instance().clear();
  wm::Activation::instance().reset();
  wm::InputRouter::instance().reset();
  wm::ClassRegistry::instance().forget_program_classes();
  wm::MessageTrace::instance().clear();
  wm::MessageTrace::instance().set_enabled(true);
  wm::CursorTable::instance().forget_current();

  RunConfig config;
  config.backend = BackendKind::Headless;
  config.screen = screen;
  config.depth = depth;
  // Must come before the backend is constructed, because the constructor reads its screen size
  // from this configuration.
  set_run_config(config);
  Clock::instance().reset(true);
  auto fresh = std::make_unique<HeadlessBackend>();
  // Taken before the move empties `fresh`; the object itself stays at the same address.
  HeadlessBackend& result = *fresh;
  install_backend(std::move(fresh));
  reload_screen();
  (void)take_screen_damage();
  return result;
}

void HeadlessBackend::allow_system_mixer(bool allow) {
  m_open_system_mixer = allow ? &mixer::AlsaMixer::open : nullptr;
}

std::unique_ptr<mixer::SystemMixer> HeadlessBackend::open_system_mixer() {
  return m_open_system_mixer ? m_open_system_mixer() : Backend::open_system_mixer();
}

ScreenSize HeadlessBackend::display_size() { return m_size; }

void HeadlessBackend::present(const Surface& framebuffer, const Region& damage) {
  ++m_presents;
  if (m_present_sink) m_present_sink(framebuffer, damage);
  if (m_present_observer) m_present_observer();
}

void HeadlessBackend::wait_events(std::optional<std::uint64_t> deadline_ms) {
  // Visible through deadline() only while this wait lasts; it is reset at the end.
  m_deadline = deadline_ms;
  // An idle handler takes precedence over the deadline, so with one installed it is the handler
  // that must move the clock.
  if (m_idle) {
    m_idle();
  } else if (deadline_ms) {
    Clock& clock = Clock::instance();
    if (*deadline_ms > clock.now_ms()) clock.advance(*deadline_ms - clock.now_ms());
  } else {
    std::fprintf(stderr, "headless: the program waits for input and nothing can come\n");
    PLAT_VERIFY_NOT_REACHED();
  }
  m_deadline.reset();
}

void HeadlessBackend::move(int x, int y) { post_pointer({x, y, PointerEvent::Kind::Move}); }

void HeadlessBackend::press(int x, int y, MouseButton button) {
  // The pointer gets there first, so the move is queued ahead of the button event, and it happens
  // even when the press only restores the program.
  move(x, y);
  // The SDL backend's rule: a press on the minimised program restores it instead of clicking.
  if (m_minimized) return restore_by_input();
  post_pointer({x, y, PointerEvent::Kind::ButtonDown, button});
}

void HeadlessBackend::release(int x, int y, MouseButton button) {
  move(x, y);
  post_pointer({x, y, PointerEvent::Kind::ButtonUp, button});
}

void HeadlessBackend::click(int x, int y) {
  press(x, y);
  release(x, y);
}

void HeadlessBackend::double_click(int x, int y) {
  // The clock does not move between the two clicks, so both carry the same virtual time.
  click(x, y);
  click(x, y);
}

void HeadlessBackend::key(int virtual_key, unsigned char character) {
  if (m_minimized) return restore_by_input();
  post_key(virtual_key, true);
  if (character) post_char(character);
  post_key(virtual_key, false);
}

void HeadlessBackend::text(const std::string& cp1252) {
  for (char c : cp1252) {
    auto ch = static_cast<unsigned char>(c);
    int vk = 0;
    // Letters share the key code of their capital: 'a' goes out as key 65 with character 97.
    if (ch >= 'a' && ch <= 'z') vk = ch - 'a' + 'A';
    else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') vk = ch;
    // Characters without a key of their own arrive as text alone, as from an input method.
    if (vk) key(vk, ch);
    else post_char(ch);
  }
}

void HeadlessBackend::restore_by_input() {
  // Cleared here so that the next press or key counts as ordinary input again.
  m_minimized = false;
  restore_main_window();
}

void HeadlessBackend::send_palette_messages(HWND changer) {
  if (HWND active = GetActiveWindow()) SendMessage(active, WM_QUERYNEWPALETTE, 0, 0);
  // Loops over a copy of the list, since a handler may create or destroy windows while the
  // messages are being sent.
  for (HWND top : std::vector<HWND>(wm::WindowTree::instance().top_levels()))
    SendMessage(top, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(changer), 0);
}

void HeadlessBackend::dispatch_one(const MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

void HeadlessBackend::run_until_idle() {
  MSG msg;
  // One round is one message plus the paints after it. The limit turns a program that keeps
  // posting to itself into a reported failure instead of an endless loop.
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (msg.message == WM_QUIT) {
      m_exit_code = static_cast<int>(msg.wParam);
      return;
    }
    dispatch_one(msg);
    // The paint drain after every message, as the program's loop does it.
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
      // As in Win32, WM_QUIT can come through a filter for other messages, so the paint drain has
      // to check for it too.
      if (msg.message == WM_QUIT) {
        m_exit_code = static_cast<int>(msg.wParam);
        return;
      }
      dispatch_one(msg);
    }
  }
  std::fprintf(stderr, "headless: the program never became idle\n");
  PLAT_VERIFY_NOT_REACHED();
}

void HeadlessBackend::advance(std::uint64_t ms) {
  Clock& clock = Clock::instance();
  const std::uint64_t now = clock.now_ms();
  // Compares with the time remaining instead of adding first, so a huge `ms` stops at VIRTUAL_END
  // and cannot wrap around.
  const std::uint64_t end = ms < Clock::VIRTUAL_END - now ? now + ms : Clock::VIRTUAL_END;
  run_until_idle();
  // Steps from deadline to deadline: with a timer due every 100 ms, advance(250) from 0 runs the
  // program at 100 and 200, and the code after the loop takes it to 250. Once an exit code is set
  // it stays set, and the stepping is skipped.
  while (!m_exit_code) {
    auto due = wm::MessageQueue::instance().next_deadline();
    if (!due || *due > end) break;
    // A deadline already reached needs no clock step, only another run of the queue.
    if (*due > clock.now_ms()) clock.advance(*due - clock.now_ms());
    run_until_idle();
  }
  if (end > clock.now_ms()) clock.advance(end - clock.now_ms());
  run_until_idle();
}

const std::vector<wm::TraceEntry>& HeadlessBackend::trace() const { return wm::MessageTrace::instance().entries(); }

void HeadlessBackend::clear_trace() { wm::MessageTrace::instance().clear(); }

std::uint32_t HeadlessBackend::pixel(int x, int y) const { return screen_surface().pixel_rgb(x, y); }

Region HeadlessBackend::update_region(HWND hwnd) const {
  const wm::Window* w = wm::WindowTree::instance().get(hwnd);
  // An unknown handle gives an empty region, the same answer as a window with nothing to repaint.
  return w ? w->update : Region();
}

bool HeadlessBackend::erase_pending(HWND hwnd) const {
  const wm::Window* w = wm::WindowTree::instance().get(hwnd);
  return w && w->erase_pending;
}

const std::vector<wm::Timer>& HeadlessBackend::timers() const { return wm::TimerQueue::instance().timers(); }

}  // namespace plat
