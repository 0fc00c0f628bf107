// The automation script parser on arbitrary files: it either fails with a message naming a line,
// kept to one printable line, or returns commands whose arguments are what the runner relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/Script.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  auto parsed = plat::automation::parse_script(script);
  if (parsed.is_error()) {
    const std::string& message = parsed.error().detail;
    check(message.rfind("line ", 0) == 0);
    // Printable and short: control bytes are escaped and long quotes cut.
    check(message.size() < 400);
    for (char c : message) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  using Kind = plat::automation::Command::Kind;
  int last_line = 0;
  for (const auto& command : parsed.value()) {
    check(command.line > last_line);
    last_line = command.line;
    switch (command.kind) {
      case Kind::Move:
      case Kind::Click:
      case Kind::DoubleClick: check(command.at.has_value()); break;
      case Kind::Key: check(command.text.size() == 1); break;
      case Kind::Text: check(!command.text.empty()); break;
      case Kind::KeyDown:
      case Kind::KeyUp: check(command.virtual_key != 0); break;
      case Kind::Screenshot:
      case Kind::Dump:
        check(!command.text.empty() && command.text.front() != ' ' && command.text.back() != ' ');
        break;
      default: break;
    }
  }
  return 0;
}
