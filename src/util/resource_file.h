#pragma once
// The resource archive (Velmora.rf): every bitmap of the user interface, by numeric id. Opened once at
// start-up and kept open, unshared, with its directory in memory until CloseResourceFile.
//
// File layout (little-endian): records anywhere before the directory, each an information header
// (40, 108 or 124 bytes, checked by util/dib_header.h), biClrUsed colour entries and biSizeImage
// bytes of rows; then N directory entries
// of 16 bytes (u32 id, 4 unused bytes, u64 absolute offset of the record); then the u32 N. The first
// entry with a given id wins.

#include "util/himage.h"
#include "win32/types.h"

// Reports and leaves the directory empty when the file is missing, cannot be opened or its directory
// does not fit the file; a second call while open only reports.
void OpenResourceFile(const char* path);
void CloseResourceFile();
// True when the archive is open and its directory names at least one picture: what start-up needs
// before it can show anything.
bool ResourceFileReady();

// Picture `id` as a new HIMAGE block (fixed global memory, owned by the caller, freed with
// GlobalFree): the header, the record's colour entries from byte 40 (the rest of the 256-entry area
// zeroed) and the rows from byte 1064. Null, leaving the caller's picture alone, when the archive was
// not opened, holds no such id, the record does not fit the file or is inconsistent (a header
// DibHeaderAcceptable refuses, fewer image bytes than its rows need), or memory is short. The
// block's header always says 40 bytes. ControlDC::LoadResBitmap
// stands on this.
HIMAGE LoadResourceImage(DWORD id);
