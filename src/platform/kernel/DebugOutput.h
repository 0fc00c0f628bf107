#pragma once
// Everything written with OutputDebugString is kept in memory, so tests can assert that an operation
// "reports" a message; with VELMORA_DEBUG=1 it also goes to stderr.

#include <string>
#include <string_view>

namespace plat {

std::string debug_output_log();
void clear_debug_output_log();
// OutputDebugString's store; the text as given, no line ending added.
void append_debug_output(std::string_view text);

}  // namespace plat
