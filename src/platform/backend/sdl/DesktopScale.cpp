#include "backend/sdl/DesktopScale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win32/kernel.h"

namespace plat {
namespace {

constexpr const char* SETTINGS_FILE = "Velmora.ini";
constexpr const char* SETTINGS_SECTION = "Display";
constexpr const char* SETTINGS_KEY = "Scale";
constexpr int MIN_WIDTH = 800, MIN_HEIGHT = 600;
// Desktops count 96 dots per inch as 100 %; 192 is where they offer 200 %.
constexpr float BASE_DPI = 96;

std::optional<int> whole_scale(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > MAX_SCALE) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

int desktop_scale(const DesktopClues& clues) {
  if (clues.pixel_ratio > 1) return std::min(clues.pixel_ratio, MAX_SCALE);
  if (auto gdk = whole_scale(clues.gdk_scale)) return *gdk;
  if (clues.dpi >= 2 * BASE_DPI) return std::min(static_cast<int>(clues.dpi / BASE_DPI), MAX_SCALE);
  return 1;
}

float xft_dpi(const char* resources) {
  if (!resources) return 0;
  // One "name:\tvalue" a line.
  for (const char* line = resources; *line;) {
    const char* end = std::strchr(line, '\n');
    if (!end) end = line + std::strlen(line);
    const std::string entry(line, end);
    if (entry.rfind("Xft.dpi:", 0) == 0) {
      char* after = nullptr;
      const float dpi = std::strtof(entry.c_str() + 8, &after);
      return after != entry.c_str() + 8 && dpi > 0 ? dpi : 0;
    }
    line = *end ? end + 1 : end;
  }
  return 0;
}

int fitted_scale(int wanted, int width, int height) {
  return std::max(1, std::min({wanted, width / MIN_WIDTH, height / MIN_HEIGHT}));
}

std::optional<int> kept_scale() {
  char text[16] = "";
  GetPrivateProfileString(SETTINGS_SECTION, SETTINGS_KEY, "", text, sizeof text, SETTINGS_FILE);
  return whole_scale(text);
}

void keep_scale(std::optional<int> scale) {
  WritePrivateProfileString(SETTINGS_SECTION, SETTINGS_KEY, scale ? std::to_string(*scale).c_str() : nullptr,
                            SETTINGS_FILE);
}

}  // namespace plat
