/*
 * Plays scripts into a real message loop on a headless screen and checks what the program's window
 * received. A test opens a window, and play parses the script, starts the runner and pumps
 * messages until the window's destruction posts the quit message. Afterwards the test reads the
 * backend's message trace through seen or directly. Time is virtual, so timer and wait results are
 * exact to the millisecond.
 */
#include "automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "backend/headless/HeadlessBackend.h"
#include "base/Clock.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace plat::automation {
namespace {

// Differs from 0 and from the codes 1 and 2 with which the runner ends a failed run.
constexpr int EXIT_CODE = 5;

// The default handling of WM_CLOSE destroys the window, which leads here to WM_DESTROY and the
// quit message. That chain is how a close request ends the loop in play.
LRESULT CALLBACK program_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(EXIT_CODE);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A window that will not be closed.
LRESULT CALLBACK stubborn_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Swallowing the request means no WM_DESTROY follows, so the loop gets no quit message.
  if (message == WM_CLOSE) return 0;
  return DefWindowProc(hwnd, message, wparam, lparam);
}

struct Seen {
  UINT message;
  WPARAM wparam;
  std::uint64_t time_ms;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by its name and argument type, and prints readable fields when a
// comparison fails.
void PrintTo(const Seen& s, std::ostream* os) { *os << "{" << s.message << ", " << s.wparam << ", " << s.time_ms << "}"; }

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The tests rely on the clock standing at its start tick and on a trace that holds only their
  // own messages.
  void SetUp() override { HeadlessBackend::install({320, 240}, 32); }

  // The window covers the whole screen from (0, 0), so script coordinates equal client coordinates
  // in the expected messages.
  HWND open_window(WNDPROC proc, UINT class_style = 0) {
    WNDCLASS wc{};
    wc.style = class_style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "SCRIPTED";
    EXPECT_NE(RegisterClass(&wc), 0);
    return CreateWindowEx(0, "SCRIPTED", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                          nullptr);
  }

  // Plays the script into the program's own loop; returns the program's exit code.
  int play(const char* script) {
    auto commands = parse_script(script);
    // A fatal assertion cannot be used in a function that returns a value.
    EXPECT_FALSE(commands.is_error());
    ScriptRunner runner(commands.release_value());
    // Starting comes before the loop, and the runner stays alive until the loop ends, because the
    // script plays while messages are pumped.
    runner.start();
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      // Turns key presses into the WM_CHAR messages that the keyboard tests expect.
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam carries the exit code.
    return static_cast<int>(msg.wParam);
  }

  // The messages of interest the program's window got, in order.
  std::vector<Seen> seen(std::set<UINT> messages) const {
    std::vector<Seen> out;
    for (const auto& e : HeadlessBackend::current()->trace())
      if (messages.count(e.message)) out.push_back({e.message, e.wparam, e.time_ms});
    return out;
  }
};

TEST_F(ScriptRunnerTest, WaitDeliversEveryTimerDueInsideItInOrder) {
  HWND hwnd = open_window(program_proc);
  SetTimer(hwnd, 1, 300, nullptr);
  SetTimer(hwnd, 2, 500, nullptr);
  // The timer due exactly at the end, at 1000, belongs to the wait. The timers interleave by due
  // time: 300, 500, 600, 900, 1000.
  EXPECT_EQ(play("wait 1000\nwait 0\n"), EXIT_CODE);
  const std::uint64_t t0 = Clock::VIRTUAL_START_TICK;
  EXPECT_EQ(seen({WM_TIMER}), (std::vector<Seen>{{WM_TIMER, 1, t0 + 300},
                                                 {WM_TIMER, 2, t0 + 500},
                                                 {WM_TIMER, 1, t0 + 600},
                                                 {WM_TIMER, 1, t0 + 900},
                                                 {WM_TIMER, 2, t0 + 1000}}));
  // The clock stops at the end of the wait; the closing sequence adds no time.
  EXPECT_EQ(Clock::instance().now_ms(), t0 + 1000);
}

TEST_F(ScriptRunnerTest, TheEndOfTheScriptIsTheDesktopsCloseRequest) {
  open_window(program_proc);
  EXPECT_EQ(play("click 10 10\n"), EXIT_CODE);
  auto messages = seen({WM_LBUTTONUP, WM_CLOSE, WM_DESTROY});
  // The click is finished before the close request arrives, and that request comes once.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_DESTROY));
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptThere) {
  open_window(program_proc);
  EXPECT_EQ(play("quit\nclick 10 10\n"), EXIT_CODE);
  EXPECT_TRUE(seen({WM_LBUTTONDOWN}).empty());
  // One close in total: after quit, the end of the script does not ask again.
  EXPECT_EQ(seen({WM_CLOSE}).size(), 1u);
}

TEST_F(ScriptRunnerTest, DoubleClickIsTwoClicksInsideTheDoubleClickTime) {
  // Without CS_DBLCLKS the second press would arrive as an ordinary WM_LBUTTONDOWN.
  open_window(program_proc, CS_DBLCLKS);
  play("dblclick 50 60\n");
  auto messages = seen({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
  std::vector<UINT> kinds;
  for (const Seen& s : messages) kinds.push_back(s.message);
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(ScriptRunnerTest, ButtonsWithoutCoordinatesPressWhereThePointerIs) {
  HWND hwnd = open_window(program_proc);
  // A press with coordinates also moves the pointer, so the bare rup reports (7, 8).
  play("move 30 40\ndown\nup\nrdown 7 8\nrup\n");
  std::vector<std::pair<UINT, LPARAM>> presses;
  // The range runs from the left button's messages to the right button's release and leaves out
  // WM_MOUSEMOVE, which lies just below it.
  for (const auto& e : HeadlessBackend::current()->trace())
    if (e.hwnd == hwnd && e.message >= WM_LBUTTONDOWN && e.message <= WM_RBUTTONUP)
      presses.emplace_back(e.message, e.lparam);
  EXPECT_EQ(presses, (std::vector<std::pair<UINT, LPARAM>>{{WM_LBUTTONDOWN, MAKELPARAM(30, 40)},
                                                           {WM_LBUTTONUP, MAKELPARAM(30, 40)},
                                                           {WM_RBUTTONDOWN, MAKELPARAM(7, 8)},
                                                           {WM_RBUTTONUP, MAKELPARAM(7, 8)}}));
}

TEST_F(ScriptRunnerTest, KeysTypeAsAKeyboardWould) {
  open_window(program_proc);
  // Keys take no virtual time, so every expected message has the start tick. Left gives no WM_CHAR
  // because it types no character.
  play("key a\nkey .\nkeydown Enter\nkeyup Enter\nkeydown Left\nkeyup Left\n");
  auto messages = seen({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  EXPECT_EQ(messages, (std::vector<Seen>{{WM_KEYDOWN, 'A', Clock::VIRTUAL_START_TICK},
                                         {WM_CHAR, 'a', Clock::VIRTUAL_START_TICK},
                                         {WM_KEYUP, 'A', Clock::VIRTUAL_START_TICK},
                                         {WM_CHAR, '.', Clock::VIRTUAL_START_TICK},  // no key of its own
                                         {WM_KEYDOWN, VK_RETURN, Clock::VIRTUAL_START_TICK},
                                         {WM_CHAR, 13, Clock::VIRTUAL_START_TICK},
                                         {WM_KEYUP, VK_RETURN, Clock::VIRTUAL_START_TICK},
                                         {WM_KEYDOWN, VK_LEFT, Clock::VIRTUAL_START_TICK},
                                         {WM_KEYUP, VK_LEFT, Clock::VIRTUAL_START_TICK}}));
}

TEST_F(ScriptRunnerTest, ALongTextIsTypedInOrderOneCharacterAtATime) {
  open_window(program_proc);
  // More characters than the 10,000 posted messages a Windows queue holds by default. The final z
  // shows that the next command waits for the whole text.
  const std::string typed(20000, 'q');
  play(("text " + typed + "\nkey z\n").c_str());
  std::string chars;
  for (const Seen& s : seen({WM_CHAR})) chars += static_cast<char>(s.wparam);
  EXPECT_EQ(chars, typed + "z");
}

TEST_F(ScriptRunnerTest, HugeWaitsStopTheClockAtItsEndAndTheRunGoesOn) {
  open_window(program_proc);
  // Adding the first wait to the current tick would overflow 64 bits. The clock stops at its end
  // instead, the second wait adds nothing, and the click is still delivered.
  EXPECT_EQ(play("wait 18446744073709551615\nwait 5000\nclick 3 3\n"), EXIT_CODE);
  EXPECT_EQ(Clock::instance().now_ms(), Clock::VIRTUAL_END);
  EXPECT_EQ(seen({WM_LBUTTONDOWN}).size(), 1u);
}

// Minimises itself at its first press, as the title strip's button does.
LRESULT CALLBACK minimizing_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Static, so it outlives a single call and only the first press minimises the window.
  static bool minimized_once = false;
  if (message == WM_LBUTTONDOWN && !std::exchange(minimized_once, true)) ShowWindow(hwnd, SW_MINIMIZE);
  return program_proc(hwnd, message, wparam, lparam);
}

TEST_F(ScriptRunnerTest, AClickRestoresTheMinimisedProgram) {
  open_window(minimizing_proc);
  // The first click minimises the window, which leaves the second with no visible program to hit.
  EXPECT_EQ(play("click 5 5\nclick 6 6\nclick 7 7\n"), EXIT_CODE);
  std::vector<LPARAM> presses;
  std::vector<WPARAM> sizes;
  for (const auto& e : HeadlessBackend::current()->trace()) {
    if (e.message == WM_LBUTTONDOWN) presses.push_back(e.lparam);
    if (e.message == WM_SIZE) sizes.push_back(e.wparam);
  }
  // The second click only restores; the third reaches the program again.
  EXPECT_EQ(presses, (std::vector<LPARAM>{MAKELPARAM(5, 5), MAKELPARAM(7, 7)}));
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_RESTORED, SIZE_MINIMIZED, SIZE_RESTORED}));  // created, then the two
}

TEST_F(ScriptRunnerTest, AHeldControlMakesLettersIntoShortcuts) {
  open_window(program_proc);
  // With Control held, S types character 19, its code 0x53 reduced to the low five bits. After the
  // release the same key types a plain s again.
  play("keydown Control\nkey s\nkeyup Control\nkey s\n");
  auto messages = seen({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  const std::uint64_t t = Clock::VIRTUAL_START_TICK;
  EXPECT_EQ(messages, (std::vector<Seen>{{WM_KEYDOWN, VK_CONTROL, t},
                                         {WM_KEYDOWN, 'S', t},
                                         {WM_CHAR, 19, t},  // Ctrl+S
                                         {WM_KEYUP, 'S', t},
                                         {WM_KEYUP, VK_CONTROL, t},
                                         {WM_KEYDOWN, 'S', t},
                                         {WM_CHAR, 's', t},
                                         {WM_KEYUP, 'S', t}}));
}

TEST_F(ScriptRunnerTest, AScreenshotShowsWhatWasPaintedBeforeIt) {
  HWND hwnd = open_window(program_proc);
  HDC dc = GetDC(hwnd);
  RECT r{0, 0, 320, 240};
  // Paints directly, outside WM_PAINT, so the white can only come from drawing done before the
  // script runs.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(hwnd, dc);
  std::string path = ::testing::TempDir() + "velmora-runner-shot.bmp";
  play(("screenshot " + path + "\n").c_str());
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A row is 320 x 3 = 960 bytes, already a multiple of four, so no padding is added to the 54
  // header bytes.
  ASSERT_EQ(bytes.size(), 54u + 320 * 3 * 240);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 255);  // bottom-left pixel, blue byte
  std::remove(path.c_str());
}

using ScriptRunnerDeathTest = ScriptRunnerTest;

TEST_F(ScriptRunnerDeathTest, AProgramThatWillNotCloseEndsTheRun) {
  open_window(stubborn_proc);
  // The exit happens in a child process, so the test program itself survives. Exit code 1 marks a
  // program that ignored the close request.
  EXPECT_EXIT(play("click 1 1\n"), ::testing::ExitedWithCode(1), "did not end after the script asked it to close");
}

TEST_F(ScriptRunnerDeathTest, AFailedScreenshotEndsTheRunNamingTheLine) {
  open_window(program_proc);
  // Exit code 2 marks a failed command, and the message counts script lines from 1.
  EXPECT_EXIT(play("move 1 1\nscreenshot /nonexistent-folder/x.bmp\n"), ::testing::ExitedWithCode(2),
              "script line 2: cannot write /nonexistent-folder/x.bmp");
}

}  // namespace
}  // namespace plat::automation
