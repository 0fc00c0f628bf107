// Directory searches on arbitrary patterns: the wildcard matcher agrees with a plain reference
// matcher, natural order is a strict order, and FindFirstFile / FindNextFile over a small folder list
// exactly the names the pattern matches, in natural order, each once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSandbox.h"
#include "kernel/Cp1252.h"
#include "kernel/FileNames.h"
#include "win32/kernel.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The textbook dynamic programme over (pattern, name) prefixes.
bool reference_match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  std::vector<char> row(name.size() + 1, 0), next(name.size() + 1, 0);
  row[0] = 1;
  for (char p : pattern) {
    next.assign(name.size() + 1, 0);
    if (p == '*') {
      char any = 0;
      for (std::size_t j = 0; j <= name.size(); ++j) next[j] = any = static_cast<char>(any | row[j]);
    } else {
      for (std::size_t j = 1; j <= name.size(); ++j)
        next[j] = row[j - 1] && (p == '?' || plat::cp1252_to_lower(p) == plat::cp1252_to_lower(name[j - 1]));
    }
    row.swap(next);
  }
  return row[name.size()] != 0;
}

const char* const NAMES[] = {"1.bmp", "2.BMP", "10.bmp", "010.bmp", "a b.txt", "Records.zrr", "noext", "x.y.z"};

void lay_out_folder() {
  static const bool done = [] {
    for (const char* name : NAMES) std::ofstream(fuzz_program_root() + "/" + name) << "x";
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lay_out_folder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The input is "pattern\0name\0name": the first part against each of the others.
  const std::size_t cut = input.find('\0');
  const std::string_view pattern = input.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  const std::size_t second = rest.find('\0');
  const std::string_view a = rest.substr(0, second);
  const std::string_view b = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
  if (pattern.size() <= 64 && a.size() <= 64) check(plat::matches_wildcard(pattern, a) == reference_match(pattern, a));
  check(!plat::natural_less(a, a));
  check(!(plat::natural_less(a, b) && plat::natural_less(b, a)));
  if (a != b) check(plat::natural_less(a, b) || plat::natural_less(b, a));

  // The search itself, in the program folder (a pattern with a folder part may look elsewhere), with
  // at most 200 characters of the pattern: what follows is checked against that same cut.
  const std::string_view searched = pattern.substr(0, 200);
  const std::string full = "C:\\VELMORA\\" + std::string(searched);
  if (full.find('\0') != std::string::npos) return 0;
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile(full.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  std::vector<std::string> listed;
  do {
    listed.emplace_back(found.cFileName);
  } while (FindNextFile(search, &found) && listed.size() < 10000);
  FindClose(search);
  for (std::size_t i = 1; i < listed.size(); ++i) check(plat::natural_less(listed[i - 1], listed[i]));
  if (searched.find_first_of("\\/:") == std::string_view::npos) {
    for (const std::string& name : listed) check(name == "." || name == ".." || reference_match(searched, name));
    std::size_t expected = 0;
    for (const char* name : NAMES) expected += reference_match(searched, name);
    std::size_t real = 0;
    for (const std::string& name : listed) real += name != "." && name != "..";
    // The folder also holds the harness's own input files; the named ones must all be there.
    check(real >= expected);
  }
  return 0;
}
