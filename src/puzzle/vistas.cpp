#include "puzzle/vistas.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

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

void PintarTextura(const Vista& vista, int x, int y, int w, int h, const BYTE* cubierto) {
  const BYTE* textura = ImagePixels(TexturaMesa);
  const RGBQUAD* colores = ImagePalette(TexturaMesa);
  const bool abajo_arriba = ImageHeader(TexturaMesa)->biHeight > 0;
  for (int Y = y; Y < y + h; ++Y) {
    const int ty = Y % MOSAICO_TAMY;
    const BYTE* fuente = textura + (abajo_arriba ? MOSAICO_TAMY - 1 - ty : ty) * MOSAICO_TAMX;
    BYTE* destino = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - Y) * vista.Stride + 3 * x;
    const BYTE* marca = cubierto + static_cast<std::ptrdiff_t>(Y - y) * w;
    int tx = x % MOSAICO_TAMX;
    for (int X = 0; X < w; ++X, destino += 3) {
      if (marca[X] == 0) {
        const RGBQUAD& c = colores[fuente[tx]];
        destino[0] = c.rgbBlue;
        destino[1] = c.rgbGreen;
        destino[2] = c.rgbRed;
      }
      if (++tx == MOSAICO_TAMX) tx = 0;
    }
  }
}

// Which pixels of the part being composed already show a piece, and how many in each row; reused
// from part to part.
struct Cobertura {
  std::vector<BYTE> pixel;
  std::vector<int> fila;
};
Cobertura& Cubierto() {
  static Cobertura cobertura;
  return cobertura;
}

// Piece i's inside pixels of the part that no piece above it has covered, inverted in dots when it
// is selected. Returns how many pixels it covered.
int PintarPieza(const Vista& vista, DWORD i, int x, int y, int w, int h, Cobertura& cubierto) {
  const POINT pos = Piezas[i].Pos;
  const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
  const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
  if (x0 >= x1 || y0 >= y1) return 0;
  const bool seleccionada = Seleccionada(i);
  int cubiertos = 0;
  for (int Y = y0; Y < y1; ++Y) {
    int& en_fila = cubierto.fila[Y - y];
    if (en_fila == w) continue;
    const int ty = Y - pos.y;
    const BYTE* fuente = PixelHoja(i, x0 - pos.x, ty);
    BYTE* destino = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - Y) * vista.Stride + 3 * x0;
    BYTE* marca = cubierto.pixel.data() + static_cast<std::ptrdiff_t>(Y - y) * w + (x0 - x);
    const bool fila_par = ty % 2 == 0;
    for (int X = x0; X < x1; ++X, fuente += 4, destino += 3, ++marca) {
      if (*marca != 0 || fuente[3] == 0) continue;
      *marca = 1;
      ++cubiertos;
      ++en_fila;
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
  return cubiertos;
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
  Cobertura& cubierto = Cubierto();
  cubierto.pixel.assign(static_cast<std::size_t>(w) * h, 0);
  cubierto.fila.assign(static_cast<std::size_t>(h), 0);
  if (PuzzleExiste()) {
    // From the topmost candidate down, each pixel taken by the first piece inside there; the part
    // is done as soon as every pixel shows a piece.
    const int total = w * h;
    int cubiertos = 0;
    for (DWORD k = sin_tope ? 1 : 0; k < VistaCuenta[v] && cubiertos < total; ++k) {
      const DWORD i = PiezaDeVista(v, k);
      if (VecSolaparCuadros(Piezas[i].Pos, TamTile, Vec(x, y), Vec(w, h), VEC_NO_CALCULAR).resultado)
        cubiertos += PintarPieza(vista, i, x, y, w, h, cubierto);
    }
  }
  PintarTextura(vista, x, y, w, h, cubierto.pixel.data());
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
  // Zeroed: without a texture nothing is composed into it, and it is still painted.
  std::unique_ptr<BYTE[]> nueva(new (std::nothrow) BYTE[static_cast<std::size_t>(stride) * alto]());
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
