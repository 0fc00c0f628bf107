/*
 * Base fixture for tests that reach the file system through Windows paths. SetUp makes a unique
 * temporary root, points the platform's folders into it and switches the read-only override off;
 * TearDown switches it off again and deletes the tree. Tests act through the Win32 helpers and
 * look at the disk through the posix ones, or the other way round, so that one side checks the
 * other. A derived SetUp has to call this one before it uses any of the folders.
 */
#pragma once
// A fresh virtual drive per test: program, config and data folders below a temporary directory,
// the program folder writable unless a test says otherwise.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel/Folders.h"
#include "kernel/PathMapper.h"
#include "win32/kernel.h"

class KernelSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-kernel-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the root is taken from the string
    // afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_root = tmpl;
    // The config and data folders are left absent, so a test can see whether the code creates
    // them.
    std::filesystem::create_directories(m_root + "/program");
    plat::set_folders({m_root + "/program", m_root + "/config", m_root + "/data"});
    plat::set_program_folder_read_only_for_testing(false);
  }
  void TearDown() override {
    plat::set_program_folder_read_only_for_testing(false);
    std::error_code ignored;
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_root, ignored);
  }

  std::string program() const { return m_root + "/program"; }
  std::string config() const { return m_root + "/config"; }
  std::string data() const { return m_root + "/data"; }

  static void write_posix(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string read_posix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool exists_posix(const std::string& path) { return std::filesystem::exists(path); }

  // Through the Win32 calls, as the program does.
  static bool write_file(const char* name, const std::string& contents) {
    HANDLE file = CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    // CloseHandle comes first in the condition so that the handle is closed even when the write
    // failed; a short write counts as failure too.
    return CloseHandle(file) && ok && written == contents.size();
  }
  static std::string read_file(const char* name) {
    HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    // At most 4096 bytes are read, so a longer file comes back cut.
    std::string contents(4096, '\0');
    DWORD read = 0;
    ReadFile(file, contents.data(), static_cast<DWORD>(contents.size()), &read, nullptr);
    CloseHandle(file);
    contents.resize(read);
    return contents;
  }

  std::string m_root;
};
