#pragma once
// The registry, as far as the program and the layer use it: keys below HKEY_CURRENT_USER holding
// named values, key paths and value names compared without regard to case (the first spelling is
// kept). The store lives in the player's folder (C:\WINDOWS\, folders().user_config) as one text
// file, read on first use and whenever that folder changes (tests point it at sandboxes), and
// rewritten whole after each change: a change that cannot be saved is refused and leaves both the
// file and the store as they were. A change is made to the file as it stands (read again under the
// folder's lock), so another copy's change is never lost.
//
// File: one line per value, "key<TAB>name<TAB>type<TAB>data", or "key" alone for a key without
// values; names and data bytes as they were given, control and non-ASCII bytes written as \xHH.
// Lines that do not parse are skipped.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/FolderLock.h"
#include "kernel/Outcome.h"

namespace plat {

class RegistryStore {
 public:
  struct Value {
    DWORD type = 0;
    std::string data;
  };

  static RegistryStore& instance();

  // Key paths are "HKEY_CURRENT_USER\Control Panel\Desktop" and below, with single backslashes.
  // A key exists when it was created, or lies on the way to one; "Control Panel\Desktop" exists on
  // every system.
  bool key_exists(std::string_view key);
  Outcome<void> create_key(std::string_view key);
  Outcome<void> set_value(std::string_view key, std::string_view name, DWORD type, std::string_view data);
  std::optional<Value> value(std::string_view key, std::string_view name);

  // Where the store is kept for the current folders.
  static std::string file_path();

 private:
  RegistryStore() = default;
  struct Entry {
    std::string name;  // as first spelt
    Value value;
  };
  struct Key {
    std::string path;                      // as first spelt
    std::map<std::string, Entry> values;  // by folded name
  };
  using Keys = std::map<std::string, Key>;  // folded path -> key

  void load_if_needed();
  static void ensure_folder();
  std::unique_ptr<FolderLock> lock_and_reload();
  Outcome<void> commit(Keys keys);
  static std::string serialise(const Keys& keys);

  std::string m_loaded_from;
  bool m_loaded = false;
  bool m_unreadable = false;  // the last read found the file but could not read it
  Keys m_keys;
};

}  // namespace plat
