#pragma once
// The program's one diagnostic check. A violated expectation is written to the debugger output and
// the caller goes on with its next statement: these reports are for the developer (and the tests that
// read the debugger output), never for the player.

// Writes `message` and "\r\n" to the debugger output when `condition` holds and `message` is not
// null. `line` and `file` are accepted for the macro's sake and ignored.
void DebugStopFN(bool condition, const char* message, int line, const char* file);

#define DebugStop(condition, message) DebugStopFN(static_cast<bool>(condition), (message), 0, 0)
