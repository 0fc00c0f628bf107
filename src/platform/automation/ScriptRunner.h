#pragma once
// Plays an automation script into the unchanged program on the headless backend. It acts only when
// the program is idle (waiting for input with nothing due), so between commands the program runs
// until its queue is empty. A command either gives the program work (input, time) and returns, or is
// carried out on the spot (screenshot, dump) and the next one follows.
//
// `text` types its characters one an idle moment, so the queue never holds more than one of them
// (queued all at once, every look into the queue would walk the whole text: quadratic time).
// `wait MS` advances the virtual clock to each deadline the program has inside the wait in turn, so
// the timers due in it come out one after another, in order. The end of the script acts as `quit`:
// the program is asked to close (the desktop's close request). A program that does not end then is
// given its timers for a while, and after that the run stops with a message.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "automation/Script.h"

namespace plat::automation {

class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<Command> commands);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;
  ~ScriptRunner();

  // Installs the runner as the headless backend's idle handler.
  void start();

  // One idle moment of the program.
  void on_idle();

  // How long a program asked to close may keep running on its timers.
  static constexpr std::uint64_t CLOSE_GRACE_MS = 60'000;

 private:
  // True when the command gave the program something to do.
  bool run(const Command& command);
  void advance(std::uint64_t limit_ms);
  void finish();
  [[noreturn]] void fail(const Command& command, const std::string& message);

  std::vector<Command> m_commands;
  std::size_t m_next = 0;
  std::size_t m_typed = 0;  // characters of the current key or text command already typed
  std::uint64_t m_wait_left = 0;
  bool m_close_requested = false;
  std::uint64_t m_close_requested_at = 0;
  bool m_started = false;
};

}  // namespace plat::automation
