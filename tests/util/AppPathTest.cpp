/*
 * Checks how CutToFolder trims a module path to its folder, and what InitAppPath leaves in the
 * global AppPath.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/app_path.h"

namespace {

struct CutCase {
  const char* module_path;
  const char* folder;
};

class AppPathCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(AppPathCutTest, CutsAfterTheLastBackslash) {
  const CutCase& c = GetParam();
  String path(260);
  std::strcpy(path.ptr(), c.module_path);
  CutToFolder(path, static_cast<int>(std::strlen(c.module_path)));
  EXPECT_STREQ(path.ptr(), c.folder);
  // Len counts the terminator: "C:\VELMORA\" has 11 characters and gives 12.
  EXPECT_EQ(path.Len(), static_cast<int>(std::strlen(c.folder)) + 1);
  EXPECT_TRUE(path.VerifBuffer());
}

// A path with no backslash, or with its only one at the very start, stays whole; one that already
// ends in a backslash is also unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, AppPathCutTest,
                         ::testing::Values(CutCase{"C:\\Games\\Puzzle\\P.exe", "C:\\Games\\Puzzle\\"},
                                           CutCase{"C:\\VELMORA\\VELMORA.EXE", "C:\\VELMORA\\"},
                                           CutCase{"VELMORA.EXE", "VELMORA.EXE"},
                                           CutCase{"\\VELMORA.EXE", "\\VELMORA.EXE"},
                                           CutCase{"C:\\", "C:\\"}));

TEST(AppPathTest, GamesPuzzleFolderHasSize17) {
  String path(260);
  std::strcpy(path.ptr(), "C:\\Games\\Puzzle\\P.exe");
  // The path has 21 characters; the cut keeps 16, and the terminator makes 17.
  CutToFolder(path, 21);
  EXPECT_EQ(path.Len(), 17);
}

TEST(AppPathTest, AnswerFillingTheWholeBufferStaysInsideIt) {
  String path(260);
  // The text fills the buffer with no terminator, so only the length argument bounds the search.
  // The backslash at index 100 leaves 101 characters plus the terminator.
  std::memset(path.ptr(), 'a', 260);
  path[100] = '\\';
  CutToFolder(path, 260);
  EXPECT_EQ(path.Len(), 102);
  EXPECT_EQ(std::string(path.ptr()), std::string(100, 'a') + "\\");
}

TEST(AppPathTest, IsTheProgramFolderOfTheVirtualDrive) {
  InitAppPath(nullptr);
  EXPECT_STREQ(AppPath.ptr(), "C:\\VELMORA\\");
  EXPECT_EQ(AppPath.Len(), 12);
  EXPECT_STREQ((AppPath + "Velmora.rf").ptr(), "C:\\VELMORA\\Velmora.rf");
}

}  // namespace
