#include "Texts.h"

#include <fstream>
#include <vector>

namespace mkassets::ui {

namespace {

bool unescape(const std::string& in, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      *out += in[i];
      continue;
    }
    // A backslash at the very end has nothing to escape.
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n': *out += '\n'; break;
      case 't': *out += '\t'; break;
      case '\\': *out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

// Windows-1252 bytes 0x80-0x9f and the code points they stand for (0 = unassigned).
constexpr char32_t CP1252_HIGH[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

}  // namespace

std::vector<std::string> split_tabs(const std::string& line) {
  // Starts with one empty field, so even a line without tabs yields a field and the count of texts
  // cannot wrap below zero.
  std::vector<std::string> out(1);
  for (char ch : line) {
    if (ch == '\t')
      out.emplace_back();
    else
      out.back() += ch;
  }
  return out;
}

bool load_texts(const std::string& path, TextTable* table, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split_tabs(line);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    const std::size_t n = fields.size() - 1;
    if (n != 1 && n != 2 && n != 6) {
      *error = where + "expected 1, 2 or 6 texts after the id, found " + std::to_string(n);
      return false;
    }
    std::uint32_t id = 0;
    try {
      std::size_t used = 0;
      id = static_cast<std::uint32_t>(std::stoul(fields[0], &used));
      // stoul stops quietly at the first non-digit after the number; comparing the length used
      // rejects ids such as 12x.
      if (used != fields[0].size()) throw std::invalid_argument(fields[0]);
    } catch (const std::exception&) {
      *error = where + "bad id '" + fields[0] + "'";
      return false;
    }
    for (std::size_t k = 0; k < n; ++k) {
      std::string text;
      if (!unescape(fields[k + 1], &text)) {
        *error = where + "bad escape";
        return false;
      }
      // Id 2000 with six texts fills 2000 to 2005.
      const std::uint32_t key = n == 1 ? id : id + static_cast<std::uint32_t>(k);
      // The map may already hold the texts of another file, so an id repeated across files fails
      // too.
      if (!table->emplace(key, text).second) {
        *error = where + "id " + std::to_string(key) + " given twice";
        return false;
      }
    }
  }
  return true;
}

bool to_cp1252(const std::string& utf8, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    int len;
    if (b < 0x80) {
      cp = b, len = 1;
    } else if ((b & 0xe0) == 0xc0) {
      cp = b & 0x1f, len = 2;
    } else if ((b & 0xf0) == 0xe0) {
      cp = b & 0x0f, len = 3;
    } else if ((b & 0xf8) == 0xf0) {
      cp = b & 0x07, len = 4;
    } else {
      return false;
    }
    if (i + len > utf8.size()) return false;
    for (int k = 1; k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xc0) != 0x80) return false;
      // Each further byte adds 6 bits: E2 82 AC grows from 2 to 0x82 to 0x20AC, the euro sign,
      // which the table maps to byte 0x80.
      cp = cp << 6 | (c & 0x3f);
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xa0 && cp <= 0xff)) {
      *out += static_cast<char>(cp);
      continue;
    }
    // The 0 entries cannot match here, since code points below 0x80 have already been written.
    int found = -1;
    for (int k = 0; k < 32; ++k)
      if (CP1252_HIGH[k] == cp) found = k;
    if (found < 0) return false;
    *out += static_cast<char>(0x80 + found);
  }
  return true;
}

const std::string& text_of(const TextTable& table, std::uint32_t id) {
  // Static, so the reference returned for a missing id outlives the call.
  static const std::string empty;
  const auto it = table.find(id);
  return it == table.end() ? empty : it->second;
}

}  // namespace mkassets::ui
