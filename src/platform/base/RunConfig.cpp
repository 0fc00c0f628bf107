#include "base/RunConfig.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace plat {
namespace {

// Accepts "640x480"; "x480", "640x", "640x480x2" and a side outside 1 to 16384 give no size.
std::optional<ScreenSize> parse_size(const std::string& text) {
  auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  char* end = nullptr;
  long w = std::strtol(text.c_str(), &end, 10);
  // The first number must end exactly at the x, so "64ax480" fails here.
  if (end != text.c_str() + x) return std::nullopt;
  long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0') return std::nullopt;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return ScreenSize{static_cast<int>(w), static_cast<int>(h)};
}

RunConfig read_own_command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::string current;
  for (char c : all) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, which must not change until parsing is done.
  for (std::size_t i = 1; i < args.size(); ++i) argv.push_back(args[i].c_str());
  return parse_run_config(static_cast<int>(argv.size()), argv.data());
}

RunConfig& storage() {
  static RunConfig config = read_own_command_line();
  return config;
}

}  // namespace

RunConfig parse_run_config(int argc, const char* const* argv) {
  RunConfig config;
  auto fail = [&](const std::string& message) {
    if (config.error.empty()) config.error = message;
  };
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        fail("option " + arg + " needs a value");
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--help") {
      config.help = true;
    } else if (arg == "--version") {
      config.version = true;
    } else if (arg == "--headless") {
      config.backend = BackendKind::Headless;
    } else if (arg == "--window" || arg == "--screen") {
      auto v = value();
      if (!v) break;
      auto size = parse_size(*v);
      if (!size) {
        fail("option " + arg + " takes WIDTHxHEIGHT, not '" + *v + "'");
        break;
      }
      (arg == "--window" ? config.window : config.screen) = size;
    } else if (arg == "--depth") {
      auto v = value();
      if (!v) break;
      if (*v != "8" && *v != "16" && *v != "24" && *v != "32") {
        fail("option --depth takes 8, 16, 24 or 32, not '" + *v + "'");
        break;
      }
      config.depth = std::atoi(v->c_str());
    } else if (arg == "--scale") {
      auto v = value();
      if (!v) break;
      char* end = nullptr;
      long n = *v == "auto" ? 0 : std::strtol(v->c_str(), &end, 10);
      if (*v != "auto" && (v->empty() || *end != '\0' || n < 1 || n > 8)) {
        fail("option --scale takes a whole number from 1 to 8 or auto, not '" + *v + "'");
        break;
      }
      config.scale = static_cast<int>(n);
    } else if (arg == "--script") {
      auto v = value();
      if (!v) break;
      config.script = *v;
    } else {
      fail("unknown option '" + arg + "'");
      break;
    }
  }
  if (config.error.empty() && !config.script.empty() && config.backend != BackendKind::Headless)
    fail("--script needs --headless");
  return config;
}

const RunConfig& run_config() { return storage(); }

void set_run_config(const RunConfig& config) { storage() = config; }

}  // namespace plat
