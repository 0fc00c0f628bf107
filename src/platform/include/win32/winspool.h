#pragma once
// The print spooler's printer list: the default printer, at information level 5.

#include "win32/types.h"

constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;

constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

struct PRINTER_INFO_5 {
  LPSTR pPrinterName;
  LPSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;  // milliseconds
  DWORD TransmissionRetryTimeout;
};

// Level 5 only. With a buffer too small (or none) it fails with ERROR_INSUFFICIENT_BUFFER and sets
// `needed`; the entries and their strings are then written into a buffer of that size. No printer:
// success with `returned` 0 and `needed` 0.
BOOL EnumPrinters(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned);
