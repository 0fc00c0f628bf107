#include "automation/Usage.h"

#include <algorithm>

#include "automation/ScriptCommands.h"

namespace plat::automation {

namespace {

constexpr OptionInfo OPTIONS[] = {
    {"--window", "WxH", "play in a window of that size instead of full screen"},
    {"--screen", "WxH", "the screen size the game is told (the virtual screen of a headless run)"},
    {"--scale", "N|auto", "each pixel of the game N x N pixels of the display (1 to 8, kept for the next runs); auto: the desktop's"},
    {"--depth", "N", "the colour depth the game is told: 8, 16, 24 or 32 (16 draws a real 5-6-5 screen)"},
    {"--headless", "", "run without a display: virtual screen, virtual time, input from a script"},
    {"--script", "FILE", "the automation script of a headless run (commands below)"},
    {"--help", "", "print this help and exit"},
    {"--version", "", "print the version and exit"},
};

void append_row(std::string* out, const std::string& left, const char* right) {
  std::string line = "  " + left;
  // The meaning starts at column 22, or two spaces after a longer left part. "--depth N" makes 11
  // characters with the indent and is padded to 22; a line of 25 grows to 27, so the text is never
  // cut.
  line.resize(std::max<std::size_t>(line.size() + 2, 22), ' ');
  *out += line + right + "\n";
}

}  // namespace

std::span<const OptionInfo> command_line_options() { return OPTIONS; }

std::string_view program_summary() { return "a full-screen jigsaw-puzzle game"; }

std::string usage_text(std::string_view program) {
  std::string out = "Usage: " + std::string(program) + " [OPTION]...\n";
  out += "Velmora Puzzle, " + std::string(program_summary()) + ".\n\nOptions:\n";
  // Tests the first character, so a missing argument must be an empty string, never null.
  for (const OptionInfo& o : OPTIONS) append_row(&out, std::string(o.name) + (*o.argument ? " " : "") + o.argument, o.meaning);
  out += "\nAutomation script (--headless --script FILE): one command a line, '#' starts a comment,\n"
         "coordinates are screen pixels.\n";
  for (const ScriptCommandInfo& c : script_commands())
    append_row(&out, std::string(c.name) + (*c.arguments ? " " : "") + c.arguments, c.meaning);
  out += "\nKey names of keydown and keyup:";
  for (const ScriptKeyName& k : script_key_names()) out += std::string(" ") + k.name;
  out += "\n\nA malformed command line or script is reported on stderr with exit code 2.\n";
  return out;
}

}  // namespace plat::automation
