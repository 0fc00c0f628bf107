#include "puzzle/vistas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "util/debug.h"
#include "util/geometry.h"
#include "util/invalidate_rect.h"

Vista Vistas[NUMVISTAS];
HIMAGE TexturaMesa = nullptr;

namespace {

// Intersection of two half-open rectangles; false when empty.
bool Recortar(int& x, int& y, int& w, int& h, int ancho, int alto) {
  const int x1 = std::min(x + w, ancho), y1 = std::min(y + h, alto);
  x = std::max(x, 0);
  y = std::max(y, 0);
  w = x1 - x;
  h = y1 - y;
  return w > 0 && h > 0;
}

void PintarTextura(const Vista& vista, int x, int y, int w, int h) {
  const BYTE* textura = ImagePixels(TexturaMesa);
  const RGBQUAD* colores = ImagePalette(TexturaMesa);
  const bool abajo_arriba = ImageHeader(TexturaMesa)->biHeight > 0;
  for (int Y = y; Y < y + h; ++Y) {
    const int ty = Y % MOSAICO_TAMY;
    const BYTE* fuente = textura + (abajo_arriba ? MOSAICO_TAMY - 1 - ty : ty) * MOSAICO_TAMX;
    BYTE* destino = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - Y) * vista.Stride + 3 * x;
    int tx = x % MOSAICO_TAMX;
    for (int X = 0; X < w; ++X) {
      const RGBQUAD& c = colores[fuente[tx]];
      destino[0] = c.rgbBlue;
      destino[1] = c.rgbGreen;
      destino[2] = c.rgbRed;
      destino += 3;
      if (++tx == MOSAICO_TAMX) tx = 0;
    }
  }
}

// Piece i's pixels inside the part, inverted in dots when it is selected.
void PintarPieza(const Vista& vista, DWORD i, int x, int y, int w, int h) {
  const POINT pos = Piezas[i].Pos;
  const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
  const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
  if (x0 >= x1 || y0 >= y1) return;
  const bool seleccionada = Seleccionada(i);
  for (int Y = y0; Y < y1; ++Y) {
    const int ty = Y - pos.y;
    const BYTE* fuente = PixelHoja(i, x0 - pos.x, ty);
    BYTE* destino = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - Y) * vista.Stride + 3 * x0;
    const bool fila_par = ty % 2 == 0;
    for (int X = x0; X < x1; ++X, fuente += 4, destino += 3) {
      if (fuente[3] == 0) continue;
      if (seleccionada && fila_par && (X - pos.x) % 3 == 0) {
        destino[0] = static_cast<BYTE>(255 - fuente[0]);
        destino[1] = static_cast<BYTE>(255 - fuente[1]);
        destino[2] = static_cast<BYTE>(255 - fuente[2]);
      } else {
        destino[0] = fuente[0];
        destino[1] = fuente[1];
        destino[2] = fuente[2];
      }
    }
  }
}

}  // namespace

POINT TamVista(int v) {
  const Vista& vista = Vistas[v];
  return vista.Imagen ? Vec(vista.Header.biWidth, vista.Header.biHeight) : Vec(0, 0);
}

void PintarRectangulo(int v, int x, int y, int w, int h, bool sin_tope) {
  DebugStop(v < 0 || v >= NUMVISTAS, "numero de vista invalido");
  if (v < 0 || v >= NUMVISTAS) return;
  const Vista& vista = Vistas[v];
  // Without a picture or a valid texture there is nothing to compose into or from.
  if (!vista.Imagen || TexturaMesa == nullptr) return;
  if (!Recortar(x, y, w, h, vista.Header.biWidth, vista.Header.biHeight)) return;
  PintarTextura(vista, x, y, w, h);
  if (!PuzzleExiste()) return;

  // Candidates in stacking order, then painted from the lowest up: the topmost inside pixel wins,
  // as a search from the top would find it.
  DWORD* candidatos = ListaAux[1].get();
  DWORD n = 0;
  for (DWORD k = sin_tope ? 1 : 0; k < VistaCuenta[v]; ++k) {
    const DWORD i = PiezaDeVista(v, k);
    if (VecSolaparCuadros(Piezas[i].Pos, TamTile, Vec(x, y), Vec(w, h), VEC_NO_CALCULAR).resultado) candidatos[n++] = i;
  }
  while (n > 0) PintarPieza(vista, candidatos[--n], x, y, w, h);
}

void PintarVista(int v, int x, int y, int w, int h, bool invalidar, bool sin_tope) {
  if (v < 0 || v >= NUMVISTAS) return;
  const POINT tam = TamVista(v);
  if (!Recortar(x, y, w, h, tam.x, tam.y)) return;
  if (w > TamTile.x && h > TamTile.y) {
    const int pw = w / 5, ph = h / 5;
    for (int fila = 0; fila < 5; ++fila) {
      const int py = y + fila * ph, alto = fila == 4 ? y + h - py : ph;
      for (int columna = 0; columna < 5; ++columna) {
        const int px = x + columna * pw, ancho = columna == 4 ? x + w - px : pw;
        PintarRectangulo(v, px, py, ancho, alto, sin_tope);
      }
    }
  } else {
    PintarRectangulo(v, x, y, w, h, sin_tope);
  }
  if (invalidar) InvalidateRectEx(Vistas[v].Hwnd, Vec(x, y), Vec(w, h), false);
}

void PintarVista(int v, POINT pos, POINT tam, bool invalidar, bool sin_tope) {
  PintarVista(v, pos.x, pos.y, tam.x, tam.y, invalidar, sin_tope);
}

void PintarVistaCompleta(int v, bool invalidar) {
  const POINT tam = TamVista(v);
  PintarVista(v, 0, 0, tam.x, tam.y, invalidar, false);
}

void MosaicoPuzzle(HIMAGE textura) {
  const BITMAPINFOHEADER* h = textura != nullptr ? ImageHeader(textura) : nullptr;
  DebugStop(h == nullptr, "handle al image invalido");
  if (h == nullptr) return;
  DebugStop(h->biBitCount != 8, "solo se soportan mosaicos de paleta indexada");
  DebugStop(h->biWidth != MOSAICO_TAMX, "el ancho del mosaico difiere del declarado en MOSAICO_TAMX");
  DebugStop(h->biHeight != MOSAICO_TAMY, "el alto del mosaico difiere del declarado en MOSAICO_TAMY");
  // A texture that fails the checks would be read outside its pixels: keep the one installed.
  if (h->biBitCount != 8 || h->biWidth != MOSAICO_TAMX || h->biHeight != MOSAICO_TAMY) return;
  TexturaMesa = textura;
  if (Vistas[VISTA_MESA].Hwnd != nullptr) {
    for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, true);
  }
}

void RedimensionarVista(int v, int ancho, int alto) {
  if (ancho < 2 || alto < 2) return;
  Vista& vista = Vistas[v];
  const int stride = (ancho * 3 + 3) & ~3;
  std::unique_ptr<BYTE[]> nueva(new (std::nothrow) BYTE[static_cast<std::size_t>(stride) * alto]);
  if (!nueva) return;
  const bool primera = !vista.Imagen;
  const int ancho_viejo = vista.Header.biWidth, alto_viejo = vista.Header.biHeight;
  if (!primera) {
    const int w = std::min(ancho, ancho_viejo), h = std::min(alto, alto_viejo);
    const std::size_t bytes = static_cast<std::size_t>((w * 3 + 3) & ~3);
    for (int Y = 0; Y < h; ++Y) {
      std::memcpy(nueva.get() + static_cast<std::ptrdiff_t>(alto - 1 - Y) * stride,
                  vista.Imagen.get() + static_cast<std::ptrdiff_t>(alto_viejo - 1 - Y) * vista.Stride, bytes);
    }
  }
  vista.Imagen = std::move(nueva);
  vista.Header = BITMAPINFOHEADER{};
  vista.Header.biSize = sizeof(BITMAPINFOHEADER);
  vista.Header.biWidth = ancho;
  vista.Header.biHeight = alto;
  vista.Header.biPlanes = 1;
  vista.Header.biBitCount = 24;
  vista.Header.biCompression = BI_RGB;
  vista.Stride = stride;
  vista.AltoMenos1 = alto - 1;
  if (primera) {
    PintarVistaCompleta(v, false);
    return;
  }
  const int h = std::min(alto, alto_viejo);
  if (ancho > ancho_viejo) PintarVista(v, ancho_viejo, 0, ancho - ancho_viejo, h, true, false);
  if (alto > alto_viejo) PintarVista(v, 0, h, ancho, alto - h, true, false);
}

void LiberarVista(int v) {
  Vista& vista = Vistas[v];
  vista.Imagen.reset();
  vista.Header = BITMAPINFOHEADER{};
  vista.Stride = 0;
  vista.AltoMenos1 = -1;
}
