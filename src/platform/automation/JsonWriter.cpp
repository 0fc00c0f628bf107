// The automation dump's JSON writer: keys, values and nesting, with text escaped.

#include "plat/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "base/Verify.h"
#include "kernel/Cp1252.h"

namespace plat::automation {

// After a key, the comma was already placed by key(), so only the flag is cleared. Otherwise this
// is an array element or the document's single root value.
void JsonWriter::before_value() {
  if (m_after_key) {
    m_after_key = false;
    return;
  }
  // A bare value is allowed only as the document itself or inside an array.
  PLAT_VERIFY(m_open.empty() ? m_text.empty() : !m_open.back().is_object);
  if (!m_open.empty()) {
    if (!m_open.back().empty) m_text += ", ";
    m_open.back().empty = false;
  }
}

void JsonWriter::begin_object() {
  before_value();
  m_text += '{';
  // Pushed after before_value, which has to mark the parent level, not this new one, as non-empty.
  m_open.push_back({true, true});
}

void JsonWriter::end_object() {
  PLAT_VERIFY(!m_open.empty() && m_open.back().is_object && !m_after_key);
  m_open.pop_back();
  m_text += '}';
}

void JsonWriter::begin_array() {
  before_value();
  m_text += '[';
  m_open.push_back({false, true});
}

void JsonWriter::end_array() {
  // A pending key needs no test of its own here: it implies that the innermost level is an object,
  // which this check already refuses.
  PLAT_VERIFY(!m_open.empty() && !m_open.back().is_object);
  m_open.pop_back();
  m_text += ']';
}

void JsonWriter::key(std::string_view name) {
  PLAT_VERIFY(!m_open.empty() && m_open.back().is_object && !m_after_key);
  if (!m_open.back().empty) m_text += ", ";
  m_open.back().empty = false;
  write_string(name);
  m_text += ": ";
  m_after_key = true;
}

void JsonWriter::write_string(std::string_view utf8) {
  static constexpr char HEX[] = "0123456789abcdef";
  m_text += '"';
  for (char c : utf8) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      m_text += '\\';
      m_text += c;
    } else if (c == '\n') {
      m_text += "\\n";
    } else if (c == '\r') {
      m_text += "\\r";
    } else if (c == '\t') {
      m_text += "\\t";
    } else if (u < 0x20) {
      m_text += "\\u00";
      m_text += HEX[u >> 4];
      m_text += HEX[u & 15];
    } else {
      m_text += c;
    }
  }
  m_text += '"';
}

void JsonWriter::value(std::string_view cp1252_text) {
  before_value();
  write_string(cp1252_to_utf8(cp1252_text));
}

void JsonWriter::value(std::int64_t number) {
  before_value();
  m_text += std::to_string(number);
}

void JsonWriter::value(std::uint64_t number) {
  before_value();
  m_text += std::to_string(number);
}

void JsonWriter::value(double number) {
  // Tested before before_value, because null() calls it itself and a second call would add another
  // comma or fail the check.
  if (!std::isfinite(number)) return null();
  before_value();
  // The shortest form that reads back as the same double takes at most 24 characters, so 32 are
  // enough.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  PLAT_VERIFY(ec == std::errc{});
  m_text.append(buffer, end);
}

void JsonWriter::value(bool flag) {
  before_value();
  m_text += flag ? "true" : "false";
}

void JsonWriter::null() {
  before_value();
  m_text += "null";
}

}  // namespace plat::automation
