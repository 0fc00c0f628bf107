#pragma once
// The text of an initialisation file, held line by line so that an edit changes only the line it is
// about: every other section, entry, comment, blank line and line ending is written back byte for
// byte.
//
//   [Section]        a header; the name is what lies between '[' and ']' (or the line's end), trimmed
//   key = value      an entry of the section above it; key and value trimmed, one pair of matching
//                    quotes around the value removed
//   ; comment        anything else (comments, lines without '=', entries before any header) is kept
//                    and never read
//
// Sections and keys compare without regard to case (Windows-1252 folding). A name may occur more than
// once: the first entry found, header by header, is the one read and the one replaced. New lines take
// the file's own line ending ("\n" for a new file).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ProfileText {
 public:
  // Not a text file (it holds a NUL byte): nothing in it can be read as settings.
  static std::optional<ProfileText> parse(std::string_view bytes);

  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  // The caller guarantees names and value that keep the line structure (see is_valid_name/value).
  void set(std::string_view section, std::string_view key, std::string_view value);
  void remove_key(std::string_view section, std::string_view key);
  void remove_section(std::string_view section);
  std::string text() const;

  // Names that read back as written: no blanks around them, no line break; a section without ']', a
  // key not empty, without '=' and not starting with '[' or ';'. A value holds no line break.
  static bool is_valid_section(std::string_view name);
  static bool is_valid_key(std::string_view name);
  static bool is_valid_value(std::string_view value);

 private:
  enum class Kind { Other, Header, Entry };
  struct Line {
    std::string raw;  // as in the file, line ending included
    Kind kind = Kind::Other;
    std::string name;   // the header's section or the entry's key
    std::string value;  // the entry's value
  };

  static Line classify(std::string raw);
  std::optional<std::size_t> find_entry(std::string_view section, std::string_view key) const;
  std::optional<std::size_t> find_header(std::string_view section) const;
  void terminate_last_line();
  std::string entry_line(std::string_view key, std::string_view value) const;

  std::vector<Line> m_lines;
  std::string m_eol = "\n";
};

}  // namespace plat
