#pragma once
// The automation script of a headless run, one command a line:
//   move X Y | down [X Y] | up [X Y] | click X Y | dblclick X Y | rdown [X Y] | rup [X Y]
//   key C | keydown NAME | keyup NAME | text STRING | wait MS | screenshot FILE | dump FILE | quit
//   printer none | printer WxH        the headless printer: absent, or present with a page of W x H
//                                     pixels at 300 dpi printable to its edges
//   savepage N FILE                   printed page N (from 1) as a PNG file
// A line whose first non-blank character is '#' is a comment, and so is a '#' word after a command's
// arguments. `key`, `text`, `screenshot` and `dump` take the rest of the line as it stands (so `key #`
// types '#', and file names may hold spaces). Characters are UTF-8 in the file and Windows-1252 in
// the commands. NAME is one of the keys that make no character of their own (matched without case).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "gfx/Rect.h"

namespace plat::automation {

struct Command {
  enum class Kind {
    Move,
    Down,
    Up,
    Click,
    DoubleClick,
    RightDown,
    RightUp,
    Key,
    KeyDown,
    KeyUp,
    Text,
    Wait,
    Screenshot,
    Dump,
    Printer,
    SavePage,
    Quit,
  };

  Kind kind = Kind::Quit;
  int line = 0;
  std::optional<Point> at;   // pointer commands
  int virtual_key = 0;       // keydown, keyup
  std::string text;          // key (one character), text, or the file of screenshot and dump
  std::uint64_t ms = 0;      // wait
  std::optional<Point> page;  // printer: the page's width and height, none for no printer
  int page_number = 0;        // savepage

  bool operator==(const Command&) const = default;
};

// A malformed line fails the whole script; the error's detail begins "line N: ".
Result<std::vector<Command>> parse_script(std::string_view script);
Result<std::vector<Command>> load_script(const std::string& path);

}  // namespace plat::automation
