// Fonts, text attributes and text output.

#include <cstring>
#include <utility>

#include "gdi/DcLookup.h"
#include "gdi/GdiObjects.h"
#include "gdi/TextPainter.h"
#include "win32/gdi.h"

using namespace plat;

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, LPCSTR face) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = static_cast<BYTE>(italic != 0);
  font.lfUnderline = static_cast<BYTE>(underline != 0);
  font.lfStrikeOut = static_cast<BYTE>(strike_out != 0);
  font.lfCharSet = static_cast<BYTE>(charset);
  font.lfOutPrecision = static_cast<BYTE>(out_precision);
  font.lfClipPrecision = static_cast<BYTE>(clip_precision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return static_cast<HFONT>(GdiObjects::instance().fonts().add(std::make_unique<Font>(font)));
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* d = resolve_dc(dc);
  // The top byte is dropped, so 0x02123456 is stored as 0x00123456. This also keeps CLR_INVALID,
  // which has all bits set, from being stored as a colour and later returned as a valid previous
  // one.
  return d ? std::exchange(d->attributes().text_color, color & 0x00FFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* d = resolve_dc(dc);
  return d ? d->attributes().text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* d = resolve_dc(dc);
  // Masked for the same reason as in SetTextColor.
  return d ? std::exchange(d->attributes().bk_color, color & 0x00FFFFFF) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* d = resolve_dc(dc);
  // 0 is neither of the two modes, so it can mark failure. An unknown mode leaves the current one
  // in place.
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->attributes().bk_mode, mode);
}

int GetBkMode(HDC dc) {
  DeviceContext* d = resolve_dc(dc);
  return d ? d->attributes().bk_mode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
  DeviceContext* d = resolve_dc(dc);
  // The flags are stored without a check; any value replaces the previous one.
  return d ? std::exchange(d->attributes().text_align, align) : GDI_ERROR;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  DeviceContext* d = resolve_dc(dc);
  // With length 0 the text may be null, and the call still goes through.
  if (!d || length < 0 || (length > 0 && !text)) return FALSE;
  text_out(*d, x, y, 0, nullptr, text, length, nullptr);
  return TRUE;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  DeviceContext* d = resolve_dc(dc);
  // Text may be null when length is 0, which lets a caller pass only a rectangle and options.
  if (!d || (length > 0 && !text)) return FALSE;
  text_out(*d, x, y, options, rect, text, static_cast<int>(length), dx);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size) {
  DeviceContext* d = resolve_dc(dc);
  // size is written only on success, so a failed call leaves the caller's value alone.
  if (!d || !size || length < 0 || (length > 0 && !text)) return FALSE;
  *size = text_extent(*d, text, length);
  return TRUE;
}

BOOL SetTextJustification(HDC dc, int extra, int count) {
  DeviceContext* d = resolve_dc(dc);
  if (!d) return FALSE;
  // A count of zero or less turns justification off and clears the extra space with it, so no
  // leftover stays behind: 12 over 3 breaks is stored as 12 and 3, while 12 over 0 becomes 0 and
  // 0.
  d->attributes().justify_extra = count > 0 ? extra : 0;
  d->attributes().justify_count = count > 0 ? count : 0;
  return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
  DeviceContext* d = resolve_dc(dc);
  if (!d || !metrics) return FALSE;
  *metrics = text_metrics(*d);
  return TRUE;
}

int GetTextFace(HDC dc, int size, LPSTR face) {
  DeviceContext* d = resolve_dc(dc);
  if (!d) return 0;
  const std::string& family = d->font().face().family();
  // The size query counts the terminator, the copy below does not. A family name of 5 characters
  // answers 6 here, but a buffer of 10 receives it and returns 5; a buffer of 4 receives 3
  // characters and returns 3.
  if (!face) return static_cast<int>(family.size()) + 1;
  if (size <= 0) return 0;
  int n = std::min(static_cast<int>(family.size()), size - 1);
  std::memcpy(face, family.data(), static_cast<std::size_t>(n));
  face[n] = '\0';
  return n;
}
