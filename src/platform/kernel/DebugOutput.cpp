#include "kernel/DebugOutput.h"

namespace plat {
namespace {
// Never destroyed, so that the destructors of the program's statics can still report.
std::string& log() {
  static std::string* text = new std::string;
  return *text;
}
}  // namespace

std::string debug_output_log() { return log(); }

void clear_debug_output_log() { log().clear(); }

void append_debug_output(std::string_view text) { log() += text; }

}  // namespace plat
