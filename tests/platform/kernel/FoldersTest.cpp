/*
 * Checks how the default folders are derived from HOME and the XDG variables, and that the program
 * folder is the one holding the running executable. The fixture saves three environment variables
 * before a test and puts them back afterwards, so a test may set or unset them freely.
 */
#include "kernel/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can unset
      // it again.
      m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : m_saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1); else ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(FoldersTest, DefaultsFollowTheXdgRules) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg/config/", 1);
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  plat::Folders folders = plat::default_folders();
  EXPECT_EQ(folders.user_config, "/xdg/config/velmora");
  EXPECT_EQ(folders.user_data, "/home/player/.local/share/velmora");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(plat::default_folders().user_config, "/home/player/.config/velmora");
}

TEST_F(FoldersTest, TheProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(plat::default_folders().program, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

}  // namespace
