#include "kernel/PathMapper.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "kernel/ChosenFiles.h"
#include "kernel/Cp1252.h"
#include "kernel/Folders.h"
#include "win32/kernel.h"

namespace plat {
namespace {

enum class Area { Program, Config, Data, Posix };

struct ParsedPath {
  Area area = Area::Program;
  std::vector<std::string> components;  // Windows-1252, below the area's root
};

// Overrides the access check in program_folder_writable, and through it decides whether writes are
// redirected.
bool s_forced_read_only = false;

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool valid_component(std::string_view name) {
  for (char c : name) {
    // Without the unsigned cast, accented Windows-1252 letters (0x80 and up) could be negative
    // chars and fail the control-character test.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20) return false;
    switch (c) {
      case '<': case '>': case ':': case '"': case '|': case '?': case '*':
        return false;
      default:
        break;
    }
  }
  return true;
}

// Works on the text alone, without looking at the disk. "C:\VELMORA\SAVES\..\a.txt" collects
// VELMORA and SAVES, drops SAVES at "..", adds a.txt, and ends as Area::Program with the single
// component a.txt.
Outcome<ParsedPath> parse(std::string_view path, bool empty_is_current) {
  if (path.size() > MAX_PATH) return Win32Failure{ERROR_FILENAME_EXCED_RANGE};
  if (path.empty() && !empty_is_current) return Win32Failure{ERROR_PATH_NOT_FOUND};
  char drive = 'C';
  bool absolute = false;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    path.remove_prefix(2);
    // "Z:name" is relative to Z:'s current directory, its root.
    absolute = drive != 'C' || (!path.empty() && is_separator(path[0]));
  } else if (!path.empty() && is_separator(path[0])) {
    if (path.size() >= 2 && is_separator(path[1])) return Win32Failure{ERROR_PATH_NOT_FOUND};  // network
    absolute = true;
  }
  if (drive != 'C' && drive != 'Z') return Win32Failure{ERROR_PATH_NOT_FOUND};

  std::vector<std::string> components;
  // Relative paths, "C:name" included, start in the program folder. As this is an ordinary
  // component, "..\WINDOWS\x.ini" can leave it and reach Area::Config.
  if (!absolute) components.emplace_back("VELMORA");
  std::size_t start = 0;
  // The pass at start == path.size() sees an empty name, which adds nothing; doubled and trailing
  // separators are harmless for the same reason.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      // At the root ".." stays at the root, so no path climbs above its drive.
      if (!components.empty()) components.pop_back();
    } else if (!name.empty() && name != ".") {
      if (!valid_component(name)) return Win32Failure{ERROR_INVALID_NAME};
      components.emplace_back(name);
    }
    start = end + 1;
  }

  ParsedPath parsed;
  if (drive == 'Z') {
    parsed.area = Area::Posix;
  } else {
    // C: has no real folder behind its root, only behind the three names below, so "C:\" itself is
    // not found.
    if (components.empty()) return Win32Failure{ERROR_PATH_NOT_FOUND};
    if (cp1252_equal_ignoring_case(components.front(), "VELMORA")) {
      parsed.area = Area::Program;
    } else if (cp1252_equal_ignoring_case(components.front(), "WINDOWS")) {
      parsed.area = Area::Config;
    } else if (cp1252_equal_ignoring_case(components.front(), "APPDATA")) {
      parsed.area = Area::Data;
    } else {
      return Win32Failure{ERROR_PATH_NOT_FOUND};
    }
    // The first name has chosen the area; the rest is looked up below that area's root.
    components.erase(components.begin());
  }
  parsed.components = std::move(components);
  return parsed;
}

bool redirected(Area area) {
  return area == Area::Program && !folders().user_data.empty() && !program_folder_writable();
}

std::string join(const std::string& folder, std::string_view name) {
  // Keeps the root "/" of Area::Posix from giving paths such as "//home".
  if (!folder.empty() && folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool exists(const std::string& path, bool* is_directory = nullptr) {
  struct stat st {};
  // On failure is_directory is left untouched, so callers must initialise it.
  if (::stat(path.c_str(), &st) != 0) return false;
  if (is_directory) *is_directory = S_ISDIR(st.st_mode);
  return true;
}

bool is_folder(const std::string& path) {
  bool directory = false;
  return exists(path, &directory) && directory;
}

// The real name (UTF-8) of the entry of `folder` that a Windows-1252 name designates.
std::optional<std::string> find_entry(const std::string& folder, std::string_view name) {
  std::string utf8 = cp1252_to_utf8(name);
  // An exact match avoids reading the folder and wins over names that differ only in case.
  if (exists(join(folder, utf8))) return utf8;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (!cp1252_equal_ignoring_case(utf8_to_cp1252(candidate), name)) continue;
    // The smallest name wins, so the result does not depend on readdir's order: with "Save.dat"
    // and "save.dat" present, "SAVE.DAT" finds "Save.dat".
    if (!best || candidate < *best) best = std::string(candidate);
  }
  ::closedir(dir);
  return best;
}

// The real path of the first `count` components below root, when they all exist.
std::optional<std::string> walk(const std::string& root, const std::vector<std::string>& components,
                                std::size_t count) {
  // With count 0 the root comes back without a check that it exists, so callers test the result
  // with exists or is_folder.
  std::string path = root;
  for (std::size_t i = 0; i < count; ++i) {
    auto entry = find_entry(path, components[i]);
    if (!entry) return std::nullopt;
    path = join(path, *entry);
  }
  return path;
}

void ensure_folder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
}

// The roots a path of the area is looked up in, in order.
std::vector<std::string> roots_of(Area area) {
  switch (area) {
    case Area::Program:
      // user_data comes first, so a copy the program has written hides the original of the same
      // name.
      if (redirected(area)) return {folders().user_data, folders().program};
      return {folders().program};
    case Area::Config:
      ensure_folder(folders().user_config);
      return {folders().user_config};
    case Area::Data:
      ensure_folder(folders().user_data);
      return {folders().user_data};
    case Area::Posix:
      return {"/"};
  }
  PLAT_VERIFY_NOT_REACHED();
}

// Mirrors the program-folder parent of a redirected write below user_data, keeping the real names.
std::string make_user_data_parent(const std::vector<std::string>& components) {
  std::string user = folders().user_data;
  ensure_folder(user);
  std::optional<std::string> program = folders().program;
  // Stops before the last component, the file itself. For saves\old\a.txt, with Saves/Old in the
  // program folder and only Saves in user_data, the first pass reuses Saves and the second creates
  // Old.
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    std::optional<std::string> program_name = program ? find_entry(*program, components[i]) : std::nullopt;
    std::optional<std::string> user_name = find_entry(user, components[i]);
    std::string name = user_name ? *user_name : program_name ? *program_name : cp1252_to_utf8(components[i]);
    user = join(user, name);
    if (!user_name) ::mkdir(user.c_str(), 0777);
    // Once a level is missing in the program folder, deeper ones have no original and take the
    // spelling asked for.
    program = program_name ? std::optional(join(*program, *program_name)) : std::nullopt;
  }
  return user;
}

Result<std::string> as_result(Outcome<MappedPath> mapped) {
  if (!mapped.failed()) return mapped.value().posix;
  switch (mapped.error()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Error{ErrorCode::NotFound, "no such file or folder"};
    default:
      return Error{ErrorCode::InvalidArgument, "malformed or overlong path"};
  }
}

}  // namespace

Outcome<MappedPath> map_existing(std::string_view windows_path) {
  if (std::optional<std::string> chosen = chosen_file(windows_path)) {
    MappedPath mapped;
    if (!exists(*chosen, &mapped.is_directory)) return Win32Failure{ERROR_FILE_NOT_FOUND};
    mapped.posix = *chosen;
    mapped.exists = true;
    return mapped;
  }
  auto parsed = parse(windows_path, false);
  if (parsed.failed()) return Win32Failure{parsed.error()};
  const auto& components = parsed.value().components;
  bool redirect = redirected(parsed.value().area);
  std::vector<std::string> roots = roots_of(parsed.value().area);
  for (const std::string& root : roots) {
    auto path = walk(root, components, components.size());
    MappedPath mapped;
    if (!path || !exists(*path, &mapped.is_directory)) continue;
    mapped.posix = *path;
    mapped.exists = true;
    mapped.in_read_only_folder = redirect && root == folders().program;
    return mapped;
  }
  if (components.empty()) return Win32Failure{ERROR_PATH_NOT_FOUND};
  for (const std::string& root : roots) {
    auto parent = walk(root, components, components.size() - 1);
    if (parent && is_folder(*parent)) return Win32Failure{ERROR_FILE_NOT_FOUND};
  }
  return Win32Failure{ERROR_PATH_NOT_FOUND};
}

Outcome<MappedPath> map_for_write(std::string_view windows_path) {
  auto parsed = parse(windows_path, false);
  if (parsed.failed()) return Win32Failure{parsed.error()};
  const auto& components = parsed.value().components;
  if (components.empty()) return map_existing(windows_path);  // a drive's folder itself
  const std::string& leaf = components.back();
  std::size_t parent_count = components.size() - 1;

  if (!redirected(parsed.value().area)) {
    std::string root = roots_of(parsed.value().area).front();
    auto parent = walk(root, components, parent_count);
    if (!parent || !is_folder(*parent)) return Win32Failure{ERROR_PATH_NOT_FOUND};
    MappedPath mapped;
    auto entry = find_entry(*parent, leaf);
    // An existing entry keeps its real spelling, so writing SAVE.DAT reuses save.dat instead of
    // making a second file.
    mapped.posix = join(*parent, entry ? *entry : cp1252_to_utf8(leaf));
    mapped.exists = entry && exists(mapped.posix, &mapped.is_directory);
    return mapped;
  }

  auto user_parent = walk(folders().user_data, components, parent_count);
  auto program_parent = walk(folders().program, components, parent_count);
  // A plain file where a folder is expected does not count as a parent.
  if (user_parent && !is_folder(*user_parent)) user_parent.reset();
  if (program_parent && !is_folder(*program_parent)) program_parent.reset();
  if (!user_parent && !program_parent) return Win32Failure{ERROR_PATH_NOT_FOUND};
  // Here the parent exists in the program folder only. Its mirror is created now, even if the
  // caller then writes nothing, and from here on user_parent is set.
  if (!user_parent) user_parent = make_user_data_parent(components);

  MappedPath mapped;
  // An entry already in user_data is the current one, so shadowed stays empty and nothing needs
  // copying.
  if (auto entry = find_entry(*user_parent, leaf)) {
    mapped.posix = join(*user_parent, *entry);
    mapped.exists = exists(mapped.posix, &mapped.is_directory);
    return mapped;
  }
  if (auto original = program_parent ? find_entry(*program_parent, leaf) : std::nullopt) {
    // posix names a file that does not exist yet, while exists and shadowed describe the original.
    // OpenFiles::open reads the original directly or copies it to posix before a change that keeps
    // its contents.
    mapped.posix = join(*user_parent, *original);
    mapped.shadowed = join(*program_parent, *original);
    mapped.exists = exists(mapped.shadowed, &mapped.is_directory);
    // Folders are not copied: the result points at the real one and is marked read-only instead.
    if (mapped.is_directory) {
      mapped.posix = mapped.shadowed;
      mapped.shadowed.clear();
      mapped.in_read_only_folder = true;
    }
    return mapped;
  }
  mapped.posix = join(*user_parent, cp1252_to_utf8(leaf));
  return mapped;
}

// Collects the folder from every root that has it, user_data before the program folder when
// redirected. An empty path means the program folder, as parse is told to accept it.
Outcome<MappedFolder> map_folder(std::string_view windows_folder) {
  auto parsed = parse(windows_folder, true);
  if (parsed.failed()) return Win32Failure{parsed.error()};
  const auto& components = parsed.value().components;
  MappedFolder mapped;
  mapped.drive_root = parsed.value().area == Area::Posix && components.empty();
  for (const std::string& root : roots_of(parsed.value().area)) {
    auto path = walk(root, components, components.size());
    if (path && is_folder(*path)) mapped.posix.push_back(*path);
  }
  if (mapped.posix.empty()) return Win32Failure{ERROR_PATH_NOT_FOUND};
  return mapped;
}

// "C:\VELMORA\a.txt" gives "C:\VELMORA\" and "a.txt"; "C:a.txt" gives "C:" and "a.txt". Both parts
// are views into the caller's text, which must outlive them.
SplitPath split_last_component(std::string_view windows_path) {
  std::size_t cut = windows_path.find_last_of("\\/");
  if (cut != std::string_view::npos) return {windows_path.substr(0, cut + 1), windows_path.substr(cut + 1)};
  if (windows_path.size() >= 2 && windows_path[1] == ':') return {windows_path.substr(0, 2), windows_path.substr(2)};
  return {{}, windows_path};
}

Result<std::string> to_posix_path(std::string_view windows_path) { return as_result(map_existing(windows_path)); }

Result<std::string> to_posix_path_for_write(std::string_view windows_path) {
  return as_result(map_for_write(windows_path));
}

bool program_folder_writable() {
  // An installed copy counts as read-only even where access would allow writing, as it does for
  // root.
  if (s_forced_read_only || folders().installed) return false;
  return ::access(folders().program.c_str(), W_OK) == 0;
}

void set_program_folder_read_only_for_testing(bool read_only) { s_forced_read_only = read_only; }

}  // namespace plat
