// Brushes and filled shapes.

#include "gdi/GdiObjects.h"
#include "gdi/Shapes.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  // Drops the top byte, which is not part of the red, green and blue values: 0x02FF8040 is stored
  // as 0x00FF8040.
  brush->color = color & 0x00FFFFFF;
  return static_cast<HBRUSH>(GdiObjects::instance().brushes().add(std::move(brush)));
}

// Paints with the brush passed in, whatever the DC has selected. A null rect reports the same
// error as a bad handle.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  GdiObjects& objects = GdiObjects::instance();
  DeviceContext* d = objects.dc(dc);
  Brush* b = objects.brush(brush);
  if (!d || !b || !rect) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  fill_with_brush(*d, {rect->left, rect->top, rect->right, rect->bottom}, *b);
  return 1;
}

// Takes no pen or brush, so what it draws with has to come from the DC.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  draw_rectangle(*d, {left, top, right, bottom});
  return TRUE;
}
