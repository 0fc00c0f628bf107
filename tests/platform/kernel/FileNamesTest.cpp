/*
 * Checks the two name helpers, wildcard matching and natural ordering, without touching any files.
 */
#include "kernel/FileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(FileNamesTest, WildcardsMatchWithoutRegardToCase) {
  // A pattern must cover the whole name, so *.vpf rejects x.vpf.bak. *.* also accepts a name
  // without a dot. For abcbc the last star has to reach past the first c to the final one.
  const WildcardCase cases[] = {
      {"*.bmp", "x.BMP", true},      {"*.bmp", "x.bmpx", false},   {"*.vpf", "x.vpf.bak", false},
      {"?.bmp", "1.bmp", true},      {"?.bmp", "10.bmp", false},   {"*", "anything", true},
      {"*.*", "noext", true},        {"*.", "a.b", false},         {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},      {"a*b*c", "abcbc", true},     {"**.bmp", ".bmp", true},
      {"\xC9t\xE9", "\xE9T\xC9", true},  // É and é
      {"", "a", false},              {"Velmora.rf", "VELMORA.RF", true},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(plat::matches_wildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

TEST(FileNamesTest, NaturalOrderIsTotalAndIgnoresCase) {
  std::vector<std::string> names = {"img10", "IMG2", "img2", "img02", "Img1", "b", "A", "img", "1", "a"};
  std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
    return plat::natural_less(x, y);
  });
  // Names that are equal apart from case or leading zeros still have a fixed order: A before a,
  // and IMG2, img2, img02.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "A", "a", "b", "img", "Img1", "IMG2", "img2", "img02", "img10"}));
  // std::sort requires that no element is less than itself.
  for (const std::string& name : names) EXPECT_FALSE(plat::natural_less(name, name));
  // Both numbers exceed 64 bits, so digit runs cannot be compared by converting them to built-in
  // integers.
  EXPECT_TRUE(plat::natural_less("99999999999999999999999", "100000000000000000000000"));
}

}  // namespace
