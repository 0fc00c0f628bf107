#pragma once
// The program's strings are single-byte Windows-1252; Linux speaks UTF-8. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) travel as the C1 controls of the same value, so any
// byte string survives a round trip.

#include <string>
#include <string_view>

namespace plat {

std::string cp1252_to_utf8(std::string_view text);
// Characters without a Windows-1252 form, and malformed UTF-8, are dropped.
std::string utf8_to_cp1252(std::string_view text);

// Case folding of Windows-1252 letters (ASCII, the accented Latin-1 letters, and Š Œ Ž Ÿ).
char cp1252_to_lower(char c);
bool cp1252_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace plat
