#pragma once
// AppPath: the folder of the running executable with its trailing backslash. Every data file is
// AppPath + a relative name ("Velmora.rf", "Image\\*.bmp", ...). Built with MAX_PATH bytes before
// start-up; filled once by InitAppPath from the start-up sequence.

#include "util/zr_string.h"
#include "win32/types.h"

extern String AppPath;

// Asks the system for the executable's path (into AppPath's MAX_PATH bytes) and cuts it with
// CutToFolder.
void InitAppPath(HINSTANCE instance);

// `path` holds `length` characters written by a system call into its buffer of path.Len() bytes:
// terminates them, cuts the text right after its last backslash (a path without one, or with one only
// at its very start, stays whole) and recalculates the size.
void CutToFolder(String& path, int length);
