#pragma once
// A PATH of a test's own: one folder holding the test's stand-ins and links to the few real tools
// it means to run, named one by one, and nothing else. Whatever else the machine has installed (a
// file chooser, the desktop's settings tools, a browser opener) is then out of the program's reach,
// so the test passes the same on a bare build machine and on a player's desktop. When the object
// goes, the variable is put back and the folder removed.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace test_support {

class PrivatePath {
 public:
  // Creates `folder` and makes it the whole PATH, with the tools `real` found on the PATH as it was
  // linked in; a tool that cannot be found fails the test.
  PrivatePath(std::filesystem::path folder, std::initializer_list<const char*> real);
  ~PrivatePath();
  PrivatePath(const PrivatePath&) = delete;
  PrivatePath& operator=(const PrivatePath&) = delete;

  // A stand-in `name`: a shell script running `body`.
  void StandIn(const std::string& name, const std::string& body) const;
  // A stand-in `name` that is the program `target`.
  void Link(const std::string& name, const std::filesystem::path& target) const;
  void Remove(const std::string& name) const;
  const std::filesystem::path& folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
  std::optional<std::string> m_saved;
};

}  // namespace test_support
