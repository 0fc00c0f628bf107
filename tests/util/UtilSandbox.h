#pragma once
// A fixture for tests that touch files: the program folder (C:\VELMORA\) is a fresh temporary
// directory, AppPath is computed from it, and the debugger output starts empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/zr_string.h"

class UtilSandbox : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The real (POSIX) path of a file in the program folder; `relative` uses '/'.
  std::string posix(const std::string& relative) const;
  void write_file(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  void make_folder(const std::string& relative) const;
  // The program's own path of it: AppPath + `relative` (backslashes).
  static String path(const char* relative);

  static std::string debug_log();
  static void clear_debug_log();

 private:
  std::string m_root;
};
