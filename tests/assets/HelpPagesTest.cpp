// The help pages of the run folder, in the six languages: each opened on its own by the shell, so
// everything it shows lies beside it; each lists every control of the game's screens with a text of
// its own; the pictures are the game's screenshots, as large as the page says.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GeneratedRun.h"

namespace {

using assets_check::game_file;

constexpr int LANGUAGES = 6;
constexpr int ENGLISH = 1;
const char* const CODES[LANGUAGES] = {"es", "en", "pt", "it", "fr", "de"};

// Every button and area of the main screen's title strip, edges, tool bar and options bar.
const char* const MAIN_SCREEN[] = {
    "title-newgame", "title-about", "title-clock", "title-minimise", "title-quit",
    "edge-tools", "edge-options", "edge-boxes", "edge-information", "edge-clip",
    "tools-undo", "tools-redo", "tools-giveup", "tools-hint", "tools-music", "tools-honour", "tools-edges",
    "tools-spread",
    "options-texture", "options-help", "options-open", "options-preview", "options-save", "options-quit",
    "options-language",
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string page(int language) { return read_text(game_file("Help/" + std::to_string(language) + "/Index.htm")); }

// The page's controls: data-control name -> "name: description" as the page writes them.
std::map<std::string, std::string> controls(const std::string& html) {
  static const std::regex entry(R"re(<dt data-control="([a-z-]+)">([^<]*)</dt><dd>([^<]*)</dd>)re");
  std::map<std::string, std::string> out;
  for (std::sregex_iterator it(html.begin(), html.end(), entry), end; it != end; ++it)
    out[(*it)[1]] = std::string((*it)[2]) + ": " + std::string((*it)[3]);
  return out;
}

struct Png {
  bool ok = false;
  std::uint32_t width = 0, height = 0;
};

Png read_png(const std::string& path) {
  const std::string bytes = read_text(path);
  Png png;
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return png;
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
  };
  png.ok = true;
  png.width = u32(16);
  png.height = u32(20);
  return png;
}

// Nothing may reach outside the page's folder (no web addresses, no absolute paths, no fonts from
// elsewhere), and every picture is a screenshot of the size the page gives it.
TEST(HelpPages, EveryLanguageHasAPageThatUsesOnlyLocalFiles) {
  const std::regex reference(R"re((?:src|href)\s*=\s*"([^"]*)")re");
  const std::regex anchor(R"re(id\s*=\s*"([^"]*)")re");
  const std::regex image(R"re(<img src="([^"]*)" alt="[^"]*" width="(\d+)" height="(\d+)">)re");
  for (int language = 0; language < LANGUAGES; ++language) {
    SCOPED_TRACE(language);
    const std::string dir = game_file("Help/" + std::to_string(language));
    const std::string html = page(language);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find(std::string("<html lang=\"") + CODES[language] + "\">"), std::string::npos);
    EXPECT_EQ(html.find("{{"), std::string::npos) << "a text of the template was left unfilled";
    std::set<std::string> ids;
    for (std::sregex_iterator it(html.begin(), html.end(), anchor), end; it != end; ++it) ids.insert((*it)[1]);
    for (std::sregex_iterator it(html.begin(), html.end(), reference), end; it != end; ++it) {
      const std::string target = (*it)[1];
      if (target.starts_with("#")) {
        EXPECT_TRUE(ids.count(target.substr(1))) << target;
        continue;
      }
      EXPECT_EQ(target.find(':'), std::string::npos) << target;
      EXPECT_FALSE(target.starts_with("/") || target.find("..") != std::string::npos) << target;
      EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + target)) << target;
    }
    int pictures = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), image), end; it != end; ++it, ++pictures) {
      const Png png = read_png(dir + "/" + std::string((*it)[1]));
      ASSERT_TRUE(png.ok) << (*it)[1];
      EXPECT_EQ(png.width, std::stoul((*it)[2])) << (*it)[1];
      EXPECT_EQ(png.height, std::stoul((*it)[3])) << (*it)[1];
    }
    EXPECT_GE(pictures, 12) << "the screens the page shows";
    const std::string css = read_text(dir + "/help.css");
    EXPECT_EQ(css.find("url("), std::string::npos);
    EXPECT_EQ(css.find("@import"), std::string::npos);
    EXPECT_EQ(css.find("@font-face"), std::string::npos);
  }
}

// Each page names and describes every control of the main screen, and the same controls of the other
// screens as the English page, each in its own words.
TEST(HelpPages, EveryLanguageDescribesEveryControlInItsOwnWords) {
  const std::map<std::string, std::string> english = controls(page(ENGLISH));
  for (const char* control : MAIN_SCREEN) EXPECT_TRUE(english.count(control)) << control;
  for (int language = 0; language < LANGUAGES; ++language) {
    SCOPED_TRACE(language);
    const std::map<std::string, std::string> own = controls(page(language));
    std::set<std::string> names, english_names;
    for (const auto& [name, text] : own) names.insert(name);
    for (const auto& [name, text] : english) english_names.insert(name);
    EXPECT_EQ(names, english_names);
    int translated = 0;
    for (const auto& [name, text] : own) {
      EXPECT_GT(text.size(), 20u) << name << ": " << text;
      translated += text != english.at(name);
    }
    if (language != ENGLISH) {
      EXPECT_EQ(translated, static_cast<int>(own.size())) << "texts left in English";
    }
  }
}

}  // namespace
