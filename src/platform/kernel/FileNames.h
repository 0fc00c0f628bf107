#pragma once
// How directory searches compare Windows-1252 names: without regard to case, and in natural order.

#include <string_view>

namespace plat {

// `*` matches any run of characters, `?` any one character, all else without regard to case. As on
// Windows, "*.*" matches every name, those without a dot too.
bool matches_wildcard(std::string_view pattern, std::string_view name);

// Natural order without regard to case: digit runs compare by value ("2.bmp" before "10.bmp"). Names
// that differ only in case or in leading zeros still have a fixed order (fewer zeros first, then the
// bytes), so the order is total and a listing never depends on the directory's own order.
bool natural_less(std::string_view a, std::string_view b);

}  // namespace plat
