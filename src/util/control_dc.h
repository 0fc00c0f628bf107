#pragma once
// ControlDC: the drawing surface every window and control keeps for each picture it shows. The mode
// is fixed at construction:
//  - non-GDI (the default): the picture is an HIMAGE block, loaded from the resource archive by id or
//    sized with AjustarTam, and reaches a DC through the HIMAGE functions of util/image_ops.h;
//  - GDI: a memory DC with a bitmap selected into it (compatible with the screen, or a DIB section
//    handed to LoadDib), drawn with the ordinary bit-block transfers.
// Both modes own a memory DC compatible with the screen. A GDI surface keeps the largest bitmap ever
// asked of it and reports the last requested size (Sector).
//
// The surface converts to both HDC and HIMAGE, so in a call that has an overload for each (BitBlt)
// the caller names the one meant: hdc(), or static_cast<HIMAGE>.

#include "util/himage.h"
#include "win32/gdi.h"
#include "win32/types.h"

class ControlDC {
 public:
  ControlDC();
  explicit ControlDC(bool gdi);
  ~ControlDC();
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;

  // GDI: the logical size (Sector). Non-GDI: the image's width and height (rows counted either way
  // up); 1 x 1 while there is no image.
  POINT tam();
  HDC hdc() { return HdcInt; }
  operator HDC() { return HdcInt; }
  operator HIMAGE() { return hImage; }  // none for GDI surfaces
  HPALETTE hpal();
  HBITMAP hbitmap();
  void RealizarPaleta();

  // GDI: grows the bitmap (or, with `forzar`, replaces it by one of exactly that size); contents
  // undefined. Non-GDI: a new 8-bit image without colours (give it some with CopyPalette).
  bool AjustarTam(POINT tam, bool forzar);

  // Non-GDI: picture `id` of the resource archive. GDI: bitmap resource LOWORD(id) of the program.
  bool LoadResBitmap(DWORD id);

  // GDI surfaces only. LoadDib takes `bitmap` into the surface (deleting it later when `propio`).
  bool LoadDib(HBITMAP bitmap, bool propio);
  bool LoadResBitmap(HINSTANCE modulo, WORD id);
  bool LoadFileBitmap(const char* path);
  void SeleccionarPaletaExterna(HPALETTE paleta);

 private:
  // Puts `bitmap` into the DC; the one it replaces is kept as the original or freed when ours.
  bool SeleccionarBitmap(HBITMAP bitmap, bool propio);
  // Puts `paleta` into the DC as a background palette; the one it replaces is kept as the original
  // or freed unless it came from outside.
  void SeleccionarPaleta(HPALETTE paleta, bool externa);
  HBITMAP BitmapDeRecurso(HINSTANCE modulo, WORD id);

  HDC HdcInt = nullptr;
  HBITMAP hBitmapOrg = nullptr;
  HPALETTE HpalOrg = nullptr;
  POINT DCTam{1, 1};
  POINT Sector{1, 1};
  bool PaletaExternaSelec = false;
  bool GdiControl = false;
  HIMAGE hImage = nullptr;
  // Whether the selected bitmap is this surface's to delete: a bitmap lent with LoadDib is not.
  bool BitmapPropio = false;
};
