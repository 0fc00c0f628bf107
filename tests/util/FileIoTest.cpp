// Files written whole: a replace, a new file that must not replace one another writer made, and no
// temporary or descriptor left behind however many writes there are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UtilSandbox.h"
#include "util/file_io.h"

namespace {

class FileIoTest : public UtilSandbox {
 protected:
  std::string read(const std::string& relative) const {
    std::ifstream in(posix(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::size_t entries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(posix(""))) ++n;
    return n;
  }
  static std::size_t open_descriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
  }
};

TEST_F(FileIoTest, AWholeFileReplacesTheOldOneAndANewFileNeverDoes) {
  ASSERT_TRUE(WriteWholeFile(path("a.vpf"), "first", 5));
  ASSERT_TRUE(WriteWholeFile(path("a.vpf"), "second", 6));
  EXPECT_EQ(read("a.vpf"), "second");
  ASSERT_TRUE(WriteNewFile(path("b.bmp"), "mine", 4));
  EXPECT_EQ(read("b.bmp"), "mine");
  // Another copy of the game took the name first: its file stays as it wrote it.
  EXPECT_FALSE(WriteNewFile(path("b.bmp"), "other", 5));
  EXPECT_EQ(read("b.bmp"), "mine");
  EXPECT_EQ(entries(), 2u) << "a temporary file was left behind";
}

TEST_F(FileIoTest, EveryWriteLetsGoOfItsTemporary) {
  ASSERT_TRUE(WriteWholeFile(path("a.vpf"), "x", 1));
  const std::size_t before = open_descriptors();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(WriteWholeFile(path("a.vpf"), "game", 4));
    EXPECT_FALSE(WriteNewFile(path("a.vpf"), "game", 4));
  }
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_FALSE(WriteWholeFile(path("missing\\a.vpf"), "x", 1));
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
