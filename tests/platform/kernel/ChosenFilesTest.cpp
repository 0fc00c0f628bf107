// Files from the desktop's chooser whose real paths the program cannot spell: handed to it as
// stand-ins it can, and read through them by the ordinary file calls.
#include "kernel/ChosenFiles.h"

#include "KernelSandbox.h"

namespace {

class ChosenFilesTest : public KernelSandbox {
 protected:
  // The sandbox's Z: path with backslashes.
  std::string z_path(const std::string& below) const {
    std::string path = "Z:" + m_root + below;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
};

TEST_F(ChosenFilesTest, APathTheProgramCannotSpellComesAsAStandInThatReadsTheRealFile) {
  struct Case {
    const char* real;      // below the sandbox, UTF-8
    const char* stand_in;  // below the sandbox, Windows-1252
  };
  for (const Case c : {Case{"/Pictures/plain photo.png", "\\Pictures\\plain photo.png"},
                       Case{"/Pictures/caf\xc3\xa9.png", "\\Pictures\\caf\xe9.png"},
                       Case{"/Pictures/Screenshot from 2024-01-05 10:22:33.png", "\\Pictures\\Screenshot from 2024-01-05 10_22_33.png"},
                       Case{"/Pictures/a?b*c<d>e|f\"g.png", "\\Pictures\\a_b_c_d_e_f_g.png"},
                       Case{"/Pictures/back\\slash.png", "\\Pictures\\back_slash.png"},
                       Case{"/\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe/\xe5\x86\x99\xe7\x9c\x9f.png", "\\____\\__.png"},
                       Case{"/Pictures/bad \xff byte.png", "\\Pictures\\bad _ byte.png"}}) {
    write_posix(m_root + c.real, c.real);
    const std::string windows = plat::spell_chosen_file(m_root + c.real);
    EXPECT_EQ(windows, z_path("") + c.stand_in) << c.real;
    EXPECT_EQ(read_file(windows.c_str()), c.real) << c.real;
    EXPECT_NE(GetFileAttributes(windows.c_str()), INVALID_FILE_ATTRIBUTES) << c.real;
  }
}

TEST_F(ChosenFilesTest, AStandInNeverNamesAnotherFileAndOneFileKeepsItsStandIn) {
  write_posix(m_root + "/a_b.png", "other");
  write_posix(m_root + "/a:b.png", "chosen");
  write_posix(m_root + "/a_b~2.png", "another");
  const std::string windows = plat::spell_chosen_file(m_root + "/a:b.png");
  EXPECT_EQ(windows, z_path("/a_b~3.png"));
  EXPECT_EQ(read_file(windows.c_str()), "chosen");
  EXPECT_EQ(read_file(z_path("/a_b.png").c_str()), "other");
  EXPECT_EQ(plat::spell_chosen_file(m_root + "/a:b.png"), windows);
  // Gone from the disk: the stand-in is not found, as the file would not be.
  std::filesystem::remove(m_root + "/a:b.png");
  SetLastError(0);
  EXPECT_EQ(GetFileAttributes(windows.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
