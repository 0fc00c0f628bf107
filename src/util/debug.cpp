#include "util/debug.h"

#include <string>

#include "win32/kernel.h"

void DebugStopFN(bool condition, const char* message, int, const char*) {
  if (!condition || message == nullptr) return;
  // One write per report, so a reader of the output never sees a message without its line end.
  std::string line(message);
  line += "\r\n";
  OutputDebugString(line.c_str());
}
