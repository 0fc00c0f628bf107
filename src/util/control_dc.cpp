/*
 * Owns the pictures drawn by windows, either as a global memory block or as a bitmap and palette
 * selected into a memory DC. The GDI loaders obtain a bitmap and pass it to LoadDib, which selects
 * it and, for 4 and 8 bits, builds its palette. SeleccionarBitmap and SeleccionarPaleta carry the
 * ownership rules: the DC's original objects are remembered, and later ones are deleted when they
 * belong to the surface. The destructor relies on those records to put the originals back.
 */
#include "util/control_dc.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "util/debug.h"
#include "util/geometry.h"
#include "util/image_loader.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

const char* const MENSAJE_SOLO_RF = "este objeto fue inicializado para cargar imagenes desde un .rf";

// Bitmap resources (the program's own, by number).
LPCSTR const TIPO_BITMAP = MAKEINTRESOURCE(2);

// A colour table as big as any bitmap of ours has, behind its header.
struct InfoConPaleta {
  BITMAPINFOHEADER header;
  RGBQUAD colores[256];
};

HDC CrearDcMemoria() {
  HDC pantalla = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(pantalla);
  ReleaseDC(nullptr, pantalla);
  return dc;
}

}  // namespace

ControlDC::ControlDC() : ControlDC(false) {}

ControlDC::ControlDC(bool gdi) : HdcInt(CrearDcMemoria()), GdiControl(gdi) {}

ControlDC::~ControlDC() {
  if (GdiControl) {
    if (hBitmapOrg != nullptr) {
      // The original goes back in first, because a bitmap still selected into a DC cannot be
      // deleted. A borrowed one is just taken out.
      HGDIOBJ actual = SelectObject(HdcInt, hBitmapOrg);
      if (BitmapPropio) DeleteObject(actual);
    }
    if (HpalOrg != nullptr) {
      HPALETTE actual = SelectPalette(HdcInt, HpalOrg, TRUE);
      if (!PaletaExternaSelec) DeleteObject(actual);
    }
  } else if (hImage != nullptr) {
    GlobalFree(hImage);
  }
  DeleteDC(HdcInt);
}

POINT ControlDC::tam() {
  if (GdiControl) return Sector;
  // LoadResBitmap does not update DCTam for an image block, so the size is read from the image's
  // own header.
  if (hImage == nullptr) return DCTam;
  const BITMAPINFOHEADER& header = *ImageHeader(hImage);
  return Vec(header.biWidth, std::abs(header.biHeight));
}

HPALETTE ControlDC::hpal() { return static_cast<HPALETTE>(GetCurrentObject(HdcInt, OBJ_PAL)); }

HBITMAP ControlDC::hbitmap() { return static_cast<HBITMAP>(GetCurrentObject(HdcInt, OBJ_BITMAP)); }

void ControlDC::RealizarPaleta() { RealizePalette(HdcInt); }

bool ControlDC::AjustarTam(POINT tam, bool forzar) {
  DebugStop(tam.x < 1 || tam.y < 1, "ControlDC:AjustarTama\xF1o:tama\xF1os nuevos invalidos");
  if (tam.x < 1 || tam.y < 1) return false;
  if (GdiControl) {
    const bool crece = tam.x > DCTam.x || tam.y > DCTam.y;
    if (forzar || crece) {
      // Each axis grows separately: with a 100 x 50 bitmap, a request for 80 x 60 makes one of 100
      // x 60 while Sector becomes 80 x 60. A request that already fits changes Sector alone and
      // keeps the bitmap.
      const POINT objetivo = forzar ? tam : Vec(tam.x > DCTam.x ? tam.x : DCTam.x, tam.y > DCTam.y ? tam.y : DCTam.y);
      HDC pantalla = GetDC(nullptr);
      HBITMAP bitmap = CreateCompatibleBitmap(pantalla, objetivo.x, objetivo.y);
      ReleaseDC(nullptr, pantalla);
      if (bitmap == nullptr) return false;
      if (!SeleccionarBitmap(bitmap, true)) return false;
      DCTam = objetivo;
    }
  } else {
    // Rows of 8-bit pixels are padded to a multiple of four bytes: a width of 25 takes 28, so 139
    // rows need 3892 bytes.
    const DWORD fila = (static_cast<DWORD>(tam.x) + 3) & ~3u;
    const SIZE_T pixeles = SIZE_T{fila} * static_cast<SIZE_T>(tam.y);
    HIMAGE nueva = static_cast<HIMAGE>(GlobalAlloc(GMEM_FIXED, HIMAGE_PIXEL_OFFSET + pixeles));
    if (nueva == nullptr) return false;
    BITMAPINFOHEADER& header = *ImageHeader(nueva);
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = tam.x;
    header.biHeight = tam.y;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(pixeles);
    // The old image is released after the new block exists, so a failed allocation leaves the
    // surface as it was.
    if (hImage != nullptr) GlobalFree(hImage);
    hImage = nueva;
    DCTam = tam;
  }
  Sector = tam;
  return true;
}

bool ControlDC::LoadResBitmap(DWORD id) {
  if (GdiControl) {
    HBITMAP bitmap = BitmapDeRecurso(GetModuleHandle(nullptr), LOWORD(id));
    DebugStop(bitmap == nullptr, "esta imagen no pudo ser cargada, posiblemente no existe en el archivo de recursos");
    return bitmap != nullptr && LoadDib(bitmap, true);
  }
  HIMAGE nueva = LoadResourceImage(id);
  if (nueva == nullptr) return false;
  if (hImage != nullptr) GlobalFree(hImage);
  hImage = nueva;
  return true;
}

// Past the mode and null check, an owned bitmap belongs to this function even on failure: it is
// deleted here or by SeleccionarBitmap, and the caller must not delete it again.
bool ControlDC::LoadDib(HBITMAP bitmap, bool propio) {
  DebugStop(!GdiControl, MENSAJE_SOLO_RF);
  if (!GdiControl || bitmap == nullptr) return false;
  BITMAP descripcion{};
  if (GetObject(bitmap, sizeof descripcion, &descripcion) == 0) {
    if (propio) DeleteObject(bitmap);
    return false;
  }
  if (!SeleccionarBitmap(bitmap, propio)) return false;
  DCTam = Sector = Vec(descripcion.bmWidth, descripcion.bmHeight);

  int colores = 0;
  switch (descripcion.bmBitsPixel) {
    case 1:
    case 16:
    case 24:
    case 32:
      return true;
    case 4:
      colores = 16;
      break;
    case 8:
      colores = 256;
      break;
    default:
      // Without a known colour count there is no palette to build; the bitmap stays selected.
      DebugStop(true, "que pasa con este Bitmap?");
      return true;
  }
  InfoConPaleta info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = descripcion.bmWidth;
  info.header.biHeight = descripcion.bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = descripcion.bmBitsPixel;
  GetDIBits(HdcInt, bitmap, 0, static_cast<UINT>(descripcion.bmHeight), nullptr,
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);

  // LOGPALETTE already contains one entry, so the block has room for the 256 that an 8-bit bitmap
  // needs.
  auto bloque = std::make_unique<BYTE[]>(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  LOGPALETTE* logica = reinterpret_cast<LOGPALETTE*>(bloque.get());
  logica->palVersion = 0x300;
  logica->palNumEntries = static_cast<WORD>(colores);
  for (int i = 0; i < colores; ++i) {
    logica->palPalEntry[i] = PALETTEENTRY{info.colores[i].rgbRed, info.colores[i].rgbGreen, info.colores[i].rgbBlue, 0};
  }
  SeleccionarPaleta(CreatePalette(logica), false);
  RealizePalette(HdcInt);
  return true;
}

bool ControlDC::LoadResBitmap(HINSTANCE modulo, WORD id) {
  DebugStop(!GdiControl, MENSAJE_SOLO_RF);
  if (!GdiControl) return false;
  HBITMAP bitmap = BitmapDeRecurso(modulo, id);
  return bitmap != nullptr && LoadDib(bitmap, true);
}

// Decodes the file straight into the memory of a DIB section. Until LoadDib takes it over, the
// section has to be deleted here on failure.
bool ControlDC::LoadFileBitmap(const char* path) {
  DebugStop(!GdiControl, MENSAJE_SOLO_RF);
  if (!GdiControl || path == nullptr) return false;
  ImageLoader archivo;
  InfoConPaleta info{};
  BITMAPINFO* bmi = reinterpret_cast<BITMAPINFO*>(&info);
  if (!archivo.OpenImageFile(path) || !archivo.FillBitmapInfoStruct(bmi)) return false;
  void* filas = nullptr;
  HBITMAP bitmap = CreateDIBSection(HdcInt, bmi, DIB_RGB_COLORS, &filas, nullptr, 0);
  if (bitmap == nullptr) return false;
  if (filas == nullptr || !archivo.GetDibFromFile(filas)) {
    DeleteObject(bitmap);
    return false;
  }
  return LoadDib(bitmap, true);
}

void ControlDC::SeleccionarPaletaExterna(HPALETTE paleta) {
  DebugStop(!GdiControl, MENSAJE_SOLO_RF);
  if (!GdiControl) return;
  SeleccionarPaleta(paleta, true);
}

// The first bitmap replaced is the DC's own and is kept for the destructor. After that,
// BitmapPropio still describes the outgoing bitmap until it is overwritten at the end: with A
// lent, then B owned, then C, selecting C deletes B, whereas selecting B left A alone.
bool ControlDC::SeleccionarBitmap(HBITMAP bitmap, bool propio) {
  HGDIOBJ anterior = SelectObject(HdcInt, bitmap);
  if (anterior == nullptr) {
    if (propio) DeleteObject(bitmap);
    return false;
  }
  if (hBitmapOrg == nullptr) {
    hBitmapOrg = static_cast<HBITMAP>(anterior);
  } else if (BitmapPropio) {
    DeleteObject(anterior);
  }
  BitmapPropio = propio;
  return true;
}

// Follows the same order as SeleccionarBitmap, with the flag reversed: PaletaExternaSelec true
// means that the outgoing palette must not be deleted.
void ControlDC::SeleccionarPaleta(HPALETTE paleta, bool externa) {
  HPALETTE anterior = SelectPalette(HdcInt, paleta, TRUE);
  if (HpalOrg == nullptr) {
    HpalOrg = anterior;
  } else if (!PaletaExternaSelec) {
    DeleteObject(anterior);
  }
  PaletaExternaSelec = externa;
}

// Copies a packed bitmap resource, laid out as header, colour table and pixels, into a new DIB
// section that the caller then owns. Returns null when the resource is absent or its sizes do not
// add up.
HBITMAP ControlDC::BitmapDeRecurso(HINSTANCE modulo, WORD id) {
  HRSRC recurso = FindResource(modulo, MAKEINTRESOURCE(id), TIPO_BITMAP);
  if (recurso == nullptr) return nullptr;
  const auto* info = static_cast<const BITMAPINFO*>(LockResource(LoadResource(modulo, recurso)));
  const DWORD tamano = SizeofResource(modulo, recurso);
  if (info == nullptr || tamano < sizeof(BITMAPINFOHEADER)) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // A zero biClrUsed means the full table for the depth, 256 colours for 8 bits and none above
  // that.
  const DWORD colores = header.biClrUsed != 0 ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0);
  // Kept in 64 bits so that adding the pixel size cannot wrap and pass the comparison with the
  // resource's size. For 256 colours the pixels start at 40 + 1024 = 1064.
  const unsigned long long tabla = sizeof(BITMAPINFOHEADER) + 4ull * colores;
  const DWORD filas = GetDibSize(&header);
  if (colores > 256 || tabla + filas > tamano) return nullptr;
  void* destino = nullptr;
  HBITMAP bitmap = CreateDIBSection(HdcInt, info, DIB_RGB_COLORS, &destino, nullptr, 0);
  if (bitmap != nullptr && destino != nullptr) std::memcpy(destino, reinterpret_cast<const BYTE*>(info) + tabla, filas);
  return bitmap;
}
