#include "util/image_ops.h"

#include <cstdlib>
#include <cstring>

#include "util/debug.h"
#include "util/geometry.h"
#include "win32/drawdib.h"

namespace {

const char* const MENSAJE_SOLO_COPIA = "otro rop distinto a este no es soportado en el modo no gdi";

// One draw through a handle of its own, as every non-GDI draw is made.
bool DibujarImagen(HDC dc, int x, int y, int w, int h, HIMAGE image, int sx, int sy, bool paleta_fondo) {
  if (w <= 0 || h <= 0) return true;
  HDRAWDIB dibujo = DrawDibOpen();
  DrawDibRealize(dibujo, dc, paleta_fondo ? TRUE : FALSE);
  const BOOL hecho = DrawDibDraw(dibujo, dc, x, y, w, h, ImageHeader(image), ImagePixels(image), sx, sy, w, h, 0);
  DrawDibClose(dibujo);
  return hecho != FALSE;
}

// How the rows of a block are laid out; a block of another depth is not combined at all.
struct Geometria {
  int ancho;
  int alto;
  int bytes_pixel;
  int bytes_fila;
  bool de_arriba;  // rows stored top-down (negative height)
};

bool LeerGeometria(HIMAGE image, Geometria& g) {
  const BITMAPINFOHEADER& h = *ImageHeader(image);
  if (h.biBitCount != 8 && h.biBitCount != 24) return false;
  if (h.biWidth <= 0 || h.biHeight == 0) return false;
  g.ancho = h.biWidth;
  g.alto = std::abs(h.biHeight);
  g.bytes_pixel = h.biBitCount / 8;
  g.bytes_fila = ((g.ancho * g.bytes_pixel) + 3) & ~3;
  g.de_arriba = h.biHeight < 0;
  return true;
}

BYTE* Pixel(HIMAGE image, const Geometria& g, int x, int y) {
  const int fila = g.de_arriba ? y : g.alto - 1 - y;
  return ImagePixels(image) + static_cast<std::ptrdiff_t>(fila) * g.bytes_fila + x * g.bytes_pixel;
}

}  // namespace

void BitBlt(HDC dc, int x, int y, int w, int h, HIMAGE image, int sx, int sy, DWORD rop) {
  DebugStop(rop != SRCCOPY, MENSAJE_SOLO_COPIA);
  if (image == nullptr) return;
  DebugStop(!DibujarImagen(dc, x, y, w, h, image, sx, sy, true),
            "la funcion a fallado, probablemente por que el hdc de destino no es de pantalla");
}

void PaintClient(HDC dc, const RECT& rect, HIMAGE image, DWORD rop) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (image == nullptr) {
    PatBlt(dc, rect.left, rect.top, w, h, BLACKNESS);
    return;
  }
  DebugStop(rop != SRCCOPY, MENSAJE_SOLO_COPIA);
  DibujarImagen(dc, rect.left, rect.top, w, h, image, rect.left, rect.top, false);
}

void BitBlt(HIMAGE dst, int x, int y, int w, int h, HIMAGE src, int sx, int sy, DWORD rop) {
  DebugStop(dst == nullptr || src == nullptr, "manipuladores invalidos");
  if (dst == nullptr || src == nullptr) return;
  const BITMAPINFOHEADER& hd = *ImageHeader(dst);
  const BITMAPINFOHEADER& hs = *ImageHeader(src);
  DebugStop(hd.biBitCount != hs.biBitCount,
            "para llamar esta funcion es necesario que los HIMAGE refieran a dos bitmaps con el mismo conteo de "
            "bits por pixel");
  DebugStop(hd.biClrUsed != hs.biClrUsed,
            "para llamar esta funcion es necesario que los HIMAGE refieran a dos bitmaps con la misma paleta");
  // Differing colour counts are only reported: the indices are copied as they are.
  if (hd.biBitCount != hs.biBitCount) return;
  if (w == 0 || h == 0) return;
  Geometria gd;
  Geometria gs;
  if (!LeerGeometria(dst, gd) || !LeerGeometria(src, gs)) return;

  const RECTDATA en_destino = VecSolaparCuadros(Vec(x, y), Vec(w, h), Vec(0, 0), Vec(gd.ancho, gd.alto), VEC_AREA_AND);
  if (!en_destino.resultado) return;
  const POINT origen = Vec(sx, sy) + (en_destino.pos - Vec(x, y));
  const RECTDATA en_fuente = VecSolaparCuadros(origen, en_destino.tam, Vec(0, 0), Vec(gs.ancho, gs.alto), VEC_AREA_AND);
  if (!en_fuente.resultado) return;
  // Source clipping moves the destination by as much, so the two stay aligned.
  const POINT d = en_destino.pos + (en_fuente.pos - origen);
  const POINT s = en_fuente.pos;
  const POINT tam = en_fuente.tam;
  if (tam.x <= 0 || tam.y <= 0) return;
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCINVERT) return;

  // Last row to first, last byte to first, in place: the order matters only when both are one image.
  const int bytes = tam.x * gd.bytes_pixel;
  for (int fila = tam.y - 1; fila >= 0; --fila) {
    BYTE* a = Pixel(dst, gd, d.x, d.y + fila);
    const BYTE* b = Pixel(src, gs, s.x, s.y + fila);
    for (int i = bytes - 1; i >= 0; --i) {
      if (rop == SRCCOPY) {
        a[i] = b[i];
      } else if (rop == SRCAND) {
        a[i] &= b[i];
      } else {
        a[i] ^= b[i];
      }
    }
  }
}

void CopyPalette(HIMAGE src, HIMAGE dst) {
  if (src == nullptr || dst == nullptr) return;
  BITMAPINFOHEADER& hd = *ImageHeader(dst);
  const BITMAPINFOHEADER& hs = *ImageHeader(src);
  // A destination told it has more bits per pixel than its rows were made for would be read past
  // its end, so nothing changes unless both are indexed.
  DebugStop(hs.biBitCount > 8 || hd.biBitCount > 8, "los bitmaps deben ser indexados");
  if (hs.biBitCount > 8 || hd.biBitCount > 8) return;
  DebugStop(hs.biClrUsed == 0, "valor invalido");
  const DWORD colores = hs.biClrUsed < HIMAGE_PALETTE_ENTRIES ? hs.biClrUsed : HIMAGE_PALETTE_ENTRIES;
  hd.biBitCount = hs.biBitCount;
  hd.biClrUsed = colores;
  std::memmove(ImagePalette(dst), ImagePalette(src), colores * sizeof(RGBQUAD));
}
