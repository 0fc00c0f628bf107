#include "automation/Script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../StuckFifo.h"
#include "win32/user.h"

namespace plat::automation {
namespace {

using Kind = Command::Kind;

// Builds the expected command for a one-line script, hence the fixed line number. The defaults
// stand for whatever a command does not use.
Command make(Kind kind, std::optional<Point> at = std::nullopt, int vk = 0, std::string text = {},
             std::uint64_t ms = 0) {
  Command c;
  c.kind = kind;
  c.line = 1;
  c.at = at;
  c.virtual_key = vk;
  c.text = std::move(text);
  c.ms = ms;
  return c;
}

struct Parsed {
  const char* line;
  Command expected;
};

TEST(Script, ParsesEveryCommand) {
  // Blanks and # depend on the command. After key the next character is literal, even a space or
  // #, and blanks after it are dropped. Text keeps extra leading spaces, and file names keep inner
  // spaces but lose trailing ones. Elsewhere # starts a comment. Key names ignore case, and a
  // final carriage return is ignored.
  const Parsed cases[] = {
      {"move 10 20", make(Kind::Move, Point{10, 20})},
      {"move -1 -1", make(Kind::Move, Point{-1, -1})},
      {"down", make(Kind::Down)},
      {"down 5 6", make(Kind::Down, Point{5, 6})},
      {"up 7 8", make(Kind::Up, Point{7, 8})},
      {"up", make(Kind::Up)},
      {"click 100 200", make(Kind::Click, Point{100, 200})},
      {"dblclick 3 4", make(Kind::DoubleClick, Point{3, 4})},
      {"rdown", make(Kind::RightDown)},
      {"rup 1 2", make(Kind::RightUp, Point{1, 2})},
      {"key a", make(Kind::Key, {}, 0, "a")},
      {"key #", make(Kind::Key, {}, 0, "#")},
      {"key  ", make(Kind::Key, {}, 0, " ")},
      {"key x   ", make(Kind::Key, {}, 0, "x")},
      {"key \xC3\xB1", make(Kind::Key, {}, 0, "\xF1")},  // n with tilde, UTF-8 in, CP1252 out
      {"keydown Left", make(Kind::KeyDown, {}, VK_LEFT)},
      {"keydown escape", make(Kind::KeyDown, {}, VK_ESCAPE)},
      {"keydown F12", make(Kind::KeyDown, {}, VK_F12)},
      {"keyup Enter", make(Kind::KeyUp, {}, VK_RETURN)},
      {"keyup Backspace # done", make(Kind::KeyUp, {}, VK_BACK)},
      {"text Hola Se\xC3\xB1or", make(Kind::Text, {}, 0, "Hola Se\xF1or")},
      {"text  two spaces", make(Kind::Text, {}, 0, " two spaces")},
      {"wait 0", make(Kind::Wait)},
      {"wait 1500", make(Kind::Wait, {}, 0, {}, 1500)},
      {"screenshot out/shot 1.bmp ", make(Kind::Screenshot, {}, 0, "out/shot 1.bmp")},
      {"dump state.json", make(Kind::Dump, {}, 0, "state.json")},
      {"quit", make(Kind::Quit)},
      {"  \tmove 1 2 # trailing comment", make(Kind::Move, Point{1, 2})},
      {"quit\r", make(Kind::Quit)},
  };
  for (const Parsed& c : cases) {
    auto parsed = parse_script(c.line);
    // Must be fatal, because the lines below read the value, which a failed parse does not have.
    ASSERT_FALSE(parsed.is_error()) << c.line << ": " << parsed.error().detail;
    ASSERT_EQ(parsed.value().size(), 1u) << c.line;
    // Compares whole commands, so a field set by mistake fails too.
    EXPECT_EQ(parsed.value()[0], c.expected) << c.line;
  }
}

TEST(Script, SkipsCommentsAndBlankLinesAndNumbersLinesFromOne) {
  auto parsed = parse_script("# set up\n\n   \nclick 1 2\n  # again\nquit\n");
  ASSERT_FALSE(parsed.is_error()) << parsed.error().detail;
  ASSERT_EQ(parsed.value().size(), 2u);
  // Skipped lines still count: click is on the fourth line and quit on the sixth, though they are
  // the first and second commands.
  EXPECT_EQ(parsed.value()[0].line, 4);
  EXPECT_EQ(parsed.value()[1].line, 6);
}

struct Malformed {
  const char* script;
  const char* message;  // the start of the error's detail
};

TEST(Script, AMalformedLineFailsWithItsNumber) {
  // Command names are case sensitive, unlike key names. A bare down is valid but a bare click is
  // not, and keydown accepts named keys, not letters. The last case shows that valid lines before
  // the bad one do not save the script.
  const Malformed cases[] = {
      {"mvoe 1 2", "line 1: unknown command 'mvoe'"},
      {"quit\nMove 1 2", "line 2: unknown command 'Move'"},
      {"move 1", "line 1: move needs X Y"},
      {"move 1 2 3", "line 1: move needs X Y"},
      {"move 1 y", "line 1: coordinates must be whole numbers"},
      {"move 1.5 2", "line 1: coordinates must be whole numbers"},
      {"down 4", "line 1: down takes no arguments or X Y"},
      {"click", "line 1: click needs X Y"},
      {"key", "line 1: key needs one character"},
      {"key ab", "line 1: key types one character"},
      {"keydown", "line 1: keydown needs one key name"},
      {"keydown A", "line 1: unknown key 'A'"},
      {"keyup Left Right", "line 1: keyup needs one key name"},
      {"text", "line 1: text needs the characters to type"},
      {"wait", "line 1: wait needs MS"},
      {"wait -5", "line 1: wait needs a whole number of milliseconds"},
      {"wait 10ms", "line 1: wait needs a whole number of milliseconds"},
      {"screenshot", "line 1: screenshot needs a file name"},
      {"dump ", "line 1: dump needs a file name"},
      {"dump  \t ", "line 1: dump needs a file name"},
      {"screenshot \t\t", "line 1: screenshot needs a file name"},
      {"quit now", "line 1: quit takes no arguments"},
      {"# fine\nclick 1 2\n\nwait x", "line 4: wait needs a whole number"},
  };
  for (const Malformed& c : cases) {
    auto parsed = parse_script(c.script);
    ASSERT_TRUE(parsed.is_error()) << c.script;
    EXPECT_EQ(parsed.error().code, ErrorCode::Malformed);
    // Searching only at position 0 tests for a prefix, so the detail may continue after the
    // expected start.
    EXPECT_EQ(parsed.error().detail.rfind(c.message, 0), 0u) << c.script << " -> " << parsed.error().detail;
  }
}

TEST(Script, MessagesEscapeControlBytesAndCutLongLines) {
  const std::string long_word(1 << 20, 'z');
  // Quoted input is cut to 60 characters and marked with dots, so a word of a million letters
  // still gives a short message.
  const std::string cut = "'" + std::string(60, 'z') + "...'";
  const struct {
    std::string script;
    std::string detail;
  } cases[] = {
      {"mv\x01\x1b[2J 1 2", "line 1: unknown command 'mv\\x01\\x1b[2J'"},
      {"keydown " + long_word, "line 1: unknown key " + cut},
      {"printer 4x\x1b[2J", "line 1: printer needs none or WxH, not '4x\\x1b[2J'"},
      {"printer " + long_word, "line 1: printer needs none or WxH, not " + cut},
      {"savepage \x01\x7f page.png", "line 1: savepage needs a page number from 1, not '\\x01\\x7f'"},
      {"savepage " + long_word + " page.png", "line 1: savepage needs a page number from 1, not " + cut},
  };
  for (const auto& c : cases) {
    auto parsed = parse_script(c.script);
    // Prints the expected detail instead of the script, which may hold control bytes or a megabyte
    // of text.
    ASSERT_TRUE(parsed.is_error()) << c.detail;
    // Here the whole detail must match, so nothing uncut or unescaped can follow.
    EXPECT_EQ(parsed.error().detail, c.detail);
  }
}

TEST(Script, AWaitLongerThanTheClockCountsIsAWaitToItsEnd) {
  // The first number is the largest 64-bit value and the second does not fit in 64 bits. Both are
  // accepted, and the second is held at the maximum instead of wrapping or failing.
  auto parsed = parse_script("wait 18446744073709551615\nwait 99999999999999999999999\n");
  ASSERT_FALSE(parsed.is_error()) << parsed.error().detail;
  EXPECT_EQ(parsed.value()[0].ms, UINT64_MAX);
  EXPECT_EQ(parsed.value()[1].ms, UINT64_MAX);
}

TEST(Script, LoadingAMissingFileFails) {
  auto loaded = load_script("/nonexistent/velmora-script.txt");
  ASSERT_TRUE(loaded.is_error());
  // A missing file has its own code, distinct from the one for a malformed script.
  EXPECT_EQ(loaded.error().code, ErrorCode::NotFound);
}

TEST(Script, OnlyARegularFileOfBoundedSizeIsRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velmora-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder");
  // Sparse: a runaway file costs the test nothing.
  std::filesystem::path huge = dir / "huge";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, std::uintmax_t{17} << 20);
  std::ofstream(dir / "good") << "wait 5\nquit\n";
  struct Case {
    std::string path;
    ErrorCode code;
    const char* says;
  };
  const Case cases[] = {
      {"/dev/zero", ErrorCode::InvalidArgument, "it is not a regular file"},
      {(dir / "folder").string(), ErrorCode::InvalidArgument, "it is a folder"},
      {huge.string(), ErrorCode::InvalidArgument, "a script is at most 16 MB long"},
      {(dir / "missing").string(), ErrorCode::NotFound, "there is no such file"},
  };
  for (const Case& c : cases) {
    auto loaded = load_script(c.path);
    ASSERT_TRUE(loaded.is_error()) << c.path;
    EXPECT_EQ(loaded.error().code, c.code) << c.path;
    EXPECT_EQ(loaded.error().detail, "cannot read " + c.path + ": " + c.says);
  }
  test_fifo::StuckFifo fifo((dir / "fifo").string());
  ASSERT_TRUE(fifo.made());
  EXPECT_TRUE(fifo.returns_by_itself([&] {
    auto loaded = load_script((dir / "fifo").string());
    ASSERT_TRUE(loaded.is_error());
    EXPECT_EQ(loaded.error().detail, "cannot read " + (dir / "fifo").string() + ": it is not a regular file");
  }));
  auto good = load_script((dir / "good").string());
  ASSERT_FALSE(good.is_error()) << good.error().detail;
  EXPECT_EQ(good.value().size(), 2u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plat::automation
