/*
 * Checks conversion between CP1252 and UTF-8 in both directions, including input that is dropped,
 * and case-insensitive comparison of CP1252 text.
 */
#include "kernel/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252Test, EveryByteSurvivesARoundTrip) {
  std::string all;
  // The range includes the five bytes CP1252 leaves undefined, such as 0x81, and these must
  // survive too.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(plat::utf8_to_cp1252(plat::cp1252_to_utf8(all)), all);
}

TEST(Cp1252Test, ConvertsTheWindowsLetters) {
  // The literals are split because a hex escape would otherwise swallow a following letter such as
  // 'a'.
  EXPECT_EQ(plat::cp1252_to_utf8("Espa\xF1" "a \x80 \x8A"), "Espa\xC3\xB1" "a \xE2\x82\xAC \xC5\xA0");
  EXPECT_EQ(plat::utf8_to_cp1252("\xE2\x80\x9C" "ok\xE2\x80\x9D"), "\x93" "ok\x94");
}

TEST(Cp1252Test, DropsWhatHasNoWindowsForm) {
  EXPECT_EQ(plat::utf8_to_cp1252("a\xE6\x97\xA5" "b"), "ab");    // CJK
  EXPECT_EQ(plat::utf8_to_cp1252("a\xF0\x9F\x98\x80" "b"), "ab");  // emoji
  EXPECT_EQ(plat::utf8_to_cp1252("a\xC0\xAF" "b"), "ab");          // overlong '/'
  EXPECT_EQ(plat::utf8_to_cp1252("a\xC3"), "a");                   // cut short
  EXPECT_EQ(plat::utf8_to_cp1252("\xFF" "a\x80"), "a");             // stray bytes
}

TEST(Cp1252Test, FoldsCaseOfWindowsLetters) {
  // 0x9F and 0xFF are a case pair that does not follow the 0x20 distance of 0xC9 and 0xE9.
  EXPECT_TRUE(plat::cp1252_equal_ignoring_case("\xC9T\xC9 \x8A\x9F", "\xE9t\xE9 \x9A\xFF"));
  EXPECT_FALSE(plat::cp1252_equal_ignoring_case("\xD7", "\xF7"));  // × and ÷ are not letters
  EXPECT_FALSE(plat::cp1252_equal_ignoring_case("ab", "abc"));
}

}  // namespace
