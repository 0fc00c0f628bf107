// The executable's command line on arbitrary arguments (the input split at NUL bytes, as
// /proc/self/cmdline holds them): a malformed line is an error message, a good one gives sizes and
// a depth the layer can build a screen from.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/RunConfig.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void check_size(const std::optional<plat::ScreenSize>& size) {
  if (size) check(size->width > 0 && size->height > 0 && size->width <= 1 << 16 && size->height <= 1 << 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  if (words.size() > 64) return 0;
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  const plat::RunConfig config = plat::parse_run_config(static_cast<int>(argv.size()), argv.data());
  if (!config.error.empty()) return 0;
  check_size(config.window);
  check_size(config.screen);
  if (config.depth) check(*config.depth == 8 || *config.depth == 16 || *config.depth == 24 || *config.depth == 32);
  return 0;
}
