#pragma once
// The one seam between the layer's core and the outside world. Window manager, regions, raster and
// text are core and shared; a backend only shows the framebuffer, delivers input and time, and opens
// devices. Chosen once at start (SDL by default, headless with --headless).
//
// Backends push input into the core through post_pointer / post_key / post_char / post_quit (declared
// in wm/Input.h); focus and capture live only in the core.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/RunConfig.h"
#include "print/PrinterService.h"

namespace plat {

class Surface;
class Region;
class TrackOutput;
struct CursorImage;
struct WallpaperRequest;
namespace mixer {
class SystemMixer;
}

// The program's own output volumes, which the mixer's lines control where no system mixer element
// backs them: everything, the sounds (PlaySound and clip sound), the music.
enum class OutputGain { Master, Wave, Music };

// Sound output: PlaySound's one sound at a time, the CD-audio device's tracks and the output gains,
// all on one device. The default drops everything (no device).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Interleaved signed 16-bit PCM; replaces whatever is playing.
  virtual void play(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
    (void)samples, (void)frames, (void)channels, (void)rate;
  }
  virtual void stop() {}
  virtual bool is_playing() const { return false; }
  // An output for the CD-audio device's tracks, or null without sound (the device then keeps time
  // on the clock).
  virtual std::unique_ptr<TrackOutput> open_track_output();
  // 0 (silent) .. 1 (full).
  virtual void set_gain(OutputGain which, double gain) { (void)which, (void)gain; }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Size and depth of the display the backend shows (full-screen desktop, the --window size, or the
  // headless virtual screen).
  virtual ScreenSize display_size() = 0;

  // Shows the damaged part of the framebuffer. Never waits for the display.
  virtual void present(const Surface& framebuffer, const Region& damage) = 0;

  // Blocks until input arrives or the clock reaches deadline_ms (no deadline: until input), pushing
  // whatever arrived into the core. A headless backend advances virtual time instead of sleeping.
  virtual void wait_events(std::optional<std::uint64_t> deadline_ms) = 0;

  // Non-blocking: pushes whatever input is pending into the core.
  virtual void poll_events() = 0;

  virtual void set_cursor(const CursorImage* cursor) { (void)cursor; }
  virtual void warp_pointer(int x, int y) { (void)x, (void)y; }

  // The program minimised or restored its main window.
  virtual void set_minimized(bool minimized) { (void)minimized; }

  // Starts the command a shell "open" resolved to (see shell/ShellOpen.h): detached, never through
  // a command interpreter. The headless backend records it instead.
  virtual Result<void> shell_open(const std::vector<std::string>& argv);

  // Puts a picture (or none) on the desktop through the desktop's own setting (see
  // shell/DesktopWallpaper.h). The headless backend records it instead.
  virtual Result<void> set_desktop_wallpaper(const WallpaperRequest& request);

  virtual AudioOutput& audio() {
    static AudioOutput none;
    return none;
  }

  // The system's mixer for the mixer's lines; the default is "no system mixer", and the lines are then
  // the program's own output gains. The headless backend offers none unless a test gives it one, so
  // runs stay repeatable.
  virtual std::unique_ptr<mixer::SystemMixer> open_system_mixer();

  // The printers of the desktop; the default has none.
  virtual PrinterService& printers() {
    static PrinterService none;
    return none;
  }

 protected:
  // The desktop, or the player from outside the program, minimised or restored it: the main window
  // (the root owner of the active window, or of the topmost one) is minimised or restored as if its
  // own title button had done it. Without a window manager (and in a headless run) nothing else can
  // restore the program, so both backends take a press or a key on the minimised screen for this.
  static void minimize_main_window();
  static void restore_main_window();
};

// The two backends.
std::unique_ptr<Backend> create_sdl_backend();
std::unique_ptr<Backend> create_headless_backend();

// The backend of this run: created on first use from run_config(), so it exists during static
// initialisation when the screen size is asked for. Tests may install their own.
Backend& backend();
void install_backend(std::unique_ptr<Backend> backend);

}  // namespace plat
