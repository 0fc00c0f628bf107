#pragma once
// Shell "open": documents (the help page) go to the desktop's opener, programs of the run folder
// (about.exe) are started, addresses (scheme://...) go to the opener as they are. Nothing passes
// through a command interpreter: names travel as arguments.

#include "win32/types.h"

constexpr ULONG SEE_MASK_DEFAULT = 0x00000000;
constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFO {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;        // "open" or null
  LPCSTR lpFile;        // a Windows-style path or an address
  LPCSTR lpParameters;  // passed to a started program as one argument; unused for documents
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;   // > 32 on success, as the shell answers
  LPVOID lpIDList;
  LPCSTR lpClass;
  HANDLE hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFO*;

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info);

// --- special folders
using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr int CSIDL_LOCAL_APPDATA = 0x001c;  // the player's data folder, C:\APPDATA
constexpr int CSIDL_WINDOWS = 0x0024;        // the player's own folder, C:\WINDOWS

// Fills `path` (MAX_PATH bytes) with the folder's Windows-style path, without a trailing backslash.
HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
