// The process entry of every executable built on the layer: reads the layer's command line, installs
// the program's resources, starts the backend (and, in an automation run, the script), and runs the
// program's WinMain, whose result is the exit code.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

#include "automation/ScriptRunner.h"
#include "automation/Usage.h"
#include "backend/Backend.h"
#include "base/RunConfig.h"
#include "entry/ProgramResources.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr int EXIT_USAGE = 2;

void print_usage() {
  std::fprintf(stderr,
               "usage: %s [--window WxH] [--scale N|auto] [--screen WxH] [--depth 8|16|24|32] [--headless [--script FILE]]\n"
               "       %s --help | --version\n",
               program_invocation_short_name, program_invocation_short_name);
}

}  // namespace

int main() {
  // A write past the file-size limit must fail as a write (the program tells the player, the old file
  // stays), not end the program by a signal.
  ::signal(SIGXFSZ, SIG_IGN);
  const plat::RunConfig& config = plat::run_config();
  if (!config.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, config.error.c_str());
    print_usage();
    return EXIT_USAGE;
  }
  if (config.help) {
    std::fputs(plat::automation::usage_text(program_invocation_short_name).c_str(), stdout);
    return 0;
  }
  if (config.version) {
    std::printf("Velmora Puzzle %s\n", VELMORA_VERSION);
    return 0;
  }

  // The whole script is read first: a malformed line ends the run before the program starts.
  std::unique_ptr<plat::automation::ScriptRunner> runner;
  if (!config.script.empty()) {
    auto script = plat::automation::load_script(config.script);
    if (script.is_error()) {
      std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, config.script.c_str(),
                   script.error().detail.c_str());
      return EXIT_USAGE;
    }
    runner = std::make_unique<plat::automation::ScriptRunner>(script.release_value());
  }

  plat::res::install(velmora_program_resources());
  plat::backend();
  if (runner) runner->start();

  static char command_line[] = "";
  int code = WinMain(GetModuleHandle(nullptr), nullptr, command_line, SW_SHOWNORMAL);
  runner.reset();
  return code;
}
