#pragma once
// What `--help` prints and the manual page is made from: the command line's options and the
// automation script's commands, from the tables the parsers read.

#include <span>
#include <string>
#include <string_view>

namespace plat::automation {

struct OptionInfo {
  const char* name;
  const char* argument;  // empty when the option takes none
  const char* meaning;
};

std::span<const OptionInfo> command_line_options();

// One line that says what the program is.
std::string_view program_summary();

// The whole help text for `program` (the name it was started by).
std::string usage_text(std::string_view program);

}  // namespace plat::automation
