#pragma once
// The common open dialog: the desktop's own file chooser, modal. With no initial folder it opens in
// the player's pictures folder. The chosen file comes back as a Windows-style path (Z:\...); one whose
// real path has characters the program cannot spell comes as a stand-in that the file functions read
// as the real file, those characters replaced by '_'.

#include "win32/types.h"

constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;

// CommDlgExtendedError: the chooser could not be shown, or the chosen path does not fit the buffer.
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of NUL-terminated strings: a name, then patterns separated by ';'; a second NUL ends
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;  // receives the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
};
using LPOPENFILENAME = OPENFILENAME*;

// TRUE with the path in lpstrFile; FALSE when the player cancelled (CommDlgExtendedError 0) or the
// dialog failed.
BOOL GetOpenFileName(LPOPENFILENAME dialog);
DWORD CommDlgExtendedError();
