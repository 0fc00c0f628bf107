#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PrivatePath.h"
#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "shell/ShellOpen.h"
#include "win32/kernel.h"
#include "win32/shell.h"

namespace fs = std::filesystem;

namespace {

// The folder settings are global to the process, so TearDown must put the defaults back. The tests
// count requests from zero and so rely on install() giving an empty list.
class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("velmora-shell-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "game" / "Help" / "1");
    fs::create_directories(m_root / "config");
    fs::create_directories(m_root / "data");
    plat::set_folders({(m_root / "game").string(), (m_root / "config").string(), (m_root / "data").string()});
    std::ofstream(m_root / "game" / "Help" / "1" / "Index.htm") << "<html></html>";
    m_hb = &plat::HeadlessBackend::install();
  }
  void TearDown() override {
    plat::set_folders(plat::default_folders());
    fs::remove_all(m_root);
  }

  static SHELLEXECUTEINFO open(const char* file, const char* verb = "open") {
    SHELLEXECUTEINFO info{};
    // The call checks this size and refuses a wrong one, so it must be set; the braces above zero
    // the other fields.
    info.cbSize = sizeof info;
    info.lpVerb = verb;
    info.lpFile = file;
    return info;
  }

  fs::path m_root;
  plat::HeadlessBackend* m_hb = nullptr;
};

TEST_F(ShellExecuteTest, DocumentsGoToTheDesktopOpenerAsOneArgument) {
  // The letter case differs from the disk on purpose: "help" and "INDEX.HTM" must come out as
  // "Help" and "Index.htm", since the host's file names are case-sensitive.
  SHELLEXECUTEINFO info = open("C:\\VELMORA\\help\\1\\INDEX.HTM");
  ASSERT_TRUE(ShellExecuteEx(&info));
  // By the Windows convention, an hInstApp above 32 means success and a value up to 32 is an error
  // code.
  EXPECT_GT(reinterpret_cast<ULONG_PTR>(info.hInstApp), 32u);
  ASSERT_EQ(m_hb->shell_requests().size(), 1u);
  const auto& argv = m_hb->shell_requests()[0];
  ASSERT_EQ(argv.size(), 2u);
  EXPECT_EQ(argv[0], "xdg-open");
  EXPECT_EQ(argv[1], (m_root / "game" / "Help" / "1" / "Index.htm").string());
}

TEST_F(ShellExecuteTest, ProgramsOfTheRunFolderAreStartedThemselves) {
  fs::path program = m_root / "game" / "about.exe";
  std::ofstream(program) << "#!/bin/sh\n";
  // Gives the script its execute permission, which a newly written file lacks.
  fs::permissions(program, fs::perms::owner_all);
  SHELLEXECUTEINFO info = open("C:\\VELMORA\\about.exe");
  ASSERT_TRUE(ShellExecuteEx(&info));
  ASSERT_EQ(m_hb->shell_requests().size(), 1u);
  // The program's own path is the whole command, with no opener in front.
  EXPECT_EQ(m_hb->shell_requests()[0], std::vector<std::string>{program.string()});
}

TEST_F(ShellExecuteTest, AddressesPassAsTheyAreAndShellCharactersStayText) {
  // The semicolon and the spaces would split this in a shell; here the address must stay one
  // argument.
  SHELLEXECUTEINFO web = open("https://example.invalid/a?b=1;rm -rf x");
  ASSERT_TRUE(ShellExecuteEx(&web));
  ASSERT_EQ(m_hb->shell_requests().size(), 1u);
  EXPECT_EQ(m_hb->shell_requests()[0],
            (std::vector<std::string>{"xdg-open", "https://example.invalid/a?b=1;rm -rf x"}));
}

TEST_F(ShellExecuteTest, FailuresAreReportedAndStartNothing) {
  struct Case {
    const char* file;
    const char* verb;
  } cases[] = {
      {"C:\\VELMORA\\Help\\9\\Index.htm", "open"},  // no such page
      {"C:\\VELMORA\\Help\\1\\Index.htm", "print"}, // a verb the shell does not offer here
      {"", "open"},
  };
  for (const Case& c : cases) {
    SHELLEXECUTEINFO info = open(c.file, c.verb);
    EXPECT_FALSE(ShellExecuteEx(&info)) << c.file << " " << c.verb;
    EXPECT_LE(reinterpret_cast<ULONG_PTR>(info.hInstApp), 32u);
  }
  SHELLEXECUTEINFO wrong_size = open("C:\\VELMORA\\Help\\1\\Index.htm");
  wrong_size.cbSize = 3;
  EXPECT_FALSE(ShellExecuteEx(&wrong_size));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(ShellExecuteEx(nullptr));
  // Covers the five failed calls above together: none may leave a request behind.
  EXPECT_TRUE(m_hb->shell_requests().empty());
}

TEST(SpawnDetached, StartsTheCommandWithItsArgumentsUntouchedAndReportsAMissingOne) {
  fs::path marker = fs::temp_directory_path() / ("velmora-spawn-" + std::to_string(::getpid()));
  fs::remove(marker);
  // The argument is a file name with shell characters: it must arrive as one argument.
  std::string name = marker.string() + " ;$(x)";
  const test_support::PrivatePath path(marker.string() + ".bin", {"touch"});
  ASSERT_FALSE(plat::spawn_detached({"touch", name}).is_error());
  for (int i = 0; i < 200 && !fs::exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(name));
  fs::remove(name);
  EXPECT_TRUE(plat::spawn_detached({"velmora-no-such-command"}).is_error());
}

}  // namespace

TEST(SpecialFolders, AreTheDriveFoldersOfThePlayer) {
  char path[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
  EXPECT_STREQ(path, "C:\\APPDATA");
  EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_WINDOWS, nullptr, 0, path), S_OK);
  EXPECT_STREQ(path, "C:\\WINDOWS");
  // An unknown folder id is an error, not a default path.
  EXPECT_EQ(SHGetFolderPath(nullptr, 0x7fff, nullptr, 0, path), E_INVALIDARG);
}
