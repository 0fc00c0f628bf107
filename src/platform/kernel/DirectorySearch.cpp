/*
 * Runs a wildcard search over a folder as a snapshot. The start maps the folder, gathers the
 * matches of each POSIX directory behind it, adds the dot entries, sorts the list and stores it in
 * a handle table. Each later step copies the next entry from that list, so files created or
 * deleted meanwhile do not change the results. Closing the handle takes the search out of the
 * table.
 */
#include "kernel/DirectorySearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "kernel/Cp1252.h"
#include "kernel/FileNames.h"
#include "kernel/FileOperations.h"
#include "kernel/PathMapper.h"

namespace plat {
namespace {

FILETIME file_time_of(const timespec& time) {
  // 100-nanosecond steps since 1601-01-01.
  constexpr std::int64_t SECONDS_1601_TO_1970 = 11'644'473'600;
  // Whole seconds become 10,000,000 steps each and the nanoseconds are cut to full steps: 250 ns
  // adds 2. The 64-bit count is then split into low and high halves.
  auto steps = static_cast<std::uint64_t>((time.tv_sec + SECONDS_1601_TO_1970) * 10'000'000 + time.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

WIN32_FIND_DATA find_data_of(std::string_view name, const struct stat& st) {
  WIN32_FIND_DATA data{};
  data.dwFileAttributes = attributes_of(st);
  data.ftCreationTime = file_time_of(st.st_ctim);
  data.ftLastAccessTime = file_time_of(st.st_atim);
  data.ftLastWriteTime = file_time_of(st.st_mtim);
  // Directories keep a size of zero.
  if (!S_ISDIR(st.st_mode)) {
    auto size = static_cast<std::uint64_t>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
  }
  // The structure was zeroed above, so the name ends in a null as long as it is shorter than
  // MAX_PATH. collect rejects longer names before they get here.
  std::memcpy(data.cFileName, name.data(), name.size());
  return data;
}

std::string folded(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = cp1252_to_lower(c);
  return key;
}

// Adds one directory's matches. `seen` is shared by the calls for all directories of a search, so
// their order decides which entry wins. A directory that cannot be opened adds nothing.
void collect(const std::string& folder, std::string_view pattern, std::set<std::string>& seen,
             std::vector<WIN32_FIND_DATA>& matches) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view real = entry->d_name;
    if (real == "." || real == "..") continue;
    std::string name = utf8_to_cp1252(real);
    // The conversion drops characters it cannot express. Converting back and comparing finds such
    // names, which would otherwise be listed under a spelling that leads to no file.
    if (name.empty() || name.size() >= MAX_PATH || cp1252_to_utf8(name) != real) continue;
    // The folded name is the key, so "A.BMP" from an earlier directory hides "a.bmp" from a later
    // one. The pattern is tested first, which keeps names that don't match out of the set.
    if (!matches_wildcard(pattern, name) || !seen.insert(folded(name)).second) continue;
    struct stat st {};
    if (::stat((folder + "/" + std::string(real)).c_str(), &st) != 0) continue;
    matches.push_back(find_data_of(name, st));
  }
  ::closedir(dir);
}

}  // namespace

HandleTable<DirectorySearch>& DirectorySearch::searches() {
  static auto* table = new HandleTable<DirectorySearch>(HandleKind::FindSearch);
  return *table;
}

Outcome<HANDLE> DirectorySearch::start(std::string_view pattern, WIN32_FIND_DATA& first) {
  if (pattern.size() > MAX_PATH) return Win32Failure{ERROR_FILENAME_EXCED_RANGE};
  SplitPath split = split_last_component(pattern);
  if (split.leaf.empty()) return Win32Failure{ERROR_FILE_NOT_FOUND};
  auto folder = map_folder(split.folder);
  if (folder.failed()) return Win32Failure{folder.error()};

  auto search = std::make_unique<DirectorySearch>();
  std::set<std::string> seen;
  for (const std::string& posix : folder.value().posix) collect(posix, split.leaf, seen, search->m_matches);
  // collect skips the dot entries, so they are added once here, from the first directory, however
  // many directories were read.
  if (!folder.value().drive_root) {
    for (const char* dots : {".", ".."}) {
      struct stat st {};
      std::string path = folder.value().posix.front() + "/" + dots;
      if (matches_wildcard(split.leaf, dots) && ::stat(path.c_str(), &st) == 0)
        search->m_matches.push_back(find_data_of(dots, st));
    }
  }
  if (search->m_matches.empty()) return Win32Failure{ERROR_FILE_NOT_FOUND};
  std::sort(search->m_matches.begin(), search->m_matches.end(),
            [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) { return natural_less(a.cFileName, b.cFileName); });
  first = search->m_matches.front();
  // Entry 0 has just been handed to the caller, so next() goes on from 1.
  search->m_next = 1;
  return searches().add(std::move(search));
}

Outcome<void> DirectorySearch::next(HANDLE handle, WIN32_FIND_DATA& data) {
  DirectorySearch* search = searches().lookup(handle);
  if (!search) return Win32Failure{ERROR_INVALID_HANDLE};
  // The index stays at the end, so repeated calls keep giving this error until the handle is
  // closed.
  if (search->m_next >= search->m_matches.size()) return Win32Failure{ERROR_NO_MORE_FILES};
  data = search->m_matches[search->m_next++];
  return {};
}

bool DirectorySearch::close(HANDLE handle) { return searches().remove(handle) != nullptr; }

}  // namespace plat
