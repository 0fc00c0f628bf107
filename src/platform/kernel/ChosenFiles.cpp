#include "kernel/ChosenFiles.h"

#include <cstring>
#include <deque>
#include <utility>

#include "kernel/Cp1252.h"
#include "kernel/PathMapper.h"

namespace plat {
namespace {

// Enough for every file a player adds in one sitting; the oldest are forgotten first.
constexpr std::size_t MAX_KEPT = 64;

std::deque<std::pair<std::string, std::string>>& stand_ins() {
  static std::deque<std::pair<std::string, std::string>> kept;
  return kept;
}

// The length of the UTF-8 character at the start of `text`, or 1 for a byte that starts none.
std::size_t character_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC0 && lead < 0xE0 ? 2 : 1;
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  return length;
}

// The path in Windows-1252 with backslashes, '_' for each character the program cannot spell or a
// Windows name cannot hold.
std::string spelled(std::string_view posix, bool* replaced) {
  std::string windows;
  for (std::size_t at = 0; at < posix.size();) {
    if (posix[at] == '/') {
      windows += '\\';
      ++at;
      continue;
    }
    const std::size_t length = character_length(posix.substr(at));
    const std::string_view character = posix.substr(at, length);
    const std::string single = utf8_to_cp1252(character);
    const bool spellable = single.size() == 1 && cp1252_to_utf8(single) == character &&
                           static_cast<unsigned char>(single[0]) >= 0x20 && std::strchr("<>:\"|?*\\", single[0]) == nullptr;
    windows += spellable ? single[0] : '_';
    *replaced = *replaced || !spellable;
    at += length;
  }
  return windows;
}

// `path` with "~n" before its leaf's extension.
std::string numbered(const std::string& path, int n) {
  const std::size_t leaf = path.find_last_of('\\') + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < leaf) dot = path.size();
  return path.substr(0, dot) + "~" + std::to_string(n) + path.substr(dot);
}

}  // namespace

std::string spell_chosen_file(const std::string& posix) {
  bool replaced = false;
  std::string windows = "Z:" + spelled(posix, &replaced);
  if (!replaced) return windows;
  auto& kept = stand_ins();
  for (const auto& [stand_in, real] : kept)
    if (real == posix) return stand_in;
  const std::string base = windows;
  for (int n = 2; !map_existing(windows).failed(); ++n) windows = numbered(base, n);
  if (kept.size() == MAX_KEPT) kept.pop_front();
  kept.emplace_back(windows, posix);
  return windows;
}

std::optional<std::string> chosen_file(std::string_view windows_path) {
  for (const auto& [stand_in, posix] : stand_ins())
    if (cp1252_equal_ignoring_case(stand_in, windows_path)) return posix;
  return std::nullopt;
}

}  // namespace plat
