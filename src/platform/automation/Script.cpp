#include "automation/Script.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "automation/ScriptCommands.h"
#include "kernel/Cp1252.h"
#include "kernel/WholeFile.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace plat::automation {
namespace {

// Far beyond any script a test writes; /dev/zero or a runaway file is refused, not read until memory
// runs out.
constexpr std::size_t MAX_SCRIPT_BYTES = std::size_t{16} << 20;

// Line ends are not blanks here; parse_script removes them before any line is examined.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Words of the arguments, up to a '#' word.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    if (i == s.size()) break;
    std::size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    std::string_view word = s.substr(start, i - start);
    // Only a word that starts with '#' ends the list: "a#b" stays one argument.
    if (word.front() == '#') break;
    out.push_back(word);
  }
  return out;
}

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// bytes above 0x7F can be where char is signed.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Script text as a message quotes it: control bytes escaped, and no more than a line's worth, so
// that an error about a damaged or binary file stays one readable line.
std::string quoted(std::string_view text) {
  // Counts input bytes, not output: sixty control bytes come out as 240 characters.
  constexpr std::size_t MOST = 60;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < MOST; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      static constexpr char HEX[] = "0123456789abcdef";
      out += {'\\', 'x', HEX[c >> 4], HEX[c & 15]};
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > MOST) out += "...";
  return "'" + out + "'";
}

// Accepts a word only if all of it is a number in range for T. "12x", "+5" and an empty word give
// nullopt, and so does a value that overflows.
template <typename T>
std::optional<T> number(std::string_view word) {
  T value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Parses one line. The name, the rest and the argument words are views into the caller's text,
// which must outlive the parser. The rest is kept beside the split words because some commands
// need the blanks and '#' characters that splitting loses.
class LineParser {
 public:
  LineParser(int line, std::string_view command, std::string_view rest)
      : m_line(line), m_name(command), m_rest(rest), m_args(words(rest)) {
    m_command.line = line;
  }

  Result<Command> parse();

 private:
  Error error(const std::string& message) const {
    return Error{ErrorCode::Malformed, "line " + std::to_string(m_line) + ": " + message};
  }
  Result<void> point_args(bool optional);
  Result<void> no_args();
  Result<void> rest_of_line(const char* what);

  int m_line;
  std::string_view m_name;
  std::string_view m_rest;
  std::vector<std::string_view> m_args;
  Command m_command;
};

// With optional set and no arguments, the command's point stays empty, which tells "down" apart
// from "down 0 0". One argument or three is an error in both modes.
Result<void> LineParser::point_args(bool optional) {
  if (optional && m_args.empty()) return {};
  if (m_args.size() != 2)
    return error(std::string(m_name) + (optional ? " takes no arguments or X Y" : " needs X Y"));
  auto x = number<int>(m_args[0]);
  auto y = number<int>(m_args[1]);
  if (!x || !y) return error("coordinates must be whole numbers, not " + quoted(m_rest));
  m_command.at = Point{*x, *y};
  return {};
}

Result<void> LineParser::no_args() {
  if (!m_args.empty()) return error(std::string(m_name) + " takes no arguments");
  return {};
}

Result<void> LineParser::rest_of_line(const char* what) {
  std::string_view text = m_rest;
  // Removes just the one blank that separates the name from its text, so further blanks belong to
  // the text: "text" followed by two spaces and "hi" types a space first.
  if (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  if (text.empty()) return error(std::string(m_name) + " needs " + what);
  m_command.text = std::string(text);
  return {};
}

Result<Command> LineParser::parse() {
  using Kind = Command::Kind;
  const ScriptCommandInfo* found = nullptr;
  for (const ScriptCommandInfo& n : script_commands())
    if (m_name == n.name) found = &n;
  if (!found) return error("unknown command " + quoted(m_name));
  m_command.kind = found->kind;

  switch (m_command.kind) {
    case Kind::Move:
    case Kind::Click:
    case Kind::DoubleClick:
      TRY(point_args(false));
      break;
    case Kind::Down:
    case Kind::Up:
    case Kind::RightDown:
    case Kind::RightUp:
      TRY(point_args(true));
      break;
    case Kind::Key: {
      TRY(rest_of_line("one character"));
      // Blanks after the character are the editor's, unless the character is itself a blank.
      std::string_view typed = m_command.text;
      while (typed.size() > 1 && is_blank(typed.back())) typed.remove_suffix(1);
      std::string c = utf8_to_cp1252(typed);
      // The length is tested after conversion, since one character may be several bytes in UTF-8:
      // é is two bytes there and one in Windows-1252.
      if (c.size() != 1) return error("key types one character, not " + quoted(m_command.text));
      m_command.text = c;
      break;
    }
    case Kind::Text: {
      TRY(rest_of_line("the characters to type"));
      std::string cp = utf8_to_cp1252(m_command.text);
      if (cp.empty()) return error("text has no character that can be typed");
      m_command.text = cp;
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      if (m_args.size() != 1) return error(std::string(m_name) + " needs one key name");
      for (const ScriptKeyName& k : script_key_names())
        if (equal_ignoring_case(m_args[0], k.name)) m_command.virtual_key = k.virtual_key;
      // Zero means that no name matched, so no entry in the key table may use zero as its code.
      if (!m_command.virtual_key) return error("unknown key " + quoted(m_args[0]));
      break;
    }
    case Kind::Wait: {
      if (m_args.size() != 1) return error("wait needs MS");
      // More milliseconds than the clock counts is a wait to the clock's end.
      const bool digits = m_args[0].find_first_not_of("0123456789") == std::string_view::npos;
      auto ms = number<std::uint64_t>(m_args[0]);
      // A word made only of digits can fail to convert only by overflow, so 99999999999999999999
      // becomes the largest value, while "-5" and "2s" stay errors.
      if (!ms && digits) ms = UINT64_MAX;
      if (!ms) return error("wait needs a whole number of milliseconds, not " + quoted(m_args[0]));
      m_command.ms = *ms;
      break;
    }
    case Kind::Screenshot:
    case Kind::Dump: {
      // Checked after trimming: a name of blanks alone is no name.
      if (trim(m_rest).empty()) return error(std::string(m_name) + " needs a file name");
      m_command.text = std::string(trim(m_rest));
      break;
    }
    case Kind::Printer: {
      if (m_args.size() != 1) return error("printer needs none or WxH");
      // Leaves the page empty, which is how the command says that there is no printer.
      if (m_args[0] == "none") break;
      const std::string_view size = m_args[0];
      // Splits at the first 'x': "800x600" gives 800 and 600. In "800x600x2" the second part is
      // "600x2", which is not a whole number and is refused.
      const std::size_t x = size.find('x');
      auto w = x == std::string_view::npos ? std::nullopt : number<int>(size.substr(0, x));
      auto h = x == std::string_view::npos ? std::nullopt : number<int>(size.substr(x + 1));
      if (!w || !h || *w < 1 || *h < 1) return error("printer needs none or WxH, not " + quoted(size));
      m_command.page = Point{*w, *h};
      break;
    }
    case Kind::SavePage: {
      if (m_args.size() < 2) return error("savepage needs N and a file name");
      auto n = number<int>(m_args[0]);
      if (!n || *n < 1) return error("savepage needs a page number from 1, not " + quoted(m_args[0]));
      m_command.page_number = *n;
      // The file name is cut from the raw line, not taken from the second word, so that it may
      // hold spaces: "2 my page.png" loses "2" and then the blank, leaving "my page.png".
      std::string_view rest = trim(m_rest);
      rest.remove_prefix(m_args[0].size());
      m_command.text = std::string(trim(rest));
      break;
    }
    case Kind::Quit:
      // The word list stops at a comment, so "quit # done" still counts as having no arguments.
      TRY(no_args());
      break;
  }
  return m_command;
}

}  // namespace

Result<std::vector<Command>> parse_script(std::string_view script) {
  std::vector<Command> commands;
  int line_number = 0;
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    // The last line may lack a newline; the whole remainder is then consumed, which ends the loop.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Counted before blank and comment lines are skipped, so that reported numbers match those in
    // an editor.
    ++line_number;
    // Drops the carriage return of a CRLF line end, which would otherwise become part of the last
    // argument or the typed text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view content = line;
    while (!content.empty() && is_blank(content.front())) content.remove_prefix(1);
    if (content.empty() || content.front() == '#') continue;
    std::size_t name_end = 0;
    while (name_end < content.size() && !is_blank(content[name_end])) ++name_end;
    // The rest still begins with the blank after the name, which rest_of_line expects to remove.
    LineParser parser(line_number, content.substr(0, name_end), content.substr(name_end));
    commands.push_back(TRY(parser.parse()));
  }
  return commands;
}

Result<std::vector<Command>> load_script(const std::string& path) {
  auto text = read_whole_file(path, MAX_SCRIPT_BYTES);
  if (!text.failed()) return parse_script(text.value());
  const std::string cannot = "cannot read " + path + ": ";
  struct stat st {};
  switch (text.error()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Error{ErrorCode::NotFound, cannot + "there is no such file"};
    case ERROR_INVALID_DATA:
      return Error{ErrorCode::InvalidArgument, cannot + "a script is at most " +
                                                   std::to_string(MAX_SCRIPT_BYTES >> 20) + " MB long"};
    case ERROR_ACCESS_DENIED:
      // Only the sentence tells these apart; a stat never waits on a FIFO.
      if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return Error{ErrorCode::AccessDenied, cannot + "permission denied"};
      return Error{ErrorCode::InvalidArgument, cannot + (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file")};
    default:
      return Error{ErrorCode::IoError, cannot + "the read failed"};
  }
}

}  // namespace plat::automation
