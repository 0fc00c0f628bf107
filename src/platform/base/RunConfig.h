#pragma once
// The executable's command line, read by the layer (the program itself has none):
//   --window WxH   windowed SDL display of that size (default: full-screen desktop)
//   --screen WxH   the screen size the layer reports (and the virtual screen in headless runs)
//   --depth N      the colour depth the layer reports; 16 also runs a real 5-6-5 framebuffer
//   --scale N      display pixels per screen pixel across and down (1 to 8), or auto (the desktop's)
//   --headless     the headless backend (virtual screen, virtual time)
//   --script FILE  automation script for a headless run
//   --help, --version  print the help or the version and exit
// It is parsed once from the process's own command line (/proc/self/cmdline) on first use, so it is
// valid during static initialisation, before main runs.

#include <optional>
#include <string>

namespace plat {

enum class BackendKind { Sdl, Headless };

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct RunConfig {
  BackendKind backend = BackendKind::Sdl;
  std::optional<ScreenSize> window;
  std::optional<ScreenSize> screen;
  std::optional<int> depth;
  std::optional<int> scale;  // 0: --scale auto
  std::string script;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty when the command line is malformed: report it and exit with 2
};

// Parses arguments (without the program name).
RunConfig parse_run_config(int argc, const char* const* argv);

const RunConfig& run_config();

// Tests replace the configuration before anything reads it (and between cases).
void set_run_config(const RunConfig& config);

}  // namespace plat
