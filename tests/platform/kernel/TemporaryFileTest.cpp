// Temporary files of a write's own, their locks and the removal of those a killed write left, and
// read-modify-writes of the shared settings files by two processes at once.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KernelSandbox.h"
#include "kernel/RegistryStore.h"
#include "win32/registry.h"

namespace {

class TemporaryFileTest : public KernelSandbox {
 protected:
  std::set<std::string> names_in(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  // Runs `work` in `copies` child processes at once; true when every one ended with 0.
  static bool in_processes(int copies, const std::function<bool(int)>& work) {
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
      const pid_t child = ::fork();
      if (child == 0) ::_exit(work(copy) ? 0 : 1);
      children.push_back(child);
    }
    bool all = true;
    for (pid_t child : children) {
      int status = 0;
      all = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
    }
    return all;
  }
};

TEST_F(TemporaryFileTest, EachCallGetsANewEmptyFileOfItsOwnInTheFolder) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    char name[MAX_PATH] = {};
    ASSERT_NE(GetTempFileName("C:\\VELMORA", "~vz", 0, name), 0u);
    ASSERT_EQ(std::strncmp(name, "C:\\VELMORA\\~vz", 14), 0) << name;
    ASSERT_EQ(std::strlen(name), 14u + 6 + 4) << name;
    EXPECT_STREQ(name + 20, ".tmp");
    EXPECT_EQ(read_file(name), "");
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
  char name[MAX_PATH] = {};
  EXPECT_EQ(GetTempFileName("C:\\VELMORA\\missing", "~vz", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetTempFileName("C:\\VELMORA", "~vz", 7, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A temporary whose lock is free belongs to a write that died; one locked is being written and
// stays, and so do files of other shapes, whatever their names look like.
TEST_F(TemporaryFileTest, OnlyLeftoversOfDeadWritesAreRemoved) {
  const std::string dead = program() + "/~vzAb12Cd.tmp";
  const std::string live = program() + "/~vzLive01.tmp";
  const std::vector<std::string> others = {"~vzAb12C.tmp", "~vzAb12Cd.bak", "~vz-b12Cd.tmp", "xvzAb12Cd.tmp",
                                           "partida.vpf"};
  write_posix(dead, "half a game");
  write_posix(live, "a game being written");
  for (const auto& other : others) write_posix(program() + "/" + other, "the player's");
  const int writer = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  char name[MAX_PATH] = {};
  ASSERT_NE(GetTempFileName("C:\\VELMORA", "~vz", 0, name), 0u);
  EXPECT_FALSE(exists_posix(dead));
  EXPECT_TRUE(exists_posix(live));
  for (const auto& other : others) EXPECT_TRUE(exists_posix(program() + "/" + other)) << other;
  // The new temporary is locked for the program until it is renamed: another sweep leaves it.
  char second[MAX_PATH] = {};
  ASSERT_NE(GetTempFileName("C:\\VELMORA", "~vz", 0, second), 0u);
  EXPECT_EQ(read_file(name), "");
  ASSERT_TRUE(MoveFileEx(name, "C:\\VELMORA\\partida.vpf", MOVEFILE_REPLACE_EXISTING));
  ::close(writer);
  // Renamed and deleted temporaries are let go; the writer that died took its lock with it.
  ASSERT_TRUE(DeleteFile(second));
  ASSERT_NE(GetTempFileName("C:\\VELMORA", "~vz", 0, name), 0u);
  EXPECT_FALSE(exists_posix(live));
  EXPECT_TRUE(exists_posix(program() + "/partida.vpf"));
}

TEST_F(TemporaryFileTest, ASettingsWriteRemovesWhatAKilledOneLeft) {
  write_posix(config() + "/Velmora.ini.Qw3rT9.tmp", "[Velmora]\nIdi");
  write_posix(config() + "/Velmora.ini.backup", "[Velmora]\nIdioma=0\n");
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Idioma", "2", "Velmora.ini"));
  EXPECT_EQ(names_in(config()), (std::set<std::string>{"Velmora.ini", "Velmora.ini.backup"}));
}

TEST_F(TemporaryFileTest, AnExclusiveLockKeepsEveryOtherHandleOut) {
  ASSERT_TRUE(write_file("C:\\VELMORA\\Records.lck", ""));
  auto open_lock = [] {
    return CreateFile("C:\\VELMORA\\Records.lck", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, 0, nullptr);
  };
  HANDLE first = open_lock();
  HANDLE second = open_lock();
  OVERLAPPED ov{};
  ASSERT_TRUE(LockFileEx(first, LOCKFILE_EXCLUSIVE_LOCK, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &ov));
  EXPECT_FALSE(LockFileEx(second, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  EXPECT_FALSE(LockFileEx(second, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) << "a shared lock waits for it too";
  EXPECT_FALSE(LockFileEx(second, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ASSERT_TRUE(UnlockFileEx(first, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &ov));
  EXPECT_TRUE(LockFileEx(second, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov));
  CloseHandle(second);
  // Closing the handle lets its lock go.
  EXPECT_TRUE(LockFileEx(first, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov));
  CloseHandle(first);
}

// Two copies of the program changing the settings file and the registry at the same moment: every
// change of each is in the files afterwards, and nothing temporary is left.
TEST_F(TemporaryFileTest, TwoProcessesChangingTheSharedFilesLoseNothing) {
  constexpr int CHANGES = 40;
  ASSERT_TRUE(in_processes(2, [](int copy) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
      return false;
    bool all = true;
    for (int i = 0; i < CHANGES; ++i) {
      const std::string name = "copy" + std::to_string(copy) + "_" + std::to_string(i);
      all = WritePrivateProfileString("Velmora", name.c_str(), "1", "Velmora.ini") && all;
      all = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2) == ERROR_SUCCESS && all;
    }
    RegCloseKey(key);
    return all;
  }));
  plat::set_folders({program(), config() + "-elsewhere", data()});
  plat::RegistryStore::instance().key_exists("HKEY_CURRENT_USER");
  plat::set_folders({program(), config(), data()});
  for (int copy = 0; copy < 2; ++copy) {
    for (int i = 0; i < CHANGES; ++i) {
      const std::string name = "copy" + std::to_string(copy) + "_" + std::to_string(i);
      EXPECT_EQ(GetPrivateProfileInt("Velmora", name.c_str(), 0, "Velmora.ini"), 1u) << name;
      EXPECT_TRUE(plat::RegistryStore::instance().value("HKEY_CURRENT_USER\\Software\\Velmora", name)) << name;
    }
  }
  EXPECT_EQ(names_in(config()), (std::set<std::string>{"Velmora.ini", "Registry.txt"}));
}

}  // namespace
