#include "puzzle/vistas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// The texture's rows turned once into the views' 3-byte pixels and repeated across, so that any run
// of a view row is one copy from it. Made again for another texture or a wider run.
struct TexturaExpandida {
  HIMAGE fuente = nullptr;
  int ancho = 0;
  std::vector<BYTE> pixeles;
};
TexturaExpandida& Expandida() {
  static TexturaExpandida expandida;
  return expandida;
}

const TexturaExpandida& PrepararTextura(int ancho_vista) {
  TexturaExpandida& t = Expandida();
  const int ancho = MOSAICO_TAMX + ancho_vista;
  if (t.fuente == TexturaMesa && t.ancho >= ancho) return t;
  t.fuente = TexturaMesa;
  t.ancho = ancho;
  t.pixeles.resize(static_cast<std::size_t>(ancho) * 3 * MOSAICO_TAMY);
  const BYTE* textura = ImagePixels(TexturaMesa);
  const RGBQUAD* colores = ImagePalette(TexturaMesa);
  const bool abajo_arriba = ImageHeader(TexturaMesa)->biHeight > 0;
  for (int ty = 0; ty < MOSAICO_TAMY; ++ty) {
    const BYTE* fuente = textura + (abajo_arriba ? MOSAICO_TAMY - 1 - ty : ty) * MOSAICO_TAMX;
    BYTE* destino = t.pixeles.data() + static_cast<std::size_t>(ty) * ancho * 3;
    for (int k = 0; k < ancho; ++k, destino += 3) {
      const RGBQUAD& c = colores[fuente[k % MOSAICO_TAMX]];
      destino[0] = c.rgbBlue;
      destino[1] = c.rgbGreen;
      destino[2] = c.rgbRed;
    }
  }
  return t;
}

// Which pixels of the part being composed already show a piece: one bit a pixel, 64 to a word, each
// row in whole words with the bits past the part's width set. Reused from part to part.
struct Cobertura {
  std::vector<std::uint64_t> bits;
  int palabras = 0;         // words a row
  std::vector<char> llena;  // rows covered from side to side
  int llenas = 0;
  std::uint64_t* Fila(int f) { return bits.data() + static_cast<std::size_t>(f) * palabras; }
  const std::uint64_t* Fila(int f) const { return bits.data() + static_cast<std::size_t>(f) * palabras; }
};
Cobertura& Cubierto() {
  static Cobertura cobertura;
  return cobertura;
}

// Bits [a, b) of a word, 0 <= a < b <= 64.
std::uint64_t Bits(int a, int b) {
  const std::uint64_t hasta = b == 64 ? ~0ull : (1ull << b) - 1;
  return hasta & ~((1ull << a) - 1);
}

// Calls pintar(a, b) for each stretch of part columns [a, b) whose bits are clear in [s, e) of the
// row, stretches running on across words joined, and sets [s, e).
template <typename Pintar>
void Cubrir(std::uint64_t* fila, int s, int e, Pintar&& pintar) {
  int desde = -1, hasta = -1;
  for (int p = s >> 6; p <= (e - 1) >> 6; ++p) {
    const int base = p * 64;
    const std::uint64_t m = Bits(std::max(s - base, 0), std::min(e - base, 64));
    std::uint64_t nuevos = m & ~fila[p];
    fila[p] |= m;
    while (nuevos != 0) {
      const int a = std::countr_zero(nuevos);
      const std::uint64_t resto = ~(nuevos >> a);
      const int n = resto == 0 ? 64 - a : std::countr_zero(resto);
      if (base + a == hasta) {
        hasta += n;
      } else {
        if (desde >= 0) pintar(desde, hasta);
        desde = base + a;
        hasta = desde + n;
      }
      nuevos &= n + a >= 64 ? 0 : ~0ull << (a + n);
    }
  }
  if (desde >= 0) pintar(desde, hasta);
}

bool Llena(const std::uint64_t* fila, int palabras) {
  for (int p = 0; p < palabras; ++p)
    if (fila[p] != ~0ull) return false;
  return true;
}

// Most runs left to copy are a few pixels long: copied as two overlapping blocks of a fixed size
// rather than through a call.
void Copiar(BYTE* destino, const BYTE* fuente, std::size_t n) {
  const auto dos = [&]<std::size_t K>() {
    BYTE a[K], b[K];
    std::memcpy(a, fuente, K);
    std::memcpy(b, fuente + n - K, K);
    std::memcpy(destino, a, K);
    std::memcpy(destino + n - K, b, K);
  };
  if (n > 64) {
    std::memcpy(destino, fuente, n);
  } else if (n >= 32) {
    dos.template operator()<32>();
  } else if (n >= 16) {
    dos.template operator()<16>();
  } else if (n >= 8) {
    dos.template operator()<8>();
  } else if (n >= 4) {
    dos.template operator()<4>();
  } else {
    for (std::size_t k = 0; k < n; ++k) destino[k] = fuente[k];
  }
}

BYTE* PixelVista(const Vista& vista, int X, int Y) {
  return vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - Y) * vista.Stride + 3 * X;
}

// Piece i's inside pixels of the part that no piece above it has covered, whole runs at a time,
// inverted in dots when it is selected.
void PintarPieza(const Vista& vista, DWORD i, int x, int y, int w, int h, Cobertura& cubierto) {
  const POINT pos = Piezas[i].Pos;
  const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
  const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
  if (x0 >= x1 || y0 >= y1) return;
  // Deep in a crowd most pieces lie wholly under rows already covered.
  if (std::memchr(cubierto.llena.data() + (y0 - y), 0, static_cast<std::size_t>(y1 - y0)) == nullptr) return;
  const bool seleccionada = Seleccionada(i);
  const MascaraPieza& mascara = MascaraDe(i);
  const POINT origen = OrigenPieza(i);
  const int desplazamiento = origen.x - pos.x;
  // The tile's columns in the part's words: a row where they are all covered is passed over at once.
  const int p0 = (x0 - x) >> 6, p1 = (x1 - 1 - x) >> 6;
  const std::uint64_t m0 = Bits((x0 - x) & 63, p0 == p1 ? ((x1 - 1 - x) & 63) + 1 : 64);
  const std::uint64_t m1 = p0 == p1 ? m0 : Bits(0, ((x1 - 1 - x) & 63) + 1);
  for (int Y = y0; Y < y1; ++Y) {
    if (cubierto.llena[Y - y]) continue;
    std::uint64_t* fila = cubierto.Fila(Y - y);
    if ((fila[p0] & m0) == m0 && (fila[p1] & m1) == m1) {
      int p = p0 + 1;
      while (p < p1 && fila[p] == ~0ull) ++p;
      if (p >= p1) continue;
    }
    const int ty = Y - pos.y;
    if (mascara.inicio[ty] == mascara.inicio[ty + 1]) continue;
    const bool puntos = seleccionada && ty % 2 == 0;
    const BYTE* fuente = PixelEscalado(0, origen.y + ty);
    // The picture's rows of a piece are far apart: the ones a few rows on are asked for early.
    if (Y + 4 < y1 && mascara.inicio[ty + 4] != mascara.inicio[ty + 5]) {
      const BYTE* siguiente = PixelEscalado(0, origen.y + ty + 4) + 3 * (desplazamiento + x0);
      __builtin_prefetch(siguiente);
      __builtin_prefetch(siguiente + 64);
      __builtin_prefetch(siguiente + 128);
      __builtin_prefetch(PixelVista(vista, x0, Y + 4));
    }
    BYTE* destino = PixelVista(vista, x, Y);
    bool pintada = false;
    const auto pintar = [&](int a, int b) {
      pintada = true;
      BYTE* d = destino + 3 * a;
      Copiar(d, fuente + 3 * (desplazamiento + x + a), static_cast<std::size_t>(b - a) * 3);
      if (!puntos) return;
      for (int X = a + (3 - (x + a - pos.x) % 3) % 3; X < b; X += 3) {
        BYTE* q = destino + 3 * X;
        q[0] = static_cast<BYTE>(255 - q[0]);
        q[1] = static_cast<BYTE>(255 - q[1]);
        q[2] = static_cast<BYTE>(255 - q[2]);
      }
    };
    for (int k = mascara.inicio[ty]; k < mascara.inicio[ty + 1]; ++k) {
      const int a = std::max(x0, static_cast<int>(pos.x) + mascara.tramos[k].x0);
      const int b = std::min(x1, static_cast<int>(pos.x) + mascara.tramos[k].x1);
      if (a >= b) {
        if (a >= x1) break;
        continue;
      }
      Cubrir(fila, a - x, b - x, pintar);
    }
    if (pintada && Llena(fila, cubierto.palabras)) {
      cubierto.llena[Y - y] = 1;
      ++cubierto.llenas;
    }
  }
}

// The texture wherever no piece was painted.
void PintarTextura(const Vista& vista, int x, int y, int w, int h, const Cobertura& cubierto) {
  const TexturaExpandida& textura = PrepararTextura(vista.Header.biWidth);
  for (int Y = y; Y < y + h; ++Y) {
    if (cubierto.llena[Y - y]) continue;
    const BYTE* fuente = textura.pixeles.data() + static_cast<std::size_t>(Y % MOSAICO_TAMY) * textura.ancho * 3;
    BYTE* destino = PixelVista(vista, x, Y);
    const std::uint64_t* fila = cubierto.Fila(Y - y);
    int desde = -1;
    const auto pintar = [&](int a, int b) {
      Copiar(destino + 3 * a, fuente + 3 * ((x + a) % MOSAICO_TAMX), static_cast<std::size_t>(b - a) * 3);
    };
    for (int p = 0; p < cubierto.palabras; ++p) {
      std::uint64_t libres = ~fila[p];
      if (libres == ~0ull) {
        if (desde < 0) desde = p * 64;
        continue;
      }
      int bit = 0;
      while (bit < 64) {
        const std::uint64_t resto = libres >> bit;
        if (resto == 0) {
          if (desde >= 0) pintar(desde, p * 64 + bit);
          desde = -1;
          break;
        }
        const int salto = std::countr_zero(resto);
        if (salto > 0) {
          if (desde >= 0) pintar(desde, p * 64 + bit);
          desde = -1;
          bit += salto;
        }
        if (desde < 0) desde = p * 64 + bit;
        const std::uint64_t ocupados = ~(libres >> bit);
        if (ocupados == 0) break;  // free to the word's end: the stretch goes on
        bit += std::countr_zero(ocupados);
        pintar(desde, p * 64 + bit);
        desde = -1;
      }
    }
    if (desde >= 0) pintar(desde, w);
  }
}

}  // namespace

POINT TamVista(int v) {
  const Vista& vista = Vistas[v];
  return vista.Imagen ? Vec(vista.Header.biWidth, vista.Header.biHeight) : Vec(0, 0);
}

namespace {

// Composes (x, y, w, h), already inside the view's picture, from the pieces [primera, ultima) of
// the view's stacking order, topmost first: each pixel taken by the first piece inside there, the
// texture where none is. The part is done as soon as every row shows pieces from side to side.
void Componer(const Vista& vista, int x, int y, int w, int h, const DWORD* primera, const DWORD* ultima) {
  Cobertura& cubierto = Cubierto();
  cubierto.palabras = (w + 63) / 64;
  cubierto.bits.assign(static_cast<std::size_t>(cubierto.palabras) * h, 0);
  if (w % 64 != 0) {
    for (int f = 0; f < h; ++f) cubierto.Fila(f)[cubierto.palabras - 1] = ~0ull << (w % 64);
  }
  cubierto.llena.assign(static_cast<std::size_t>(h), 0);
  cubierto.llenas = 0;
  for (const DWORD* k = primera; k < ultima && cubierto.llenas < h; ++k) PintarPieza(vista, *k, x, y, w, h, cubierto);
  PintarTextura(vista, x, y, w, h, cubierto);
}

// An area larger than a tile both ways is composed in parts, 5 across and about ALTO_PARTE rows
// high, so that each part is soon covered; one walk of the stacking order hands every part the
// pieces that reach into it.
constexpr int ALTO_PARTE = 32;

void ComponerEnPartes(const Vista& vista, int v, int x, int y, int w, int h, bool sin_tope) {
  constexpr int COLUMNAS = 5;
  const int filas = std::max(1, h / ALTO_PARTE);
  const int pw = w / COLUMNAS, ph = h / filas;
  static std::vector<std::vector<DWORD>> partes;
  partes.resize(static_cast<std::size_t>(COLUMNAS) * filas);
  for (auto& parte : partes) parte.clear();
  if (PuzzleExiste()) {
    for (DWORD k = sin_tope ? 1 : 0; k < VistaCuenta[v]; ++k) {
      const DWORD i = PiezaDeVista(v, k);
      const POINT pos = Piezas[i].Pos;
      const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
      const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
      if (x0 >= x1 || y0 >= y1) continue;
      const int c0 = std::min((x0 - x) / pw, COLUMNAS - 1), c1 = std::min((x1 - 1 - x) / pw, COLUMNAS - 1);
      const int f0 = std::min((y0 - y) / ph, filas - 1), f1 = std::min((y1 - 1 - y) / ph, filas - 1);
      for (int f = f0; f <= f1; ++f)
        for (int c = c0; c <= c1; ++c) partes[static_cast<std::size_t>(f) * COLUMNAS + c].push_back(i);
    }
  }
  for (int f = 0; f < filas; ++f) {
    const int py = y + f * ph, alto = f == filas - 1 ? y + h - py : ph;
    for (int c = 0; c < COLUMNAS; ++c) {
      const int px = x + c * pw, ancho = c == COLUMNAS - 1 ? x + w - px : pw;
      const std::vector<DWORD>& parte = partes[static_cast<std::size_t>(f) * COLUMNAS + c];
      Componer(vista, px, py, ancho, alto, parte.data(), parte.data() + parte.size());
    }
  }
}

}  // namespace

void PintarRectangulo(int v, int x, int y, int w, int h, bool sin_tope) {
  DebugStop(v < 0 || v >= NUMVISTAS, "numero de vista invalido");
  if (v < 0 || v >= NUMVISTAS) return;
  const Vista& vista = Vistas[v];
  // Without a picture or a valid texture there is nothing to compose into or from.
  if (!vista.Imagen || TexturaMesa == nullptr) return;
  if (!Recortar(x, y, w, h, vista.Header.biWidth, vista.Header.biHeight)) return;
  const DWORD* lista = PuzzleExiste() ? ListaVistas.get() + VistaInicio[v] : nullptr;
  const DWORD desde = sin_tope ? 1 : 0, hasta = PuzzleExiste() ? VistaCuenta[v] : 0;
  if (desde >= hasta) {
    Componer(vista, x, y, w, h, nullptr, nullptr);
  } else {
    Componer(vista, x, y, w, h, lista + desde, lista + hasta);
  }
}

void PintarVista(int v, int x, int y, int w, int h, bool invalidar, bool sin_tope) {
  if (v < 0 || v >= NUMVISTAS) return;
  const POINT tam = TamVista(v);
  if (!Recortar(x, y, w, h, tam.x, tam.y)) return;
  const Vista& vista = Vistas[v];
  if (w > TamTile.x && h > TamTile.y && TexturaMesa != nullptr) {
    ComponerEnPartes(vista, v, x, y, w, h, sin_tope);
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
  Expandida().fuente = nullptr;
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
