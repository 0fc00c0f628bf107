#pragma once
// The two file moves the readers of outside bytes (BMP files, the resource archive) are built on:
// a seek to a 64-bit position and a read that succeeds only when every byte asked for arrived.

#include "win32/types.h"

bool SeekTo(HANDLE file, LONGLONG position);
bool ReadExact(HANDLE file, void* out, DWORD count);
// Size of the open file in bytes, -1 when it cannot be told.
LONGLONG FileLength(HANDLE file);
