/*
 * Checks the module and Windows folder names the program is given, and that paths built from them
 * reach the sandbox's program and config folders. The two calls treat a small buffer differently:
 * the module name is cut to fit, the folder name is not written at all.
 */
#include "KernelSandbox.h"

#include <cstring>

namespace {

using ModuleTest = KernelSandbox;

TEST_F(ModuleTest, TheModuleLivesInTheProgramFolder) {
  char name[MAX_PATH];
  // The length leaves out the terminator: 11 characters of folder with its backslash and 11 of
  // file name.
  EXPECT_EQ(GetModuleFileName(nullptr, name, MAX_PATH), 22u);
  EXPECT_STREQ(name, "C:\\VELMORA\\VELMORA.EXE");
  HMODULE self = GetModuleHandle(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandle("velmora.exe"), self);
  EXPECT_EQ(GetModuleFileName(self, name, MAX_PATH), 22u);
  EXPECT_EQ(GetModuleHandle("other.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  // The program's folder, cut after the last backslash, is where its files are.
  *(std::strrchr(name, '\\') + 1) = '\0';
  write_posix(program() + "/Velmora.rf", "archive");
  EXPECT_EQ(read_file((std::string(name) + "velmora.RF").c_str()), "archive");
}

TEST_F(ModuleTest, ATooSmallBufferGetsTheNameCut) {
  char name[8];
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(GetModuleFileName(nullptr, name, sizeof name), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(name, "C:\\VELM");  // seven characters and the terminator
}

TEST_F(ModuleTest, TheWindowsFolderHoldsThePlayersFiles) {
  char folder[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectory(folder, MAX_PATH), 10u);
  EXPECT_STREQ(folder, "C:\\WINDOWS");
  char small[10] = "untouched";
  // The ten characters of the name need eleven bytes with the terminator, so the call returns the
  // size required.
  EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11u);
  EXPECT_STREQ(small, "untouched");
  ASSERT_TRUE(write_file((std::string(folder) + "\\Velmora.bmp").c_str(), "BM"));
  EXPECT_EQ(read_posix(config() + "/Velmora.bmp"), "BM");
}

}  // namespace
