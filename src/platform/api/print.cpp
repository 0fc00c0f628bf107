// Printing: the printer list, printer DCs and their documents. The printers are the backend's.

#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "backend/Backend.h"
#include "base/Clock.h"
#include "gdi/DcLookup.h"
#include "print/PrinterDc.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/winspool.h"

using namespace plat;

namespace {

// The last printer found, so that the size query of EnumPrinters, its second call and CreateDC ask
// the (possibly slow) printer service once.
struct Known {
  // Empty when the printer service had no default printer; that answer is remembered like any
  // other.
  std::optional<PrinterDescription> printer;
  std::uint64_t at_ms = 0;
  // Tells a remembered answer of "no printer" from never having asked.
  bool valid = false;
};
Known& known() {
  static Known k;
  return k;
}
constexpr std::uint64_t KNOWN_FOR_MS = 5000;

// With reuse, an answer up to KNOWN_FOR_MS old is given again: one fetched at 1000 ms still serves
// at 6000 and is replaced at 6001. Without reuse the backend is asked at once, and its answer
// restarts the period.
std::optional<PrinterDescription> default_printer(bool reuse) {
  Known& k = known();
  const std::uint64_t now = Clock::instance().now_ms();
  if (!reuse || !k.valid || now - k.at_ms > KNOWN_FOR_MS) {
    k.printer = backend().printers().default_printer();
    k.at_ms = now;
    k.valid = true;
  }
  return k.printer;
}

// Null for a handle that does not resolve or a DC without a printer; the document calls below turn
// it into SP_ERROR.
PrinterDc* resolve_printer(HDC dc) {
  DeviceContext* d = resolve_dc(dc);
  return d ? d->printer() : nullptr;
}

}  // namespace

// Lists at most one printer, the default one. A caller first passes a null buffer, which fails
// with ERROR_INSUFFICIENT_BUFFER but sets needed, then calls again with that many bytes. Having no
// printer is a success with both counts at 0.
BOOL EnumPrinters(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  if (level != 5 || name != nullptr || !(flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT)) || !needed || !returned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *returned = 0;
  *needed = 0;
  // The size query and the call that follows it see the same printer.
  const std::optional<PrinterDescription> printer = default_printer(buffer != nullptr);
  if (!printer) return TRUE;
  // The buffer holds the fixed record, then the name and the port, each with its terminator. A
  // name of 6 characters and a port of 4 add 7 + 5 = 12 bytes to the record.
  const std::size_t bytes = sizeof(PRINTER_INFO_5) + printer->name.size() + 1 + printer->port.size() + 1;
  *needed = static_cast<DWORD>(bytes);
  if (!buffer || size < bytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  char* strings = reinterpret_cast<char*>(buffer) + sizeof(PRINTER_INFO_5);
  std::memcpy(strings, printer->name.c_str(), printer->name.size() + 1);
  char* port = strings + printer->name.size() + 1;
  std::memcpy(port, printer->port.c_str(), printer->port.size() + 1);
  // The record is filled in locally and copied as bytes, so the caller's buffer need not be
  // aligned. Its two pointers lead into that same buffer and hold only as long as it stays in
  // place.
  PRINTER_INFO_5 info{};
  info.pPrinterName = strings;
  info.pPortName = port;
  info.Attributes = PRINTER_ATTRIBUTE_DEFAULT | PRINTER_ATTRIBUTE_LOCAL;
  info.DeviceNotSelectedTimeout = 15000;
  info.TransmissionRetryTimeout = 45000;
  std::memcpy(buffer, &info, sizeof info);
  *returned = 1;
  return TRUE;
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
  if ((driver && strcasecmp(driver, "WINSPOOL") != 0) || !device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::optional<PrinterDescription> printer = default_printer(true);
  // Only the default printer can be opened, by its name in any letter case.
  if (!printer || strcasecmp(printer->name.c_str(), device) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto created = DeviceContext::create_printer(std::make_unique<PrinterDc>(std::move(*printer)));
  // The table takes over ownership in add, and the handle exists only after it, so a raw pointer
  // is kept to tell the DC its own handle.
  DeviceContext* raw = created.get();
  HDC handle = static_cast<HDC>(GdiObjects::instance().dcs().add(std::move(created)));
  raw->attach(handle);
  return handle;
}

int StartDoc(HDC dc, const DOCINFO* info) {
  PrinterDc* p = resolve_printer(dc);
  // Output redirected to a file is refused before any document is started.
  if (!p || !info || info->lpszOutput) return SP_ERROR;
  return p->start_doc(info->lpszDocName ? info->lpszDocName : "");
}

int StartPage(HDC dc) {
  PrinterDc* p = resolve_printer(dc);
  return p ? p->start_page() : SP_ERROR;
}

int EndPage(HDC dc) {
  PrinterDc* p = resolve_printer(dc);
  return p ? p->end_page() : SP_ERROR;
}

int EndDoc(HDC dc) {
  PrinterDc* p = resolve_printer(dc);
  return p ? p->end_doc() : SP_ERROR;
}
