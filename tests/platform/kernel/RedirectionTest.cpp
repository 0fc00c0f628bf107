#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "KernelSandbox.h"

namespace {

// An installed copy: the program folder cannot be written, so the player's data folder takes the
// program's writes and is read first.
class RedirectionTest : public KernelSandbox {
 protected:
  void SetUp() override {
    KernelSandbox::SetUp();
    write_posix(program() + "/Records.zrr", "old");
    write_posix(program() + "/folder/a.vpf", "program a");
    write_posix(program() + "/folder/b.vpf", "program b");
    // This is an override and not a change of mode, so the tests also work for root, whom mode
    // bits do not stop.
    plat::set_program_folder_read_only_for_testing(true);
  }

  // Gives "name:size" for each match, in the order of the search, or an empty list when nothing
  // matches. The size tells which folder a file came from.
  static std::vector<std::string> list(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(std::string(found.cFileName) + ":" + std::to_string(found.nFileSizeLow));
    } while (FindNextFile(search, &found));
    FindClose(search);
    return names;
  }
};

TEST_F(RedirectionTest, WritesGoToTheDataFolderAndAreReadFirst) {
  EXPECT_EQ(read_file("C:\\VELMORA\\Records.zrr"), "old");
  ASSERT_TRUE(write_file("C:\\VELMORA\\records.ZRR", "new"));
  // The call said records.ZRR, but the copy takes the spelling of the program's file.
  EXPECT_EQ(read_posix(data() + "/Records.zrr"), "new");
  EXPECT_EQ(read_posix(program() + "/Records.zrr"), "old");
  EXPECT_EQ(read_file("C:\\VELMORA\\Records.zrr"), "new");
}

TEST_F(RedirectionTest, FoldersAreMirroredWithTheProgramFolderNames) {
  // The folder exists only in the program folder so far, so the write has to create its
  // counterpart in the data folder, spelled as on disk. A folder found in neither place is not
  // created.
  ASSERT_TRUE(write_file("C:\\VELMORA\\FOLDER\\c.vpf", "data c"));
  EXPECT_EQ(read_posix(data() + "/folder/c.vpf"), "data c");
  EXPECT_EQ(CreateFile("C:\\VELMORA\\Nowhere\\x.vpf", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(exists_posix(data() + "/Nowhere"));
}

TEST_F(RedirectionTest, ListingsMergeBothFoldersWithTheDataFolderWinning) {
  ASSERT_TRUE(write_file("C:\\VELMORA\\folder\\B.VPF", "data b, longer"));
  ASSERT_TRUE(write_file("C:\\VELMORA\\folder\\c.vpf", "c"));
  // A file in both folders is listed once: b.vpf has the 14 bytes of the data folder's file, not
  // the 9 of the program's, yet keeps the program folder's spelling.
  EXPECT_EQ(list("C:\\VELMORA\\folder\\*.vpf"),
            (std::vector<std::string>{"a.vpf:9", "b.vpf:14", "c.vpf:1"}));
}

TEST_F(RedirectionTest, UpdatingAProgramFileCopiesItFirst) {
  HANDLE file = CreateFile("C:\\VELMORA\\Records.zrr", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "N", 1, &written, nullptr));
  CloseHandle(file);
  // One byte written at the start of "old" gives "Nld", so the contents were copied before the
  // write.
  EXPECT_EQ(read_posix(data() + "/Records.zrr"), "Nld");
  EXPECT_EQ(read_posix(program() + "/Records.zrr"), "old");
}

TEST_F(RedirectionTest, InstalledPermissionsDoNotMakeTheCopyReadOnly) {
  ::chmod((program() + "/Records.zrr").c_str(), 0444);
  // OPEN_ALWAYS keeps existing contents, so the copy must hold "old". It must not inherit mode
  // 0444 from the program's file, or the player could not write to it.
  HANDLE file = CreateFile("C:\\VELMORA\\Records.zrr", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(read_posix(data() + "/Records.zrr"), "old");
  EXPECT_EQ(GetFileAttributes("C:\\VELMORA\\Records.zrr"), FILE_ATTRIBUTE_NORMAL);
  // FALSE allows an existing target to be replaced; the replacement goes to the data folder.
  EXPECT_TRUE(CopyFile("C:\\VELMORA\\folder\\a.vpf", "C:\\VELMORA\\folder\\b.vpf", FALSE));
  EXPECT_EQ(read_posix(data() + "/folder/b.vpf"), "program a");
  EXPECT_EQ(read_posix(program() + "/folder/b.vpf"), "program b");
}

TEST_F(RedirectionTest, NewFoldersAreMadeInTheDataFolder) {
  EXPECT_TRUE(CreateDirectory("C:\\VELMORA\\saves", nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(data() + "/saves"));
  EXPECT_FALSE(exists_posix(program() + "/saves"));
  // The folder exists only on the program side and in other capitals, and still counts as
  // existing.
  EXPECT_FALSE(CreateDirectory("C:\\VELMORA\\Folder", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST_F(RedirectionTest, ProgramFolderFilesCannotBeDeleted) {
  // Nothing in the data folder could hide the program's file, so the call is refused. Once the
  // player has a copy, the same call succeeds and deletes that copy.
  EXPECT_FALSE(DeleteFile("C:\\VELMORA\\folder\\a.vpf"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(exists_posix(program() + "/folder/a.vpf"));
  ASSERT_TRUE(write_file("C:\\VELMORA\\folder\\a.vpf", "mine"));
  EXPECT_TRUE(DeleteFile("C:\\VELMORA\\folder\\a.vpf"));
  EXPECT_FALSE(exists_posix(data() + "/folder/a.vpf"));
}

TEST_F(RedirectionTest, AWritableProgramFolderIsUsedDirectly) {
  plat::set_program_folder_read_only_for_testing(false);
  ASSERT_TRUE(write_file("C:\\VELMORA\\Records.zrr", "new"));
  EXPECT_EQ(read_posix(program() + "/Records.zrr"), "new");
  // The data folder is not even created when it is not needed.
  EXPECT_FALSE(exists_posix(data()));
}

// `check` in a child process of its own, whose exit status it is (-1 when it did not exit).
int in_child(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(check());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

constexpr uid_t NOBODY = 65534;
// A child's exit status.
enum Answer { AS_EXPECTED, WRONG_AT_0755, WRONG_AT_0555, NO_ORDINARY_USER, NO_READ_ONLY_MOUNT };
constexpr const char* ANSWERS = "0 as expected, 1 wrong at 0755, 2 wrong at 0555, 3 no ordinary user";

TEST_F(RedirectionTest, WritabilityIsTheFolderPermission) {
  plat::set_program_folder_read_only_for_testing(false);
  EXPECT_TRUE(plat::program_folder_writable());
  // Root writes through any permission, so the folder's mode alone decides nothing for it.
  ::chmod(program().c_str(), 0555);
  EXPECT_EQ(plat::program_folder_writable(), ::geteuid() == 0);
  ::chmod(program().c_str(), 0755);

  // The player is an ordinary user: as root, the check runs as one, who owns the folder.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chmod((program() + "/..").c_str(), 0711), 0);
    ASSERT_EQ(::chown(program().c_str(), NOBODY, NOBODY), 0);
  }
  EXPECT_EQ(in_child([&] {
              if (root && (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
                return NO_ORDINARY_USER;
              if (!plat::program_folder_writable()) return WRONG_AT_0755;
              ::chmod(program().c_str(), 0555);
              const bool writable = plat::program_folder_writable();
              ::chmod(program().c_str(), 0755);
              return writable ? WRONG_AT_0555 : AS_EXPECTED;
            }),
            AS_EXPECTED)
      << ANSWERS;
  if (!root) return;

  // What root does meet: an installed copy on a read-only file system, here the folder mounted
  // read-only over itself in a mount namespace of the child's own.
  const int mounted = in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(program().c_str(), program().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, program().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      return NO_READ_ONLY_MOUNT;
    return plat::program_folder_writable() ? WRONG_AT_0755 : AS_EXPECTED;
  });
  if (mounted == NO_READ_ONLY_MOUNT) GTEST_SKIP() << "no mount namespace for the read-only case (CAP_SYS_ADMIN)";
  EXPECT_EQ(mounted, AS_EXPECTED) << "a read-only mount counts as writable";
}

TEST_F(RedirectionTest, ARenameOverAProgramFileLandsInTheDataFolder) {
  // This is saving by way of a temporary file: it is written to the data folder and then renamed
  // over a name that exists only in the program folder.
  ASSERT_TRUE(write_file("C:\\VELMORA\\folder\\a.vpf.tmp", "saved a"));
  EXPECT_TRUE(MoveFileEx("C:\\VELMORA\\folder\\a.vpf.tmp", "C:\\VELMORA\\folder\\a.vpf", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(read_posix(data() + "/folder/a.vpf"), "saved a");
  EXPECT_EQ(read_posix(program() + "/folder/a.vpf"), "program a");
  EXPECT_FALSE(exists_posix(data() + "/folder/a.vpf.tmp"));
  EXPECT_EQ(read_file("C:\\VELMORA\\folder\\a.vpf"), "saved a");
  // Moving b.vpf would take it out of the program folder, so it is refused just as deleting it
  // would be.
  EXPECT_FALSE(MoveFileEx("C:\\VELMORA\\folder\\b.vpf", "C:\\VELMORA\\folder\\c.vpf", 0));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
