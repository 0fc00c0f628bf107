/*
 * Matches names against wildcards and orders them for listings, folding case with the Windows-1252
 * rules. The ordering first compares text and numbers, then falls back on leading zeros and last
 * on the raw bytes.
 */
#include "kernel/FileNames.h"

#include "kernel/Cp1252.h"

namespace plat {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// <0, 0, >0 like strcmp; `zeros` collects the first difference in leading zeros for the tie-break.
int compare_natural(std::string_view a, std::string_view b, int& zeros) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t a_zeros = 0, b_zeros = 0;
      while (i < a.size() && a[i] == '0') ++i, ++a_zeros;
      while (j < b.size() && b[j] == '0') ++j, ++b_zeros;
      std::size_t a_start = i, b_start = j;
      while (i < a.size() && is_digit(a[i])) ++i;
      while (j < b.size() && is_digit(b[j])) ++j;
      std::string_view a_digits = a.substr(a_start, i - a_start), b_digits = b.substr(b_start, j - b_start);
      // With leading zeros skipped, the longer run is the larger number: "007" against "10"
      // compares one digit with two. No run is converted to an integer, so its length cannot
      // overflow anything.
      if (a_digits.size() != b_digits.size()) return a_digits.size() < b_digits.size() ? -1 : 1;
      if (int c = a_digits.compare(b_digits)) return c;
      if (zeros == 0 && a_zeros != b_zeros) zeros = a_zeros < b_zeros ? -1 : 1;
      continue;
    }
    auto ca = static_cast<unsigned char>(cp1252_to_lower(a[i]));
    auto cb = static_cast<unsigned char>(cp1252_to_lower(b[j]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i, ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

bool matches_wildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || cp1252_to_lower(pattern[p]) == cp1252_to_lower(name[n]))) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes behind it. For
      // "*.bmp" and "a.b.bmp" the try at the first dot fails on the second, and the star grows
      // until it holds "a.b".
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so whatever is left of the pattern had to be stars.
  return p == pattern.size();
}

bool natural_less(std::string_view a, std::string_view b) {
  int zeros = 0;
  if (int c = compare_natural(a, b, zeros)) return c < 0;
  // "1.bmp" and "01.bmp" tie on value, and the one with fewer zeros goes first.
  if (zeros != 0) return zeros < 0;
  return a < b;
}

}  // namespace plat
