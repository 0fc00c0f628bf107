// Debug output and the question whether a debugger is attached.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/DebugOutput.h"
#include "win32/kernel.h"

void OutputDebugString(LPCSTR text) {
  if (!text) return;
  plat::append_debug_output(text);
  const char* debug = std::getenv("VELMORA_DEBUG");
  if (debug && std::strcmp(debug, "1") == 0) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

BOOL IsDebuggerPresent() { return FALSE; }
