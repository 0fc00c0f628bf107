/*
 * Converts strings between Windows-1252 and UTF-8 and folds case one byte at a time. Towards
 * UTF-8, each byte becomes a code point and is then encoded. Towards Windows-1252, a sequence is
 * decoded, checked and looked up in the same table in reverse, so the two directions cannot
 * disagree. No state is kept between calls.
 */
#include "kernel/Cp1252.h"

#include <array>
#include <cstdint>

namespace plat {
namespace {

// Code points of 0x80..0x9F; the undefined bytes map to themselves.
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t code_point_of(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return HIGH_CONTROLS[byte - 0x80];
  return byte;
}

// Returns -1 when the code point has no Windows-1252 form.
int byte_of(char32_t cp) {
  // Outside 0x80..0x9F the byte and the code point are equal. Inside it the table decides, so 0x81
  // finds itself, while code point 0x80 is in no slot and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < HIGH_CONTROLS.size(); ++i) {
    if (HIGH_CONTROLS[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes are enough, since the largest code point in the table is 0x2122. 0x20AC becomes
    // E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_utf8(out, code_point_of(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8_to_cp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;  // a stray or cut byte: dropped
      continue;
    }
    // The shift leaves the lead byte's payload bits: mask 0x1F for length 2, 0x0F for 3 and 0x07
    // for 4.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is skipped, because the byte that broke the sequence may start a
      // character itself: C3 41 still yields "A".
      ++i;
      continue;
    }
    // Overlong forms are malformed: the shortest form is the only valid spelling.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp >= SMALLEST[length]) {
      int byte = byte_of(cp);
      if (byte >= 0) out += static_cast<char>(byte);
    }
    i += length;
  }
  return out;
}

char cp1252_to_lower(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  // 0xD7 is the multiplication sign and has no lower case.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 0x10);
  if (b == 0x9F) return static_cast<char>(0xFF);
  return c;
}

bool cp1252_equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (cp1252_to_lower(a[i]) != cp1252_to_lower(b[i])) return false;
  }
  return true;
}

}  // namespace plat
