/*
 * Holds the script's vocabulary as two constant tables: one ties each command name to its kind,
 * argument form and help text, the other ties key names to virtual-key codes. The script parser
 * searches both through the spans returned at the end, so the accepted names are defined here and
 * not in the parser's own code.
 */
#include "automation/ScriptCommands.h"

#include "win32/user.h"

namespace plat::automation {

namespace {

using Kind = Command::Kind;

// The parser compares names exactly, so "Move" is unknown. It takes only the name and kind from a
// row; the argument form is descriptive text and enforces nothing. A new kind also needs a case in
// LineParser::parse, or its arguments go unchecked and unstored. Names must stay unique, because
// the search keeps the last match.
constexpr ScriptCommandInfo COMMANDS[] = {
    {"move", Kind::Move, "X Y", "moves the pointer to (X, Y), in screen pixels"},
    {"down", Kind::Down, "[X Y]", "presses the left button (after moving there, when given)"},
    {"up", Kind::Up, "[X Y]", "releases the left button (after moving there, when given)"},
    {"click", Kind::Click, "X Y", "moves there, presses and releases the left button"},
    {"dblclick", Kind::DoubleClick, "X Y", "two clicks within the double-click time"},
    {"rdown", Kind::RightDown, "[X Y]", "presses the right button"},
    {"rup", Kind::RightUp, "[X Y]", "releases the right button"},
    {"key", Kind::Key, "C", "types one character, as a keyboard would (key down, character, key up)"},
    {"keydown", Kind::KeyDown, "NAME", "presses a key that makes no character (names below)"},
    {"keyup", Kind::KeyUp, "NAME", "releases that key"},
    {"text", Kind::Text, "STRING", "types the characters of the rest of the line, one after another"},
    {"wait", Kind::Wait, "MS", "advances the virtual clock by MS, delivering timers, paints and all that is due"},
    {"screenshot", Kind::Screenshot, "FILE", "writes the composed screen as a 24-bit BMP"},
    {"dump", Kind::Dump, "FILE", "writes a JSON snapshot of the windows and the game"},
    {"quit", Kind::Quit, "", "asks the program to close; its exit code is the run's"},
    {"printer", Kind::Printer, "WxH",
     "a printer whose page is W x H pixels at 300 dpi, printable to its edges; printer none: no printer"},
    {"savepage", Kind::SavePage, "N FILE", "writes printed page N (from 1) as a PNG file"},
};

// Matched without regard to case, so two names may not differ by case alone.
constexpr ScriptKeyName KEY_NAMES[] = {
    {"Left", VK_LEFT},      {"Right", VK_RIGHT},   {"Up", VK_UP},    {"Down", VK_DOWN},  {"Home", VK_HOME},
    {"End", VK_END},        {"Escape", VK_ESCAPE}, {"Enter", VK_RETURN}, {"Backspace", VK_BACK},
    {"Delete", VK_DELETE},  {"Insert", VK_INSERT}, {"Tab", VK_TAB},       {"F1", VK_F1},    {"F2", VK_F2},      {"F3", VK_F3},
    {"F4", VK_F4},          {"F5", VK_F5},         {"F6", VK_F6},    {"F7", VK_F7},      {"F8", VK_F8},
    {"F9", VK_F9},          {"F10", VK_F10},       {"F11", VK_F11},  {"F12", VK_F12},
    // Held from keydown to keyup: the keys typed meanwhile make shortcuts (Control, then key s).
    {"Control", VK_CONTROL}, {"Shift", VK_SHIFT},  {"Alt", VK_MENU},
};

}  // namespace

// The span refers to an array with static storage, so callers may keep it for the whole run.
std::span<const ScriptCommandInfo> script_commands() { return COMMANDS; }

std::span<const ScriptKeyName> script_key_names() { return KEY_NAMES; }

}  // namespace plat::automation
