// manpage: writes the game's manual page (troff, section 6) from the tables `--help` prints, so the
// two never drift apart.
//
//   manpage VERSION FILE.6

#include <cstdio>
#include <fstream>
#include <string>

#include "automation/ScriptCommands.h"
#include "automation/Usage.h"

namespace {

using namespace plat::automation;

// Hyphens and backslashes as troff wants them in running text.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A bare hyphen may be typeset as a typographic one, which would spoil options copied from the
    // page. The name --window becomes \-\-window, and a backslash becomes \e so that troff does
    // not take it for the start of an escape.
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  return out;
}

// Writes one tagged paragraph: the name in bold, the argument in italics if there is one, then the
// meaning. The closing full stop is added here, so the meanings in the tables should come without
// one.
void item(std::ofstream& out, const std::string& name, const std::string& argument, const std::string& meaning) {
  out << ".TP\n.B " << roff(name);
  if (!argument.empty()) out << " \\fI" << roff(argument) << "\\fR";
  out << "\n" << roff(meaning) << ".\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name counts as an argument, so 3 means exactly a version and a file name.
  if (argc != 3) {
    std::fprintf(stderr, "usage: manpage VERSION FILE.6\n");
    return 2;
  }
  // Binary mode keeps the line ends as plain newlines on any platform, and an existing page is
  // replaced.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << ".TH VELMORA 6 \"\" \"Velmora Puzzle " << argv[1] << "\" \"Games\"\n"
      << ".SH NAME\nvelmora \\- " << roff(std::string(program_summary())) << "\n"
      << ".SH SYNOPSIS\n.B velmora\n[\\fIOPTION\\fR]...\n"
      << ".SH DESCRIPTION\n"
         "Velmora Puzzle cuts a picture into interlocking pieces and lets the player drag, join, box and\n"
         "solve them against the clock, with hints, a score, an honour roll, saved games, six languages,\n"
         "video clips, music, printing and wallpaper. It plays full screen unless told otherwise.\n"
      << ".SH OPTIONS\n";
  // The options and the script commands below share item(), so both sections keep the same form.
  for (const OptionInfo& o : command_line_options()) item(out, o.name, o.argument, o.meaning);
  out << ".SH AUTOMATION SCRIPTS\n"
         "With \\fB\\-\\-headless \\-\\-script\\fR \\fIFILE\\fR the unchanged game runs without a display on a\n"
         "virtual clock and takes its input from \\fIFILE\\fR, one command a line; a line whose first word\n"
         "starts with # is a comment, and coordinates are screen pixels. Between commands the game runs\n"
         "until it has nothing left to do.\n";
  for (const ScriptCommandInfo& c : script_commands()) item(out, c.name, c.arguments, c.meaning);
  out << ".PP\nThe key names of \\fBkeydown\\fR and \\fBkeyup\\fR, matched without regard to case:";
  // Each name brings its own leading space, so the list follows the colon above and ends cleanly
  // before the full stop.
  for (const ScriptKeyName& k : script_key_names()) out << " " << roff(k.name);
  out << ".\n"
      << ".SH FILES\n"
         ".TP\n.I /usr/share/velmora\nThe pictures, clips, music, help pages and the resource archive.\n"
         ".TP\n.I $XDG_DATA_HOME/velmora\nSaved games and the honour roll of an installed copy\n"
         "(\\fI~/.local/share/velmora\\fR by default).\n"
         ".TP\n.I $XDG_CONFIG_HOME/velmora\nThe settings file and the wallpaper picture\n"
         "(\\fI~/.config/velmora\\fR by default).\n"
      << ".SH EXIT STATUS\n0 when the game ends normally, 2 for a malformed command line or script, another\n"
         "non-zero value when the game cannot start.\n";
  // Closing first flushes the buffer, so the test below also catches a failure in the last write.
  // A file that could not be opened ends up there too.
  out.close();
  if (!out) {
    std::fprintf(stderr, "manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
