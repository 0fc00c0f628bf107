#pragma once
// A record of every MCI command and notice, for tests and headless runs: which device, the command
// with its flags and positions, its result, and the notices posted. Off until turned on
// (HeadlessBackend::install does), so a long interactive run keeps nothing.

#include <cstdint>
#include <vector>

#include "win32/mmsystem.h"
#include "win32/user.h"

namespace plat::mci {

struct LogEntry {
  enum class Kind { Command, Notice } kind;
  std::uint64_t time_ms;
  MCIDEVICEID device;
  UINT command = 0;      // Command: the MCI command
  DWORD_PTR flags = 0;   // Command: its flags
  DWORD from = 0;        // Command: MCI_PLAY's positions, when flagged
  DWORD to = 0;
  MCIERROR result = 0;   // Command: what it returned
  WPARAM code = 0;       // Notice: the notification code
  HWND callback = nullptr;
};

void set_log_enabled(bool enabled);
const std::vector<LogEntry>& log();
void clear_log();

void log_command(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters, MCIERROR result);
void log_notice(MCIDEVICEID device, WPARAM code, HWND callback);

}  // namespace plat::mci
