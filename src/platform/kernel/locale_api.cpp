// The user's interface language, from the desktop's locale.

#include <cstdlib>
#include <string_view>

#include "win32/kernel.h"

namespace {

// The locale that governs messages, as the C library would pick it.
std::string_view messages_locale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

WORD primary_language(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return LANG_ENGLISH;
  // "ll[_CC][.codeset][@modifier]": the language is the letters before any of those.
  std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  struct Known {
    std::string_view code;
    WORD language;
  };
  static constexpr Known KNOWN[] = {{"de", LANG_GERMAN},  {"en", LANG_ENGLISH}, {"es", LANG_SPANISH},
                                    {"fr", LANG_FRENCH},  {"it", LANG_ITALIAN}, {"pt", LANG_PORTUGUESE}};
  for (const Known& known : KNOWN)
    if (language == known.code) return known.language;
  return LANG_NEUTRAL;
}

}  // namespace

LANGID GetUserDefaultUILanguage() {
  const WORD language = primary_language(messages_locale());
  return MAKELANGID(language, language == LANG_NEUTRAL ? SUBLANG_NEUTRAL : SUBLANG_DEFAULT);
}
