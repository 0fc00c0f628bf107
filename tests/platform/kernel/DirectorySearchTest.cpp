/*
 * Searches a folder of sample files through FindFirstFile, FindNextFile and FindClose, and checks
 * order, matching, reported data and error codes. The fixture fills the Image folder before each
 * test, and names() runs a complete search and returns what it found in the order delivered.
 */
#include <vector>

#include "KernelSandbox.h"

namespace {

class DirectorySearchTest : public KernelSandbox {
 protected:
  void SetUp() override {
    KernelSandbox::SetUp();
    for (const char* name : {"10.bmp", "2.bmp", "1.bmp", "B.bmp", "a.bmp", "01.bmp", "x.BMP", "c.txt"})
      write_posix(program() + "/Image/" + name, name);
    std::filesystem::create_directories(program() + "/Image/sub.bmp");
  }

  // A search that cannot start gives an empty list. The last error is read before FindClose, which
  // could overwrite the reason the loop ended.
  static std::vector<std::string> names(const char* pattern) {
    std::vector<std::string> found_names;
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return found_names;
    do {
      found_names.emplace_back(found.cFileName);
    } while (FindNextFile(search, &found));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return found_names;
  }
};

using Names = std::vector<std::string>;

TEST_F(DirectorySearchTest, ListsMatchesInNaturalOrderWithoutRegardToCase) {
  // Digit runs sort by value, so 2 comes before 10; equal values put the shorter spelling first,
  // so 1 precedes 01. Letters sort without regard to case, which places a before B.
  EXPECT_EQ(names("C:\\VELMORA\\Image\\*.bmp"),
            (Names{"1.bmp", "01.bmp", "2.bmp", "10.bmp", "a.bmp", "B.bmp", "sub.bmp", "x.BMP"}));
  // A question mark stands for one character here, which rules out 10.bmp, 01.bmp and sub.bmp.
  EXPECT_EQ(names("image/?.BMP"), (Names{"1.bmp", "2.bmp", "a.bmp", "B.bmp", "x.BMP"}));
  EXPECT_EQ(names("C:\\VELMORA\\IMAGE\\c.TXT"), (Names{"c.txt"}));
}

TEST_F(DirectorySearchTest, DotsAppearWhereWindowsListsThem) {
  Names all = names("C:\\VELMORA\\Image\\*");
  // Eight files, the folder sub.bmp and the two dot entries.
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(all[0], ".");
  EXPECT_EQ(all[1], "..");
  EXPECT_EQ(names("C:\\VELMORA\\Image\\*.*").size(), 11u);
  // The path reduces to the root of the drive, and a root lists no dot entries.
  Names root = names("Z:\\tmp\\..\\*");
  ASSERT_FALSE(root.empty());
  for (const std::string& name : root) EXPECT_TRUE(name != "." && name != "..") << name;
}

TEST_F(DirectorySearchTest, ReportsKindAndSize) {
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile("C:\\VELMORA\\Image\\sub*", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(FindNextFile(search, &found));
  // This ends the search, so the FindClose after it meets a stale handle and must fail.
  EXPECT_TRUE(CloseHandle(search));  // a search handle closes like any other
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  search = FindFirstFile("C:\\VELMORA\\Image\\10.bmp", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(found.nFileSizeLow, 6u);
  EXPECT_EQ(found.nFileSizeHigh, 0u);
  // The high half of a file time is nonzero for any present-day date, so this shows that the time
  // was filled in.
  EXPECT_NE(found.ftLastWriteTime.dwHighDateTime, 0u);
  FindClose(search);
}

TEST_F(DirectorySearchTest, FailuresSayWhatIsMissing) {
  WIN32_FIND_DATA found{};
  EXPECT_EQ(FindFirstFile("C:\\VELMORA\\Image\\*.vpf", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Here the folder itself is missing, which gives a different error from a pattern that matches
  // nothing in a folder that exists.
  EXPECT_EQ(FindFirstFile("C:\\VELMORA\\folder\\*.vpf", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirstFile("C:\\VELMORA\\Image\\", &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(DirectorySearchTest, NamesWithoutACp1252SpellingAreLeftOut) {
  write_posix(program() + "/Image/\xE6\x97\xA5.bmp", "");        // a CJK name
  write_posix(program() + "/Image/caf\xC3\xA9.bmp", "");          // café
  Names found = names("C:\\VELMORA\\Image\\c*.bmp");
  EXPECT_EQ(found, (Names{"caf\xE9.bmp"}));
  // The nine are the eight matches from the fixture and the accented name; the CJK name is skipped
  // without ending the search.
  EXPECT_EQ(names("C:\\VELMORA\\Image\\*.bmp").size(), 9u);
}

}  // namespace
