// The initialisation-file reader on arbitrary files: the text must survive a round trip byte for
// byte, an edit must change only its own entry, and a read through the Win32 call must answer the
// value cut to the buffer (or the default) with its terminator, never beyond the buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSandbox.h"
#include "kernel/ProfileText.h"
#include "win32/kernel.h"

using plat::ProfileText;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::optional<std::string> value_of(const ProfileText& text, std::string_view section, std::string_view key) {
  auto value = text.value(section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// One buffer size per input, taken from its length, so the corpus walks every cut.
void check_read(const std::string& path, std::size_t input_size, const std::optional<std::string>& expected) {
  const DWORD size = 1 + static_cast<DWORD>(input_size % 300);
  char buffer[300 + 16];
  std::memset(buffer, '#', sizeof buffer);
  DWORD count = GetPrivateProfileString("velmora", "IDIOMA", "dflt", buffer, size, path.c_str());
  std::string_view full = expected ? std::string_view(*expected) : std::string_view("dflt");
  check(count < size && buffer[count] == '\0');
  check(std::string_view(buffer, count) == full.substr(0, size - 1));
  check(buffer[size] == '#');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz_input_file("fuzz.ini", data, size);
  auto text = ProfileText::parse(bytes);
  if (!text) {
    check(bytes.find('\0') != std::string_view::npos);
    check_read(path, size, std::nullopt);
    return 0;
  }
  check(text->text() == bytes);
  const auto language = value_of(*text, "Velmora", "Idioma");
  check_read(path, size, language);

  const auto track = value_of(*text, "Velmora", "Track");
  const auto other = value_of(*text, "Other", "Idioma");
  text->set("Velmora", "Idioma", "7");
  auto edited = ProfileText::parse(text->text());
  check(edited && edited->text() == text->text());
  check(value_of(*edited, "VELMORA", "idioma") == "7");
  check(value_of(*edited, "Velmora", "Track") == track);
  check(value_of(*edited, "Other", "Idioma") == other);

  edited->remove_section("Other");
  auto without = ProfileText::parse(edited->text());
  check(without && !without->value("Other", "Idioma") && value_of(*without, "Velmora", "Idioma") == "7");
  return 0;
}
