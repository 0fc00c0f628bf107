/*
 * Appends one entry per command or notice to a single list while logging is on. Both kinds share
 * one record type and fill only their own fields, leaving the rest at their defaults.
 */
#include "mci/MciLog.h"

#include "base/Clock.h"

namespace plat::mci {
namespace {
struct State {
  bool enabled = false;
  std::vector<LogEntry> entries;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

// Turning the log off keeps the entries already made; clear_log() drops them.
void set_log_enabled(bool enabled) { state().enabled = enabled; }
// This is the live list, so later entries may move its elements.
const std::vector<LogEntry>& log() { return state().entries; }
void clear_log() { state().entries.clear(); }

void log_command(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters, MCIERROR result) {
  if (!state().enabled) return;
  LogEntry entry{LogEntry::Kind::Command, Clock::instance().now_ms(), device};
  entry.command = command;
  entry.flags = flags;
  entry.result = result;
  // The block is read only for MCI_PLAY, whose layout is known here, and an unflagged position
  // stays 0.
  if (command == MCI_PLAY && parameters) {
    const auto* play = reinterpret_cast<const MCI_PLAY_PARMS*>(parameters);
    if (flags & MCI_FROM) entry.from = play->dwFrom;
    if (flags & MCI_TO) entry.to = play->dwTo;
  }
  state().entries.push_back(entry);
}

void log_notice(MCIDEVICEID device, WPARAM code, HWND callback) {
  if (!state().enabled) return;
  LogEntry entry{LogEntry::Kind::Notice, Clock::instance().now_ms(), device};
  entry.code = code;
  entry.callback = callback;
  state().entries.push_back(entry);
}

}  // namespace plat::mci
