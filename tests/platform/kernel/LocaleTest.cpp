/*
 * Checks that the user's interface language follows the POSIX locale variables: LC_ALL first, then
 * LC_MESSAGES, then LANG, passing over unset and empty ones. A single table-driven test sets the
 * three variables for a row and asks for the language straight away, so the answer must come from
 * the current environment and not from an earlier call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "win32/kernel.h"

namespace {

// Keeps the process's locale variables and puts them back afterwards.
class LocaleTest : public ::testing::Test {
 protected:
  static constexpr const char* VARIABLES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(VARIABLES[i]);
      // The value is copied, because the memory getenv points to may change with a later setenv.
      m_saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) set(VARIABLES[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
  }
  // Null unsets the variable while "" sets it to an empty value; the table needs both states.
  static void set(const char* variable, const char* value) {
    if (value) ::setenv(variable, value, 1);
    else ::unsetenv(variable);
  }

 private:
  std::optional<std::string> m_saved[3];
};

struct LocaleCase {
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  LANGID expected;
};

TEST_F(LocaleTest, TheLanguageOfTheLocaleThatGovernsMessages) {
  const LANGID SPANISH = MAKELANGID(LANG_SPANISH, SUBLANG_DEFAULT);
  const LANGID ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
  const LANGID FRENCH = MAKELANGID(LANG_FRENCH, SUBLANG_DEFAULT);
  // A language outside the known ones gives neutral, whereas C, POSIX or no locale at all gives
  // English.
  const LANGID NEUTRAL = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
  const LocaleCase cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", FRENCH},
      {nullptr, nullptr, "es", SPANISH},
      {nullptr, nullptr, "pt_BR.UTF-8", MAKELANGID(LANG_PORTUGUESE, SUBLANG_DEFAULT)},
      {nullptr, nullptr, "it_IT@euro", MAKELANGID(LANG_ITALIAN, SUBLANG_DEFAULT)},
      {nullptr, nullptr, "de_AT.ISO-8859-1", MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT)},
      {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", SPANISH},  // LC_MESSAGES before LANG
      {"fr_CA.UTF-8", "es_ES.UTF-8", "de_DE", FRENCH},   // LC_ALL before both
      {"", "", "es_MX", SPANISH},                        // empty values do not count
      {nullptr, nullptr, "C", ENGLISH},
      {nullptr, nullptr, "C.UTF-8", ENGLISH},
      {nullptr, nullptr, "POSIX", ENGLISH},
      {nullptr, nullptr, nullptr, ENGLISH},
      {nullptr, nullptr, "ja_JP.UTF-8", NEUTRAL},
      {nullptr, nullptr, "esperanto", NEUTRAL},  // "es" only as the whole language code
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "-") << " / " << (c.lc_messages ? c.lc_messages : "-")
                                    << " / " << (c.lang ? c.lang : "-"));
    set("LC_ALL", c.lc_all);
    set("LC_MESSAGES", c.lc_messages);
    set("LANG", c.lang);
    EXPECT_EQ(GetUserDefaultUILanguage(), c.expected);
  }
  // MAKELANGID puts the sublanguage above the ten bits of the primary language: French, 0x0C, with
  // sublanguage 1 is 0x040C, from which PRIMARYLANGID must give 0x0C back.
  EXPECT_EQ(PRIMARYLANGID(FRENCH), LANG_FRENCH);
}

}  // namespace
