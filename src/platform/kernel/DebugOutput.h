#pragma once
// Everything written with OutputDebugString is kept in memory, so tests can assert that an operation
// "reports" a message; with VELMORA_DEBUG=1 it also goes to stderr.

#include <string>

namespace plat {

std::string debug_output_log();
void clear_debug_output_log();

}  // namespace plat
