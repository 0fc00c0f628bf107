// The registry's keys and values, kept in the player's folder.

#include <memory>
#include <string>

#include "base/HandleTable.h"
#include "kernel/RegistryStore.h"
#include "win32/kernel.h"
#include "win32/registry.h"

namespace {

constexpr const char* CURRENT_USER = "HKEY_CURRENT_USER";

// A handle stands for a path and the access asked for at opening, which RegSetValueEx checks.
struct OpenKey {
  std::string path;
  REGSAM access;
};

plat::HandleTable<OpenKey>& keys() {
  // Never deleted, so the table stays usable while static objects are destroyed at exit.
  static auto* table = new plat::HandleTable<OpenKey>(plat::HandleKind::RegistryKey);
  return *table;
}

// The full path of `sub_key` below `key` (an open key or the current user's root), or empty when
// `key` is neither. Either separator is accepted; empty components are dropped.
std::string full_path(HKEY key, LPCSTR sub_key) {
  std::string path;
  if (key == HKEY_CURRENT_USER) {
    path = CURRENT_USER;
  } else if (const OpenKey* open = keys().lookup(key)) {
    path = open->path;
  } else {
    return {};
  }
  std::string component;
  // The terminator goes through the body too, so that the last component is added before the loop
  // ends. Below the root, "Software\/Game\" gives HKEY_CURRENT_USER\Software\Game.
  for (const char* c = sub_key ? sub_key : "";; ++c) {
    if (*c == '\\' || *c == '/' || *c == '\0') {
      if (!component.empty()) path += "\\" + component;
      component.clear();
      if (*c == '\0') break;
    } else {
      component += *c;
    }
  }
  return path;
}

LONG open_handle(std::string path, REGSAM access, PHKEY result) {
  *result = static_cast<HKEY>(keys().add(std::make_unique<OpenKey>(OpenKey{std::move(path), access})));
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, LPCSTR sub_key, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path = full_path(key, sub_key);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  // The root opens even when the store has no entry for it.
  if (!plat::RegistryStore::instance().key_exists(path) && path != CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  return open_handle(std::move(path), access, result);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR sub_key, DWORD, LPSTR, DWORD, REGSAM access, SECURITY_ATTRIBUTES*,
                    PHKEY result, LPDWORD disposition) {
  if (!result || !sub_key) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path = full_path(key, sub_key);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  plat::RegistryStore& store = plat::RegistryStore::instance();
  const bool existed = path == CURRENT_USER || store.key_exists(path);
  if (!existed) {
    auto created = store.create_key(path);
    if (created.failed()) return static_cast<LONG>(created.error());
  }
  // Reported only once the key is known to exist, so a failed creation leaves the caller's value
  // alone.
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return open_handle(std::move(path), access, result);
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  const OpenKey* open = keys().lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!(open->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  // The explicit length keeps zero bytes inside the data; null data with size 0 stores an empty
  // value.
  std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  auto stored = plat::RegistryStore::instance().set_value(open->path, name ? name : "", type, bytes);
  return stored.failed() ? static_cast<LONG>(stored.error()) : ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) { return keys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }
