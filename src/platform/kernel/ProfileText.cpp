/*
 * Parses initialisation-file text into classified lines and edits them one at a time. parse cuts
 * the input after each line feed, and classify derives kind, name and value from each piece while
 * keeping its raw bytes. Lookups compare only the derived fields, whereas text joins only the raw
 * ones, so set rebuilds a changed line through entry_line and classify to keep the two in step.
 */
#include "kernel/ProfileText.h"

#include "kernel/Cp1252.h"

namespace plat {
namespace {

constexpr std::string_view BLANKS = " \t\r\v\f";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(BLANKS);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(BLANKS);
  return text.substr(begin, end - begin + 1);
}

// Takes off one "\n" and then one "\r" before it, so a final line without a break passes through
// unchanged.
std::string_view without_ending(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return raw;
}

// The size check keeps a lone quote character from counting as both the opening and the closing
// one.
std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

ProfileText::Line ProfileText::classify(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  // The views below point into line.raw, so raw must not change until name and value have been
  // copied out.
  std::string_view content = without_ending(line.raw);
  // The byte order mark is skipped only for classification and stays in raw; otherwise a header on
  // the first line would not start with '['.
  if (content.substr(0, UTF8_BOM.size()) == UTF8_BOM) content.remove_prefix(UTF8_BOM.size());
  content = trim(content);
  if (!content.empty() && content.front() == '[') {
    std::string_view name = content.substr(1);
    // Without a ']' find gives npos and substr takes the rest of the line: "[ Foo ] x" and "[ Foo"
    // both yield "Foo".
    name = name.substr(0, name.find(']'));
    line.kind = Kind::Header;
    line.name = trim(name);
  } else if (!content.empty() && content.front() != ';') {
    std::size_t equals = content.find('=');
    std::string_view key = equals == std::string_view::npos ? std::string_view{} : trim(content.substr(0, equals));
    if (!key.empty()) {
      line.kind = Kind::Entry;
      line.name = key;
      // Trimming comes before unquoting, so blanks inside the quotes survive: key = " a " gives
      // the value " a " with its blanks.
      line.value = unquoted(trim(content.substr(equals + 1)));
    }
  }
  return line;
}

std::optional<ProfileText> ProfileText::parse(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  ProfileText text;
  std::size_t first_break = bytes.find('\n');
  // The first line break decides for the whole file: "a\r\nb\n" makes new lines end in "\r\n".
  // Text without a break keeps the default "\n".
  if (first_break != std::string_view::npos && first_break > 0 && bytes[first_break - 1] == '\r') text.m_eol = "\r\n";
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The line feed belongs to its line, so every line but the last is sure to end in one; set
    // relies on this when it inserts.
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    text.m_lines.push_back(classify(std::string(bytes.substr(start, end - start))));
    start = end;
  }
  return text;
}

std::optional<std::size_t> ProfileText::find_header(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].kind == Kind::Header && cp1252_equal_ignoring_case(m_lines[i].name, section)) return i;
  return std::nullopt;
}

// Each header switches inside on or off, so a section that appears twice is searched in both
// places, in file order. Entries before the first header never match.
std::optional<std::size_t> ProfileText::find_entry(std::string_view section, std::string_view key) const {
  bool inside = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.kind == Kind::Header) inside = cp1252_equal_ignoring_case(line.name, section);
    else if (inside && line.kind == Kind::Entry && cp1252_equal_ignoring_case(line.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> ProfileText::value(std::string_view section, std::string_view key) const {
  auto entry = find_entry(section, key);
  if (!entry) return std::nullopt;
  return m_lines[*entry].value;
}

std::string ProfileText::entry_line(std::string_view key, std::string_view value) const {
  return std::string(key) + "=" + std::string(value) + m_eol;
}

void ProfileText::terminate_last_line() {
  if (!m_lines.empty() && m_lines.back().raw.back() != '\n') m_lines.back().raw += m_eol;
}

void ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
  if (auto entry = find_entry(section, key)) {
    // Replaces only the first match. The old ending is copied out first, because assigning to line
    // destroys the text that content views. Passing line.name rather than key keeps the file's own
    // spelling.
    Line& line = m_lines[*entry];
    std::string_view content = line.raw;
    std::string ending(content.substr(without_ending(content).size()));
    // An entry at the end of a file without a final line break gets one, like every new line.
    line = classify(entry_line(line.name, value));
    // entry_line ended the line with m_eol; the line's former ending goes back in its place, so a
    // file with mixed line endings stays mixed.
    if (!ending.empty()) line.raw.replace(line.raw.size() - m_eol.size(), m_eol.size(), ending);
    return;
  }
  if (auto header = find_header(section)) {
    // After the section's last entry, so that comments and blank lines closing it stay below.
    std::size_t after = *header;
    // With the header at 0, an entry at 1 and a comment at 2, after becomes 1 and the new entry
    // goes in at 2. A section without entries gets it right below its header.
    for (std::size_t i = *header + 1; i < m_lines.size() && m_lines[i].kind != Kind::Header; ++i)
      if (m_lines[i].kind == Kind::Entry) after = i;
    // Without a line break on the last line, the new entry would run on from it.
    if (after + 1 == m_lines.size()) terminate_last_line();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after + 1), classify(entry_line(key, value)));
    return;
  }
  terminate_last_line();
  m_lines.push_back(classify("[" + std::string(section) + "]" + m_eol));
  m_lines.push_back(classify(entry_line(key, value)));
}

void ProfileText::remove_key(std::string_view section, std::string_view key) {
  if (auto entry = find_entry(section, key)) m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*entry));
}

// Drops every section of that name, along with the comments and blank lines up to the next header.
// Lines before the first header are kept, as inside starts out false.
void ProfileText::remove_section(std::string_view section) {
  std::vector<Line> kept;
  bool inside = false;
  for (Line& line : m_lines) {
    if (line.kind == Kind::Header) inside = cp1252_equal_ignoring_case(line.name, section);
    if (!inside) kept.push_back(std::move(line));
  }
  m_lines = std::move(kept);
}

std::string ProfileText::text() const {
  std::string out;
  for (const Line& line : m_lines) out += line.raw;
  return out;
}

// An empty name passes, since "[]" reads back as a header with an empty name.
bool ProfileText::is_valid_section(std::string_view name) {
  return trim(name) == name && !has_line_break(name) && name.find(']') == std::string_view::npos;
}

bool ProfileText::is_valid_key(std::string_view name) {
  return !name.empty() && trim(name) == name && name.front() != '[' && name.front() != ';' &&
         !has_line_break(name) && name.find('=') == std::string_view::npos;
}

bool ProfileText::is_valid_value(std::string_view value) { return !has_line_break(value); }

}  // namespace plat
