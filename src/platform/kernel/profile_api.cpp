// Private profile files: ini keys read and written in the player's folder.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "kernel/FileOperations.h"
#include "kernel/FolderLock.h"
#include "kernel/PathMapper.h"
#include "kernel/ProfileText.h"
#include "kernel/WholeFile.h"
#include "win32/kernel.h"

using plat::ProfileText;

namespace {

// Far beyond any settings file; a larger file is not one, and is never loaded whole.
constexpr std::size_t MAX_PROFILE_BYTES = 1024 * 1024;

// A bare file name lives in the Windows folder; anything with a folder is an ordinary path.
std::string profile_path(const char* file) {
  if (std::strpbrk(file, "\\/:")) return file;
  return std::string("C:\\WINDOWS\\") + file;
}

// The settings as they stand; nullopt when there is no readable text file of that name.
std::optional<ProfileText> read_profile(const char* file) {
  auto mapped = plat::map_existing(profile_path(file));
  if (mapped.failed() || mapped.value().is_directory) return std::nullopt;
  auto bytes = plat::read_whole_file(mapped.value().posix, MAX_PROFILE_BYTES);
  if (bytes.failed()) return std::nullopt;
  return ProfileText::parse(bytes.value());
}

std::optional<std::string> lookup(const char* section, const char* key, const char* file) {
  if (!section || !key || !file) return std::nullopt;
  auto profile = read_profile(file);
  if (!profile) return std::nullopt;
  auto value = profile->value(section, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

DWORD copy_cut(std::string_view text, LPSTR buffer, DWORD size) {
  DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size,
                              LPCSTR file) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (auto value = lookup(section, key, file)) {
    SetLastError(ERROR_SUCCESS);
    return copy_cut(*value, buffer, size);
  }
  // The default loses its trailing blanks, as the stored values do.
  std::string_view fallback = default_value ? default_value : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return copy_cut(fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
  auto value = lookup(section, key, file);
  if (!value || value->empty()) return static_cast<UINT>(default_value);
  // The leading decimal number, sign included; no digits read as 0, and too large a number is clamped.
  const char* begin = value->data();
  const char* end = begin + value->size();
  if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  long long number = 0;
  std::errc error = std::from_chars(begin, end, number).ec;
  if (error == std::errc::result_out_of_range) number = *begin == '-' ? INT_MIN : INT_MAX;
  else if (error != std::errc{}) number = 0;
  return static_cast<UINT>(static_cast<INT>(std::clamp<long long>(number, INT_MIN, INT_MAX)));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section || !file || !ProfileText::is_valid_section(section) || (key && !ProfileText::is_valid_key(key)) ||
      (key && value && !ProfileText::is_valid_value(value)))
    return fail(ERROR_INVALID_PARAMETER);

  auto mapped_outcome = plat::map_for_write(profile_path(file));
  if (mapped_outcome.failed()) return fail(mapped_outcome.error());
  plat::MappedPath& mapped = mapped_outcome.value();
  if (mapped.is_directory) return fail(ERROR_ACCESS_DENIED);

  // Another copy of the program may change the same file: from the read to the rename it waits.
  plat::FolderLock guard(mapped.posix);
  // The file as it stands, wherever it lives: an installed original is read through to its copy.
  mode_t mode = 0666;
  std::optional<ProfileText> profile = ProfileText::parse("");
  struct stat st {};
  // What another copy did before the lock counts: the file may have come or gone since the mapping.
  if (mapped.shadowed.empty()) mapped.exists = ::stat(mapped.posix.c_str(), &st) == 0;
  if (mapped.exists) {
    const std::string& current = mapped.shadowed.empty() ? mapped.posix : mapped.shadowed;
    if (::stat(current.c_str(), &st) != 0) return fail(plat::win32_error_from_errno(errno, ERROR_ACCESS_DENIED));
    if (mapped.shadowed.empty() && plat::is_read_only(st)) return fail(ERROR_ACCESS_DENIED);
    if (mapped.shadowed.empty()) mode = st.st_mode & 07777;
    auto bytes = plat::read_whole_file(current, MAX_PROFILE_BYTES);
    if (bytes.failed() && bytes.error() != ERROR_INVALID_DATA) return fail(bytes.error());
    // A damaged file (not text, or far too large) holds no settings to keep: it starts over.
    if (!bytes.failed()) profile = ProfileText::parse(bytes.value());
    if (!profile) profile = ProfileText::parse("");
  }

  std::string before = profile->text();
  if (!key) profile->remove_section(section);
  else if (!value) profile->remove_key(section, key);
  else profile->set(section, key, value);
  std::string after = profile->text();
  if (mapped.exists && mapped.shadowed.empty() && after == before) return TRUE;

  auto written = plat::replace_whole_file(mapped.posix, after, mode);
  if (written.failed()) return fail(written.error());
  return TRUE;
}
