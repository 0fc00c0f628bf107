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
// of a view row is one copy from it (with HOLGURA_HOJA bytes to spare after the last row). Made again
// for another texture or a wider run.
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
  t.pixeles.resize(static_cast<std::size_t>(ancho) * 3 * MOSAICO_TAMY + HOLGURA_HOJA);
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

// A piece that reaches into the area being composed, with what its rows need at hand.
struct Visible {
  const MascaraPieza* mascara;
  int px, py;          // its tile's top-left on the view
  int y0, y1;          // its tile's rows inside the area
  int p0, p1;          // the area's words (64 columns each) its tile reaches
  int origen_y;        // its tile's top row on the scaled picture
  int desplazamiento;  // scaled picture column minus view column
  bool seleccionada;
};

// The area is composed in bands of BANDA rows across, each from the pieces that reach into it,
// topmost first, and every band a column of 64 columns wide at a time: the band's coverage is kept
// as a word per row and column, a piece's new pixels there are its mask's bits less those words, and
// a column covered on every row takes no more pieces. The new pixels are not copied at once: each of
// their runs marks where it starts and the picture row it comes from, and when the band is covered
// every row is copied from left to right, run after run, the texture filling the gaps.
constexpr int BANDA = 32;
static_assert(BANDA <= MARGEN_BITS);

// A run of a selected piece on a row of dots, inverted once its row is copied.
struct Puntos {
  int fila, desde, hasta;
  int px;  // the area column of the piece's tile column 0
};

struct Composicion {
  std::vector<Visible> visibles;
  // Band b's pieces are en_banda[inicio[b]] up to en_banda[inicio[b + 1]].
  std::vector<int> inicio;
  std::vector<int> en_banda;             // indices into visibles, topmost first
  std::vector<std::uint64_t> cubiertas;  // row r of column k of the band: cubiertas[k * BANDA + r]
  std::vector<std::uint64_t> inicios;    // the runs' first pixels, laid out as `cubiertas`
  // For a run starting at column c of band row r, the offset on the sheet's stored rows of the
  // picture row's pixel for the area's column 0: origen[r * ancho + c].
  std::vector<std::ptrdiff_t> origen;
  std::vector<std::uint32_t> llenas;  // bit r: row r of column k of the band is covered throughout
  std::vector<Puntos> puntos;
};
Composicion& Trabajo() {
  static Composicion composicion;
  return composicion;
}

// Band row r of the area (w columns from x, view row Y) copied run after run: each run from where its
// first pixel was marked, the texture where no piece is. Every run but the row's last few is copied
// in whole blocks of 32 bytes, the next run overwriting what the last block wrote past its end.
void CopiarFila(const Composicion& c, BYTE* fila, const TexturaExpandida& textura, int x, int Y, int w, int r,
                int palabras) {
  const BYTE* hoja = HojaPiezas.filas.get();
  const BYTE* mosaico = textura.pixeles.data() + static_cast<std::size_t>(Y % MOSAICO_TAMY) * textura.ancho * 3;
  const std::ptrdiff_t* origen = c.origen.data() + static_cast<std::ptrdiff_t>(r) * w;
  const auto fuente_de = [&](int col, bool de_mosaico) {
    return de_mosaico ? mosaico + 3 * ((x + col) % MOSAICO_TAMX) : hoja + (origen[col] + 3 * col);
  };
  // A run starting at or before this column ends, with its last block, inside the row.
  const int ultima_en_bloques = w - 11;
  int anterior = 0;
  const BYTE* fuente = nullptr;
  std::uint64_t libre_antes = 0;
  for (int k = 0; k < palabras; ++k) {
    const std::uint64_t libres = ~c.cubiertas[static_cast<std::size_t>(k) * BANDA + r];
    const std::uint64_t de_mosaico = libres & ~((libres << 1) | (libre_antes >> 63));
    libre_antes = libres;
    std::uint64_t inicios = c.inicios[static_cast<std::size_t>(k) * BANDA + r] | de_mosaico;
    if (k == 0) {
      // Column 0 always starts a run: a piece's or the texture's.
      fuente = fuente_de(0, de_mosaico & 1);
      inicios &= ~1ull;
    }
    while (inicios != 0) {
      const int bit = std::countr_zero(inicios);
      inicios &= inicios - 1;
      const int col = 64 * k + bit;
      BYTE* destino = fila + 3 * anterior;
      BYTE* const fin = fila + 3 * col;
      if (col <= ultima_en_bloques) {
        do {
          BYTE bloque[32];
          std::memcpy(bloque, fuente, 32);
          std::memcpy(destino, bloque, 32);
          destino += 32;
          fuente += 32;
        } while (destino < fin);
      } else {
        Copiar(destino, fuente, static_cast<std::size_t>(fin - destino));
      }
      anterior = col;
      fuente = fuente_de(col, (de_mosaico >> bit) & 1);
    }
  }
  Copiar(fila + 3 * anterior, fuente, static_cast<std::size_t>(w - anterior) * 3);
}

// Marks the runs of piece p's new pixels `nuevos` of band row r, in the area's column word k.
void MarcarNuevos(Composicion& c, int x, int w, int r, int ty, int k, std::uint64_t nuevos, const Visible& p) {
  const std::ptrdiff_t origen = static_cast<std::ptrdiff_t>(HojaPiezas.fila_de[p.origen_y + ty]) * HojaPiezas.stride +
                                3 * static_cast<std::ptrdiff_t>(p.desplazamiento + x);
  std::uint64_t inicios = nuevos & ~(nuevos << 1);
  c.inicios[static_cast<std::size_t>(k) * BANDA + r] |= inicios;
  std::ptrdiff_t* destino = c.origen.data() + static_cast<std::ptrdiff_t>(r) * w + 64 * k;
  do {
    destino[std::countr_zero(inicios)] = origen;
    inicios &= inicios - 1;
  } while (inicios != 0);
  if (!p.seleccionada || ty % 2 != 0) return;
  while (nuevos != 0) {
    const int a = std::countr_zero(nuevos);
    const std::uint64_t resto = ~(nuevos >> a);
    const int n = resto == 0 ? 64 - a : std::countr_zero(resto);
    c.puntos.push_back(Puntos{r, 64 * k + a, 64 * k + a + n, p.px - x});
    nuevos = a + n >= 64 ? 0 : nuevos & (~0ull << (a + n));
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
// texture where none is.
void Componer(const Vista& vista, int x, int y, int w, int h, const DWORD* primera, const DWORD* ultima) {
  Composicion& c = Trabajo();
  c.visibles.clear();
  const int bandas = (h + BANDA - 1) / BANDA;
  c.inicio.assign(static_cast<std::size_t>(bandas) + 2, 0);
  for (const DWORD* k = primera; k < ultima; ++k) {
    const DWORD i = *k;
    const POINT pos = Piezas[i].Pos;
    const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
    const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
    if (x0 >= x1 || y0 >= y1) continue;
    const POINT origen = OrigenPieza(i);
    c.visibles.push_back(Visible{&MascaraDe(i), static_cast<int>(pos.x), static_cast<int>(pos.y), y0, y1,
                                 (x0 - x) >> 6, (x1 - 1 - x) >> 6, static_cast<int>(origen.y),
                                 static_cast<int>(origen.x - pos.x), Seleccionada(i)});
    for (int b = (y0 - y) / BANDA; b <= (y1 - 1 - y) / BANDA; ++b) ++c.inicio[static_cast<std::size_t>(b) + 2];
  }
  for (int b = 0; b < bandas; ++b)
    c.inicio[static_cast<std::size_t>(b) + 2] += c.inicio[static_cast<std::size_t>(b) + 1];
  c.en_banda.resize(static_cast<std::size_t>(c.inicio[static_cast<std::size_t>(bandas) + 1]));
  for (int n = 0; n < static_cast<int>(c.visibles.size()); ++n) {
    const Visible& p = c.visibles[static_cast<std::size_t>(n)];
    for (int b = (p.y0 - y) / BANDA; b <= (p.y1 - 1 - y) / BANDA; ++b)
      c.en_banda[static_cast<std::size_t>(c.inicio[static_cast<std::size_t>(b) + 1]++)] = n;
  }
  const int palabras = (w + 63) / 64;
  c.cubiertas.resize(static_cast<std::size_t>(palabras) * BANDA);
  c.inicios.resize(static_cast<std::size_t>(palabras) * BANDA);
  c.origen.resize(static_cast<std::size_t>(w) * BANDA);
  c.llenas.resize(static_cast<std::size_t>(palabras));
  // The columns past the area's width count as covered, and so do a short last band's missing rows.
  const std::uint64_t resto = w % 64 != 0 ? ~0ull << (w % 64) : 0;
  const TexturaExpandida& textura = PrepararTextura(vista.Header.biWidth);
  std::uint64_t nuevos[BANDA];
  for (int b = 0; b < bandas; ++b) {
    const int fy = y + b * BANDA, filas = std::min(BANDA, y + h - fy);
    for (int k = 0; k < palabras; ++k) {
      std::uint64_t* columna = c.cubiertas.data() + static_cast<std::size_t>(k) * BANDA;
      std::fill(columna, columna + filas, k == palabras - 1 ? resto : 0);
      std::fill(columna + filas, columna + BANDA, ~0ull);
    }
    std::fill(c.inicios.begin(), c.inicios.end(), 0);
    // A short last band's missing rows count as covered.
    std::fill(c.llenas.begin(), c.llenas.end(), filas == BANDA ? 0u : ~0u << filas);
    c.puntos.clear();
    int abiertas = palabras;
    const int* desde = c.en_banda.data() + c.inicio[static_cast<std::size_t>(b)];
    const int* hasta = c.en_banda.data() + c.inicio[static_cast<std::size_t>(b) + 1];
    for (const int* n = desde; n < hasta && abiertas > 0; ++n) {
      const Visible& p = c.visibles[static_cast<std::size_t>(*n)];
      const int dy = fy - p.py;  // tile row of the band's first row
      const int r0 = std::max(fy, p.y0) - fy, r1 = std::min(fy + filas, p.y1) - fy;
      const std::uint32_t filas_pieza = (r1 - r0 == 32 ? ~0u : ((1u << (r1 - r0)) - 1)) << r0;
      for (int k = p.p0; k <= p.p1; ++k) {
        std::uint32_t& llenas = c.llenas[static_cast<std::size_t>(k)];
        if ((filas_pieza & ~llenas) == 0) continue;
        // The mask's 64 bits from tile column o on: the area's column word k.
        const int o = 64 * k + x - p.px;
        const int sh = o & 63;
        const std::uint64_t* a = p.mascara->Bits(o >> 6) + dy;
        const std::uint64_t* s = p.mascara->Bits((o >> 6) + 1) + dy;
        std::uint64_t* cubiertas = c.cubiertas.data() + static_cast<std::size_t>(k) * BANDA;
        std::uint64_t hay = 0;
        for (int r = r0; r < r1; ++r) {
          const std::uint64_t m = (a[r] >> sh) | ((s[r] << 1) << (63 - sh));
          const std::uint64_t nuevo = m & ~cubiertas[r];
          cubiertas[r] |= m;
          nuevos[r] = nuevo;
          hay |= nuevo;
        }
        if (hay == 0) continue;
        for (int r = r0; r < r1; ++r) {
          if (nuevos[r] != 0) MarcarNuevos(c, x, w, r, dy + r, k, nuevos[r], p);
          llenas |= static_cast<std::uint32_t>(cubiertas[r] == ~0ull) << r;
        }
        if (llenas == ~0u) --abiertas;
      }
    }
    for (int r = 0; r < filas; ++r) CopiarFila(c, PixelVista(vista, x, fy + r), textura, x, fy + r, w, r, palabras);
    for (const Puntos& d : c.puntos) {
      BYTE* fila = PixelVista(vista, x, fy + d.fila);
      for (int X = d.desde + (3 - (d.desde - d.px) % 3) % 3; X < d.hasta; X += 3) {
        BYTE* q = fila + 3 * X;
        q[0] = static_cast<BYTE>(255 - q[0]);
        q[1] = static_cast<BYTE>(255 - q[1]);
        q[2] = static_cast<BYTE>(255 - q[2]);
      }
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
  PintarRectangulo(v, x, y, w, h, sin_tope);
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
