// Device contexts: memory DCs, device capabilities, the stretch and binary raster modes.

#include <utility>

#include "gdi/DcLookup.h"
#include "gdi/GdiObjects.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

HDC CreateCompatibleDC(HDC dc) {
  // A memory DC draws on whatever bitmap it is given; compatible bitmaps have the display's format,
  // also next to a printer's DC.
  if (dc && !resolve_dc(dc)) return nullptr;
  auto& dcs = GdiObjects::instance().dcs();
  auto created = DeviceContext::create_memory();
  DeviceContext* raw = created.get();
  HDC handle = static_cast<HDC>(dcs.add(std::move(created)));
  raw->attach(handle);
  return handle;
}

BOOL DeleteDC(HDC dc) {
  DeviceContext* d = resolve_dc(dc);
  // A window's DC goes back through ReleaseDC or EndPaint, never DeleteDC. A printer's DC takes its
  // unfinished document with it.
  if (!d || d->window()) return FALSE;
  GdiObjects::instance().dcs().remove(dc);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* d = resolve_dc(dc);
  return d ? d->device_caps(index) : 0;
}

BOOL GdiFlush() { return TRUE; }

int SetStretchBltMode(HDC dc, int mode) {
  DeviceContext* d = resolve_dc(dc);
  if (!d || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(d->attributes().stretch_mode, mode);
}

int SetROP2(HDC dc, int mode) {
  DeviceContext* d = resolve_dc(dc);
  if (!d || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(d->attributes().rop2, mode);
}

int GetROP2(HDC dc) {
  DeviceContext* d = resolve_dc(dc);
  return d ? d->attributes().rop2 : 0;
}
