#include "PrivatePath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace test_support {
namespace {

std::optional<std::filesystem::path> Find(const char* tool, std::string_view path) {
  while (!path.empty()) {
    const std::size_t colon = path.find(':');
    const std::filesystem::path candidate = std::filesystem::path(path.substr(0, colon)) / tool;
    if (candidate.is_absolute() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    path.remove_prefix(colon == std::string_view::npos ? path.size() : colon + 1);
  }
  return std::nullopt;
}

}  // namespace

PrivatePath::PrivatePath(std::filesystem::path folder, std::initializer_list<const char*> real)
    : m_folder(std::move(folder)) {
  if (const char* path = std::getenv("PATH")) m_saved = path;
  std::filesystem::create_directories(m_folder);
  for (const char* tool : real) {
    const std::optional<std::filesystem::path> found = Find(tool, m_saved.value_or(""));
    if (found) Link(tool, *found);
    else ADD_FAILURE() << tool << " is not installed (scripts/setup.sh installs it)";
  }
  ::setenv("PATH", m_folder.c_str(), 1);
}

PrivatePath::~PrivatePath() {
  if (m_saved) ::setenv("PATH", m_saved->c_str(), 1);
  else ::unsetenv("PATH");
  std::error_code gone;
  std::filesystem::remove_all(m_folder, gone);
}

void PrivatePath::StandIn(const std::string& name, const std::string& body) const {
  const std::filesystem::path script = m_folder / name;
  Remove(name);
  std::ofstream(script) << "#!/bin/sh\n" << body;
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

void PrivatePath::Link(const std::string& name, const std::filesystem::path& target) const {
  Remove(name);
  std::filesystem::create_symlink(target, m_folder / name);
}

void PrivatePath::Remove(const std::string& name) const {
  std::error_code absent;
  std::filesystem::remove(m_folder / name, absent);
}

}  // namespace test_support
