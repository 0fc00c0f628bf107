/*
 * Checks how Windows paths become POSIX paths: C:\VELMORA leads to the program folder, C:\WINDOWS
 * to the config folder and Z: to the POSIX root. Lookups ignore case but yield the names as they
 * stand on disk. Some tests ask the mapper directly, others go through the Win32 file calls to see
 * the same rules and error codes there.
 */
#include "KernelSandbox.h"

namespace {

class PathMapperTest : public KernelSandbox {
 protected:
  void SetUp() override {
    KernelSandbox::SetUp();
    write_posix(program() + "/Image/Photo.BMP", "photo");
    write_posix(config() + "/Velmora.ini", "[Velmora]\n");
  }
  // The sandbox root as a Z: path with backslashes.
  std::string z_path(const std::string& below) const {
    // The slash that begins the root becomes the backslash after the colon.
    std::string path = "Z:" + m_root + below;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
};

struct MappingCase {
  const char* windows;
  const char* posix_below_root;  // null: the mapping fails with `error`
  DWORD error;
};

TEST_F(PathMapperTest, MapsTheVirtualDriveWithoutRegardToCase) {
  // Relative paths, with or without "C:", start in the program folder. ".." is resolved on the
  // virtual drive, where VELMORA and WINDOWS lie side by side. A missing last part gives
  // ERROR_FILE_NOT_FOUND; a part before it that is missing or is a file gives
  // ERROR_PATH_NOT_FOUND, as do other drives, network paths and the bare root of C:.
  const MappingCase cases[] = {
      {"C:\\VELMORA\\Image\\Photo.BMP", "/program/Image/Photo.BMP", 0},
      {"c:/velmora/image/photo.bmp", "/program/Image/Photo.BMP", 0},
      {"C:\\VELMORA\\IMAGE/PHOTO.bmp", "/program/Image/Photo.BMP", 0},
      {"Image\\photo.bmp", "/program/Image/Photo.BMP", 0},
      {"C:Image\\photo.bmp", "/program/Image/Photo.BMP", 0},
      {"\\VELMORA\\Image\\Photo.bmp", "/program/Image/Photo.BMP", 0},
      {"C:\\VELMORA\\\\Image\\.\\..\\Image\\Photo.bmp", "/program/Image/Photo.BMP", 0},
      {"C:\\VELMORA\\", "/program", 0},
      {"C:\\WINDOWS\\velmora.INI", "/config/Velmora.ini", 0},
      {"C:\\VELMORA\\..\\WINDOWS\\Velmora.ini", "/config/Velmora.ini", 0},
      {"C:\\VELMORA\\Image\\Missing.bmp", nullptr, ERROR_FILE_NOT_FOUND},
      {"C:\\VELMORA\\Nowhere\\Photo.bmp", nullptr, ERROR_PATH_NOT_FOUND},
      {"C:\\VELMORA\\Image\\Photo.BMP\\x", nullptr, ERROR_PATH_NOT_FOUND},
      {"C:\\Program Files\\x", nullptr, ERROR_PATH_NOT_FOUND},
      {"C:\\", nullptr, ERROR_PATH_NOT_FOUND},
      {"D:\\VELMORA\\Image\\Photo.BMP", nullptr, ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\x", nullptr, ERROR_PATH_NOT_FOUND},
      {"", nullptr, ERROR_PATH_NOT_FOUND},
      {"C:\\VELMORA\\bad|name", nullptr, ERROR_INVALID_NAME},
      {"C:\\VELMORA\\Image\\*.bmp", nullptr, ERROR_INVALID_NAME},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.windows);
    auto mapped = plat::map_existing(c.windows);
    if (c.posix_below_root) {
      ASSERT_FALSE(mapped.failed()) << mapped.error();
      EXPECT_EQ(mapped.value().posix, m_root + c.posix_below_root);
    } else {
      ASSERT_TRUE(mapped.failed());
      EXPECT_EQ(mapped.error(), c.error);
    }
  }
}

TEST_F(PathMapperTest, ZIsThePosixRoot) {
  auto mapped = plat::map_existing(z_path("/PROGRAM/image/photo.bmp"));
  ASSERT_FALSE(mapped.failed());
  EXPECT_EQ(mapped.value().posix, program() + "/Image/Photo.BMP");
  auto root = plat::to_posix_path("Z:\\");
  ASSERT_TRUE(root);
  EXPECT_EQ(root.value(), "/");
}

TEST_F(PathMapperTest, RefusesPathsLongerThanMaxPath) {
  // The prefix is 11 characters long, so the path has exactly MAX_PATH. That it is reported as not
  // found, and not as too long, shows that it passed the length check; one character more does
  // not.
  std::string at_limit = "C:\\VELMORA\\" + std::string(MAX_PATH - 11, 'a');
  ASSERT_EQ(at_limit.size(), MAX_PATH);
  EXPECT_EQ(GetFileAttributes(at_limit.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  std::string over = at_limit + "a";
  EXPECT_EQ(CreateFile(over.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  auto result = plat::to_posix_path(over);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().code, plat::ErrorCode::InvalidArgument);
}

TEST_F(PathMapperTest, PrefersTheExactEntryThenTheFirstInByteOrder) {
  write_posix(program() + "/Data/x", "");
  write_posix(program() + "/DATA/x", "");
  write_posix(program() + "/data/x", "");
  // An exact match wins. "dAtA" matches none of the three exactly, so byte order decides: "DATA"
  // comes before "Data" because 'A' is 0x41 and 'a' is 0x61, and "data" comes last.
  EXPECT_EQ(plat::to_posix_path("Data\\x").value(), program() + "/Data/x");
  EXPECT_EQ(plat::to_posix_path("data\\x").value(), program() + "/data/x");
  EXPECT_EQ(plat::to_posix_path("dAtA\\x").value(), program() + "/DATA/x");
}

TEST_F(PathMapperTest, NewFilesKeepTheGivenCaseAndExistingOnesAreReused) {
  ASSERT_TRUE(write_file("C:\\VELMORA\\Image\\NewFile.TXT", "new"));
  EXPECT_EQ(read_posix(program() + "/Image/NewFile.TXT"), "new");
  // SetUp already made Velmora.ini, so this write must land in that file and not in a second one
  // with other capitals.
  ASSERT_TRUE(write_file("C:\\WINDOWS\\VELMORA.INI", "[Velmora]\nIdioma=2\n"));
  EXPECT_EQ(read_posix(config() + "/Velmora.ini"), "[Velmora]\nIdioma=2\n");
  EXPECT_FALSE(exists_posix(config() + "/VELMORA.INI"));
  // For writing, the file itself may be missing but its folder must exist, as the last check
  // shows.
  auto for_write = plat::to_posix_path_for_write("C:\\VELMORA\\image\\Other.bmp");
  ASSERT_TRUE(for_write);
  EXPECT_EQ(for_write.value(), program() + "/Image/Other.bmp");
  EXPECT_FALSE(plat::to_posix_path_for_write("C:\\VELMORA\\Nowhere\\Other.bmp"));
}

TEST_F(PathMapperTest, Cp1252NamesAreUtf8OnDisk) {
  // F1 is the n with tilde in code page 1252, and C3 B1 is the same letter in UTF-8. The literals
  // are split because the hex escape would otherwise take the following "a" as another digit.
  ASSERT_TRUE(write_file("C:\\VELMORA\\Espa\xF1" "a.vpf", "ole"));
  EXPECT_EQ(read_posix(program() + "/Espa\xC3\xB1" "a.vpf"), "ole");
  // D1 is the capital of F1, so ignoring case has to reach beyond ASCII.
  EXPECT_EQ(read_file("C:\\VELMORA\\ESPA\xD1" "A.VPF"), "ole");
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile("C:\\VELMORA\\*.vpf", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "Espa\xF1" "a.vpf");
  FindClose(search);
}

TEST_F(PathMapperTest, TheWindowsFolderIsCreatedWhenFirstUsed) {
  // SetUp created this folder along with Velmora.ini; it is removed so that the attribute query
  // has to bring it back.
  std::filesystem::remove_all(config());
  EXPECT_EQ(GetFileAttributes("C:\\WINDOWS"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(exists_posix(config()));
}

}  // namespace
