/*
 * Turns one wallpaper request into calls of the desktop's own command-line tool.
 * apply_desktop_wallpaper picks the desktop from the environment and hands over to one of three
 * routines: gsettings with a schema per desktop, xfconf-query, or the Plasma tool. They go through
 * run, which turns a non-zero exit into an error, and TRY returns at the first failure, so
 * settings written before it stay written. The gsettings route also writes values in GVariant
 * syntax and parses them back to compare what was stored.
 */
#include "shell/DesktopWallpaper.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "shell/ChildProcess.h"

namespace plat {
namespace {

constexpr int TOOL_TIMEOUT_MS = 5000;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool has_session_bus() {
  if (!environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  struct stat st {};
  // A set address is enough; otherwise the path must exist and be a socket, so a plain file of
  // that name does not count.
  return !runtime.empty() && ::stat((runtime + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

Result<std::string> run(const std::vector<std::string>& argv) {
  ChildResult done = TRY(run_and_wait(argv, TOOL_TIMEOUT_MS));
  // argv needs at least two entries because the message names argv[1]; a status of -1, from a
  // signal, lands here too.
  if (done.exit_status != 0)
    return Error{ErrorCode::IoError, argv[0] + " " + argv[1] + " ended with status " + std::to_string(done.exit_status)};
  return done.output;
}

// --- gsettings

struct Schema {
  const char* id;
  const char* key;
  bool uri;  // the key holds a file:// address, else a plain path
};

// A GVariant string literal, as gsettings parses its value argument.
std::string quoted(std::string_view text) {
  // The quote and the backslash get a backslash in front: it's becomes 'it\'s'. Without it a path
  // with a quote in it would end the literal early.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

// Encodes one code point in one to four bytes by size. 0xE9 takes the second branch: 0xC0 | 3
// gives C3 and 0x80 | 0x29 gives A9.
void append_utf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The string gsettings printed for a value (one quoted GVariant string and a line end); none when
// the text is anything else.
std::optional<std::string> printed_string(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() < 2 || (text[0] != '\'' && text[0] != '"') || text.back() != text[0]) return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the escaped character, which must lie before the closing quote: in 'a\' the
    // backslash would escape that quote, so the text is refused.
    if (++i + 1 >= text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'u':
      case 'U': {
        const std::size_t digits = text[i] == 'u' ? 4 : 8;
        if (i + digits + 1 >= text.size()) return std::nullopt;
        std::string hex(text.substr(i + 1, digits));
        char* end = nullptr;
        unsigned long code = std::strtoul(hex.c_str(), &end, 16);
        if (hex.size() != digits || *end != '\0') return std::nullopt;
        append_utf8(out, code);
        i += digits;
        break;
      }
      default: out += text[i]; break;
    }
  }
  return out;
}

// Every key of the schema with its value as gsettings prints it; one call answers for all of them.
Result<std::map<std::string, std::string>> read_schema(const Schema& schema) {
  std::istringstream listed(TRY(run({"gsettings", "list-recursively", schema.id})));
  std::map<std::string, std::string> keys;
  for (std::string line; std::getline(listed, line);) {
    // "<schema> <key> <value>"
    const auto key_at = line.find(' ');
    const auto value_at = key_at == std::string::npos ? key_at : line.find(' ', key_at + 1);
    // Lines without two spaces or from another schema, such as a child schema, are skipped; the
    // value keeps its own spaces because just the first two split the line.
    if (value_at == std::string::npos || line.compare(0, key_at, schema.id) != 0) continue;
    keys[line.substr(key_at + 1, value_at - key_at - 1)] = line.substr(value_at + 1);
  }
  return keys;
}

Result<void> apply_gsettings(const Schema& schema, bool dark_too, const WallpaperRequest& request) {
  if (!has_session_bus()) return Error{ErrorCode::DeviceUnavailable, "no session bus for the desktop settings"};
  const std::string dark = std::string(schema.key) + "-dark";
  // Without the dark variant a dark desktop style keeps showing the old picture.
  const bool set_dark = dark_too && TRY(read_schema(schema)).count(dark) != 0;
  const std::string value = request.file.empty() ? "" : schema.uri ? file_uri(request.file) : request.file;
  std::vector<std::pair<std::string, std::string>> wanted{{schema.key, value}};
  if (set_dark) wanted.emplace_back(dark, value);
  wanted.emplace_back("picture-options", request.file.empty() ? "none" : request.tiled ? "wallpaper" : "scaled");
  for (const auto& [key, text] : wanted) TRY(run({"gsettings", "set", schema.id, key, quoted(text)}));
  const auto kept = TRY(read_schema(schema));
  for (const auto& [key, text] : wanted) {
    auto found = kept.find(key);
    // The stored text is decoded before comparing, since gsettings may print it with other quotes
    // or escapes than quoted wrote. An unparsable value gives nullopt, which differs from any text
    // and so fails.
    if (found == kept.end() || printed_string(found->second) != text)
      return Error{ErrorCode::IoError, std::string("gsettings did not keep ") + schema.id + " " + key};
  }
  return {};
}

// --- XFCE

Result<void> apply_xfce(const WallpaperRequest& request) {
  std::istringstream listed(TRY(run({"xfconf-query", "-c", "xfce4-desktop", "-l"})));
  // The pattern must match the whole line, so just the backdrops xfconf already lists are changed,
  // and deeper or shorter paths are left alone.
  static const std::regex backdrop("/backdrop/screen[^/]*/monitor[^/]*/workspace[^/]*/last-image");
  std::vector<std::string> properties;
  for (std::string line; std::getline(listed, line);)
    if (std::regex_match(line, backdrop)) properties.push_back(line);
  if (properties.empty()) return Error{ErrorCode::NotFound, "xfce4-desktop lists no backdrop"};
  // image-style: 0 none, 2 tiled, 4 scaled.
  const std::string style = request.file.empty() ? "0" : request.tiled ? "2" : "4";
  for (const std::string& property : properties) {
    TRY(run({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", request.file}));
    // last-image has 10 characters; cutting them leaves the path with its trailing slash, ready
    // for the sibling property.
    const std::string style_property = property.substr(0, property.size() - 10) + "image-style";
    // -n with a type creates the style property where it does not exist yet; last-image was
    // listed, so it needs neither.
    TRY(run({"xfconf-query", "-c", "xfce4-desktop", "-p", style_property, "-n", "-t", "int", "-s", style}));
  }
  return {};
}

// --- KDE

Result<void> apply_kde(const WallpaperRequest& request) {
  // Plasma has no "no wallpaper"; the file that follows replaces the picture anyway.
  if (request.file.empty()) return {};
  TRY(run({"plasma-apply-wallpaperimage", request.file}));
  return {};
}

}  // namespace

Desktop desktop_from(std::string_view current_desktop) {
  while (!current_desktop.empty()) {
    auto colon = current_desktop.find(':');
    // With no colon left, substr takes the rest and the next line empties the view, which ends the
    // loop. For Foo:KDE, foo matches nothing and kde decides; an empty list gives Other.
    const std::string name = lower(current_desktop.substr(0, colon));
    current_desktop.remove_prefix(colon == std::string_view::npos ? current_desktop.size() : colon + 1);
    if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback" || name == "ubuntu" ||
        name == "unity" || name == "budgie" || name == "pantheon")
      return Desktop::Gnome;
    if (name == "x-cinnamon" || name == "cinnamon") return Desktop::Cinnamon;
    if (name == "mate") return Desktop::Mate;
    if (name == "xfce") return Desktop::Xfce;
    if (name == "kde") return Desktop::Kde;
  }
  return Desktop::Other;
}

std::string file_uri(std::string_view posix_path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char c : posix_path) {
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u == '-' || u == '.' || u == '_' || u == '~' || u == '/') {
      uri += c;
    } else {
      uri += '%';
      // The high, then the low half of the byte: a space, 0x20, becomes %20. The byte is unsigned,
      // so 0xC3 indexes 12 and 3 rather than going negative.
      uri += HEX[u >> 4];
      uri += HEX[u & 0xF];
    }
  }
  return uri;
}

Result<void> apply_desktop_wallpaper(const WallpaperRequest& request) {
  const std::string current = environment("XDG_CURRENT_DESKTOP");
  switch (desktop_from(current)) {
    case Desktop::Gnome:
      return apply_gsettings({"org.gnome.desktop.background", "picture-uri", true}, true, request);
    case Desktop::Cinnamon:
      return apply_gsettings({"org.cinnamon.desktop.background", "picture-uri", true}, false, request);
    case Desktop::Mate:
      return apply_gsettings({"org.mate.background", "picture-filename", false}, false, request);
    case Desktop::Xfce:
      return apply_xfce(request);
    case Desktop::Kde:
      return apply_kde(request);
    case Desktop::Other:
      break;
  }
  return Error{ErrorCode::Unsupported, "no way to set the wallpaper of the desktop '" + current + "'"};
}

}  // namespace plat
