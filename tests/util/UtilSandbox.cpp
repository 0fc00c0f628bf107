/*
 * Gives each test its own temporary program folder and removes it afterwards. Tests write through
 * posix() and the code under test reads through path(), so AppPath and m_root must lead to the
 * same place.
 */
#include "UtilSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "util/app_path.h"

void UtilSandbox::SetUp() {
  // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/velmora_util_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_root = pattern;
  std::filesystem::create_directories(m_root + "/program");
  plat::set_folders(plat::Folders{m_root + "/program", m_root + "/config", m_root + "/data"});
  // Runs once the folders are set, so that AppPath is not taken from an earlier test.
  InitAppPath(nullptr);
  plat::clear_debug_output_log();
}

void UtilSandbox::TearDown() {
  // With an error code, remove_all reports failure without throwing.
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

std::string UtilSandbox::posix(const std::string& relative) const { return m_root + "/program/" + relative; }

void UtilSandbox::write_file(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(posix(relative), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << relative;
}

void UtilSandbox::make_folder(const std::string& relative) const {
  std::filesystem::create_directories(posix(relative));
}

String UtilSandbox::path(const char* relative) { return AppPath + relative; }

std::string UtilSandbox::debug_log() { return plat::debug_output_log(); }

void UtilSandbox::clear_debug_log() { plat::clear_debug_output_log(); }
