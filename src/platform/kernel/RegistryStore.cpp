#include "kernel/RegistryStore.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "kernel/Folders.h"
#include "kernel/WholeFile.h"
#include "win32/kernel.h"

namespace plat {
namespace {

constexpr std::string_view DESKTOP_KEY = "HKEY_CURRENT_USER\\Control Panel\\Desktop";
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which bytes from 0x80 up can be as plain char.
std::string fold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// Control and non-ASCII bytes become \xHH; a backslash stays itself (key paths are full of them)
// unless an "x" follows it, when it is written \x5C too.
std::string escape(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto u = static_cast<unsigned char>(bytes[i]);
    // Without this a literal \x41 in the data would come back as "A". It is written as \x5Cx41,
    // which unescape turns back into \x41.
    const bool ambiguous = u == '\\' && i + 1 < bytes.size() && bytes[i + 1] == 'x';
    if (u < 0x20 || u >= 0x7F || ambiguous) {
      out += "\\x";
      out += HEX[u >> 4];
      out += HEX[u & 0xF];
    } else {
      out += bytes[i];
    }
  }
  return out;
}

std::string unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after the "x"; anything else is copied as it stands, so a plain
    // backslash in a key path survives.
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) && std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      // Together with the loop's own step this passes the four characters of the escape.
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Returns at least one field, even for an empty line, so the caller may read fields[0]. Empty
// fields are kept: a value with no name and no data still gives four.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    auto tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Both arguments must be folded already. The backslash check makes "a\b" a prefix of "a\b\c" but
// not of "a\bc".
bool is_prefix_key(std::string_view folded_prefix, std::string_view folded_key) {
  return folded_key.size() > folded_prefix.size() && folded_key.substr(0, folded_prefix.size()) == folded_prefix &&
         folded_key[folded_prefix.size()] == '\\';
}

}  // namespace

RegistryStore& RegistryStore::instance() {
  // Never deleted, so the store stays usable while static objects are destroyed at exit.
  static RegistryStore* store = new RegistryStore;
  return *store;
}

std::string RegistryStore::file_path() { return folders().user_config + "/Registry.txt"; }

void RegistryStore::load_if_needed() {
  const std::string path = file_path();
  if (m_loaded && path == m_loaded_from) return;
  m_loaded = true;
  m_loaded_from = path;
  m_keys.clear();
  m_keys[fold(DESKTOP_KEY)].path = std::string(DESKTOP_KEY);
  // A store that cannot be read is an empty one; it is rewritten whole at the next change.
  auto text = read_whole_file(path, MAX_FILE_BYTES);
  m_unreadable = text.failed() && text.error() != ERROR_FILE_NOT_FOUND;
  std::istringstream in(text.failed() ? std::string() : std::move(text.value()));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fields = split_tabs(line);
    if (fields[0].empty() || (fields.size() != 1 && fields.size() != 4)) continue;
    const std::string key_path = unescape(fields[0]);
    std::string type_text(fields[2 % fields.size()]);
    char* end = nullptr;
    const unsigned long type = std::strtoul(type_text.c_str(), &end, 10);
    if (fields.size() == 4 && (type_text.empty() || *end != '\0' || type > 0xFFFFFFFFul)) continue;
    Key& key = m_keys[fold(key_path)];
    if (key.path.empty()) key.path = key_path;
    if (fields.size() == 1) continue;
    const std::string name = unescape(fields[1]);
    key.values[fold(name)] = Entry{name, Value{static_cast<DWORD>(type), unescape(fields[3])}};
  }
}

std::string RegistryStore::serialise(const Keys& keys) {
  std::string text;
  for (const auto& [folded, key] : keys) {
    if (key.values.empty()) {
      // The keys every system has need no line of their own.
      if (folded != fold(DESKTOP_KEY)) text += escape(key.path) + "\n";
      continue;
    }
    // Each value line names its key, so a key with values needs no line of its own. Escaping turns
    // tabs and line breaks inside the fields into \x09, \x0A and \x0D, which keeps them apart from
    // the separators.
    for (const auto& [name, entry] : key.values)
      text += escape(key.path) + "\t" + escape(entry.name) + "\t" + std::to_string(entry.value.type) + "\t" +
              escape(entry.value.data) + "\n";
  }
  return text;
}

void RegistryStore::ensure_folder() {
  std::error_code ignored;
  std::filesystem::create_directories(folders().user_config, ignored);
}

std::unique_ptr<FolderLock> RegistryStore::lock_and_reload() {
  // Another copy of the program may have changed the store since it was read: the change is made
  // to the file as it stands, and no other copy writes in between.
  auto guard = std::make_unique<FolderLock>(file_path());
  const bool had = m_loaded && m_loaded_from == file_path();
  Keys known = m_keys;
  m_loaded = false;
  load_if_needed();
  // A file that cannot be read now (no longer a file) tells nothing new: the store stays as it was.
  if (m_unreadable && had) m_keys = std::move(known);
  return guard;
}

Outcome<void> RegistryStore::commit(Keys keys) {
  auto written = replace_whole_file(file_path(), serialise(keys), 0600);
  if (written.failed()) return Win32Failure{written.error()};
  m_keys = std::move(keys);
  return {};
}

bool RegistryStore::key_exists(std::string_view key) {
  load_if_needed();
  const std::string folded = fold(key);
  if (m_keys.count(folded)) return true;
  // A parent need not have an entry of its own: the desktop key alone makes
  // "HKEY_CURRENT_USER\Control Panel" exist.
  for (const auto& [path, entry] : m_keys)
    if (is_prefix_key(folded, path)) return true;
  return false;
}

Outcome<void> RegistryStore::create_key(std::string_view key) {
  ensure_folder();
  auto guard = lock_and_reload();
  if (key_exists(key)) return {};
  Keys keys = m_keys;
  keys[fold(key)].path = std::string(key);
  return commit(std::move(keys));
}

Outcome<void> RegistryStore::set_value(std::string_view key, std::string_view name, DWORD type,
                                       std::string_view data) {
  ensure_folder();
  auto guard = lock_and_reload();
  Keys keys = m_keys;
  Key& target = keys[fold(key)];
  if (target.path.empty()) target.path = std::string(key);
  auto place = target.values.try_emplace(fold(name), Entry{std::string(name), {}}).first;
  place->second.value = Value{type, std::string(data)};
  return commit(std::move(keys));
}

std::optional<RegistryStore::Value> RegistryStore::value(std::string_view key, std::string_view name) {
  load_if_needed();
  auto found = m_keys.find(fold(key));
  if (found == m_keys.end()) return std::nullopt;
  auto entry = found->second.values.find(fold(name));
  if (entry == found->second.values.end()) return std::nullopt;
  return entry->second.value;
}

}  // namespace plat
