/*
 * Checks the name list of FileManager on files created in the sandbox's Image folder. AddFiles
 * runs a wildcard search that replaces the list, and GetFileName copies one name out by index and
 * returns a length. The tests pin down the order, the truncation and what remains after a failed
 * search.
 */
#include <gtest/gtest.h>

#include <string>

#include "UtilSandbox.h"
#include "util/file_manager.h"

namespace {

class FileManagerTest : public UtilSandbox {
 protected:
  void add(const std::string& name) { write_file("Image/" + name, {1, 2, 3}); }
  void SetUp() override {
    // The sandbox has to exist before a folder can be made in it.
    UtilSandbox::SetUp();
    make_folder("Image");
  }
  static std::string name(const FileManager& list, int index, bool sin_extension, int size = 260) {
    // The starting text shows whether a refused call really wrote an empty string.
    char buffer[260] = "untouched";
    list.GetFileName(index, sin_extension, buffer, size);
    return buffer;
  }
};

TEST_F(FileManagerTest, RecordLengthsAndExtensionCut) {
  add("a.bmp");
  add("bb.bmp");
  add("c.d.bmp");
  FileManager list;
  ASSERT_TRUE(list.AddFiles(path("Image\\*.bmp")));
  ASSERT_EQ(list.GetNumFiles(), 3);
  char buffer[260];
  // The result is the name's length plus 2: "a.bmp" has 5 characters and gives 7.
  EXPECT_EQ(list.GetFileName(0, false, buffer, 260), 7);
  EXPECT_STREQ(buffer, "a.bmp");
  EXPECT_EQ(list.GetFileName(1, false, buffer, 260), 8);
  EXPECT_STREQ(buffer, "bb.bmp");
  EXPECT_EQ(list.GetFileName(2, false, buffer, 260), 9);
  EXPECT_STREQ(buffer, "c.d.bmp");
  // The extension is cut at the first dot, so "c.d.bmp" becomes "c".
  EXPECT_EQ(name(list, 2, true), "c");
  EXPECT_EQ(name(list, 1, true), "bb");
  // A size of 4 leaves room for three characters and the terminator, yet the call still returns
  // the full 9.
  EXPECT_EQ(name(list, 2, false, 4), "c.d");
  EXPECT_EQ(list.GetFileName(2, false, buffer, 4), 9);
}

TEST_F(FileManagerTest, RefusedRequestsGiveAnEmptyTextAndZero) {
  add("a.bmp");
  FileManager list;
  ASSERT_TRUE(list.AddFiles(path("Image\\*.bmp")));
  char buffer[8] = "x";
  EXPECT_EQ(list.GetFileName(1, false, buffer, 8), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(list.GetFileName(-1, false, buffer, 8), 0);
  buffer[0] = 'x';
  // A one-byte buffer is refused with 0, but its terminator is still written.
  EXPECT_EQ(list.GetFileName(0, false, buffer, 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(list.GetFileName(0, false, nullptr, 8), 0);
}

TEST_F(FileManagerTest, NoMatchIsFalseWithAnEmptyList) {
  FileManager list;
  EXPECT_FALSE(list.AddFiles(path("Image\\*.vpf")));
  EXPECT_EQ(list.GetNumFiles(), 0);
  EXPECT_EQ(name(list, 0, false), "");
  EXPECT_EQ(list.GetFileName(0, false, nullptr, 0), 0);
}

TEST_F(FileManagerTest, ASecondSearchReplacesTheNames) {
  add("a.bmp");
  add("b.bmp");
  write_file("Image/game.vpf", {0});
  FileManager list;
  ASSERT_TRUE(list.AddFiles(path("Image\\*.bmp")));
  ASSERT_TRUE(list.AddFiles(path("Image\\*.vpf")));
  EXPECT_EQ(list.GetNumFiles(), 1);
  EXPECT_EQ(name(list, 0, false), "game.vpf");
  EXPECT_EQ(name(list, 1, false), "");
  // A search without matches also discards the names of the search before it.
  EXPECT_FALSE(list.AddFiles(path("Image\\*.none")));
  EXPECT_EQ(name(list, 0, false), "");
}

TEST_F(FileManagerTest, BlockGrowsForManyNames) {
  for (int i = 1; i <= 40; ++i) add(std::to_string(i) + ".bmp");
  FileManager list;
  ASSERT_TRUE(list.AddFiles(path("Image\\*.bmp")));
  ASSERT_EQ(list.GetNumFiles(), 40);
  // Natural order from the directory search.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(name(list, i, true), std::to_string(i + 1)) << i;
}

TEST_F(FileManagerTest, LongNamesAreHeldUpTo253Characters) {
  const std::string longest = std::string(249, 'p') + ".bmp";  // 253 characters
  add("a.bmp");
  add(longest);
  add("z.bmp");
  FileManager list;
  ASSERT_TRUE(list.AddFiles(path("Image\\*.bmp")));
  ASSERT_EQ(list.GetNumFiles(), 3);
  char buffer[260];
  // 253 characters plus 2 give 255; one more character is the case that fails in the next test.
  EXPECT_EQ(list.GetFileName(1, false, buffer, 260), 255);
  EXPECT_EQ(std::string(buffer), longest);
  EXPECT_EQ(name(list, 2, false), "z.bmp");
}

TEST_F(FileManagerTest, ALongerNameEndsTheSearchAsAFailure) {
  add("a.bmp");
  add(std::string(250, 'q') + ".bmp");  // 254 characters
  FileManager list;
  EXPECT_FALSE(list.AddFiles(path("Image\\*.bmp")));
  // The name read before the failure is still counted, but it can no longer be fetched.
  EXPECT_EQ(list.GetNumFiles(), 1);
  EXPECT_EQ(name(list, 0, false), "");
}

}  // namespace
