#include "puzzle/vistas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "puzzle/relieve.h"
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
  int px, py;       // its tile's top-left: the area's column, the view's row
  int y0, y1;       // its mask's rows inside the area
  int p0, p1;       // the area's words (64 columns each) its mask reaches
  int origen_y;     // its tile's top row on the scaled picture
  int columna0;     // the scaled picture's column under the area's column 0
  bool seleccionada;
  const Aspecto* aspecto;  // its shadow, with the relief
};

// The area is composed in bands of BANDA rows across, each from the pieces that reach into it,
// topmost first, and every band a column of 64 columns wide at a time: the band's coverage is kept
// as a word per row and column, a piece's new pixels there are its mask's bits less those words, and
// a column covered on every row takes no more pieces. The new pixels are not copied at once: each of
// their runs marks where it starts and where its pixels come from, and when the band is covered
// every row is copied from left to right, run after run, the texture filling the gaps.
constexpr int BANDA = 32;
static_assert(BANDA <= MARGEN_BITS && BANDA % 4 == 0);

// A run of a selected piece on a row of dots, inverted once its row is copied.
struct Puntos {
  int fila, desde, hasta;
  int px;  // the area column of the piece's tile column 0
};

// What one band's composition works in.
struct Banda {
  std::vector<std::uint64_t> cubiertas;  // row r of column k of the band: cubiertas[k * BANDA + r]
  std::vector<std::uint64_t> inicios;    // the runs' first pixels, laid out as `cubiertas`
  // For a run starting at column c of band row r, its first pixel's source: origen[c * BANDA + r]
  // (a piece's rows mark their runs at about the same columns).
  std::vector<const BYTE*> origen;
  std::vector<std::uint32_t> llenas;  // bit r: row r of column k of the band is covered throughout
  std::vector<Puntos> puntos;
  std::uint64_t nuevos[BANDA];  // a piece's new pixels on each row of one column
  // With the relief: the pixels some piece above casts a shadow of level n + 1 on, laid out as
  // `cubiertas`.
  std::vector<std::uint64_t> sombras[NIVELES_SOMBRA];
};

struct Composicion {
  std::vector<Visible> visibles;
  // Band b's pieces are en_banda[inicio[b]] up to en_banda[inicio[b + 1]].
  std::vector<int> inicio;
  std::vector<int> en_banda;  // indices into visibles, topmost first
  Banda banda;
};
Composicion& Trabajo() {
  static Composicion composicion;
  return composicion;
}

// Four rows of one column word of a band.
using Cuatro = std::uint64_t __attribute__((vector_size(32)));

// A piece's shadows over a column word of the band, laid out as its mask's bits: sa[n] and ss[n]
// are level n + 1's bit columns at and after the word, and what each level casts where nothing above
// the piece lies joins that level's `en[n]`.
struct PasoSombra {
  const std::uint64_t* sa[NIVELES_SOMBRA];
  const std::uint64_t* ss[NIVELES_SOMBRA];
  std::uint64_t* en[NIVELES_SOMBRA];
};

// One pass of a piece over a column word of the band: `a` and `s` are its mask's bit columns at and
// after the word, from the band's first row, and `sh` the word's offset into them. The coverage takes
// the mask in, `nuevos` gets the pixels it adds to each row; returns the rows that got some and, when
// there are any, sets `llenas` to the rows now covered throughout (without new pixels the coverage is
// as it was). All the band's rows are worked: the mask's clear margins make rows outside its tile add
// nothing. With `Sombra` the piece's shadows are taken in on the way (they never fall on its own
// pixels, so before or after its mask is the same).
template <bool Sombra>
[[gnu::always_inline]] inline std::uint32_t Pasada(std::uint64_t* cubiertas, std::uint64_t* nuevos,
                                                   const std::uint64_t* a, const std::uint64_t* s, int sh,
                                                   std::uint32_t& llenas, const PasoSombra* sombra) {
  Cuatro hay = {};
  for (int v = 0; v < BANDA / 4; ++v) {
    Cuatro ca, cs, c;
    std::memcpy(&ca, a + 4 * v, sizeof ca);
    std::memcpy(&cs, s + 4 * v, sizeof cs);
    std::memcpy(&c, cubiertas + 4 * v, sizeof c);
    if constexpr (Sombra) {
      for (int n = 0; n < NIVELES_SOMBRA; ++n) {
        Cuatro x, y, o;
        std::memcpy(&x, sombra->sa[n] + 4 * v, sizeof x);
        std::memcpy(&y, sombra->ss[n] + 4 * v, sizeof y);
        std::memcpy(&o, sombra->en[n] + 4 * v, sizeof o);
        o |= ((x >> sh) | ((y << 1) << (63 - sh))) & ~c;
        std::memcpy(sombra->en[n] + 4 * v, &o, sizeof o);
      }
    }
    const Cuatro m = (ca >> sh) | ((cs << 1) << (63 - sh));
    const Cuatro n = m & ~c;
    c |= m;
    std::memcpy(cubiertas + 4 * v, &c, sizeof c);
    std::memcpy(nuevos + 4 * v, &n, sizeof n);
    hay |= n;
  }
  if ((hay[0] | hay[1] | hay[2] | hay[3]) == 0) return 0;
  std::uint32_t con_nuevos = 0;
  llenas = 0;
  for (int r = 0; r < BANDA; ++r) {
    con_nuevos |= static_cast<std::uint32_t>(nuevos[r] != 0) << r;
    llenas |= static_cast<std::uint32_t>(cubiertas[r] == ~0ull) << r;
  }
  return con_nuevos;
}

[[gnu::target_clones("avx2", "default")]] std::uint32_t Cubrir(std::uint64_t* cubiertas, std::uint64_t* nuevos,
                                                              const std::uint64_t* a, const std::uint64_t* s,
                                                              int sh, std::uint32_t& llenas) {
  return Pasada<false>(cubiertas, nuevos, a, s, sh, llenas, nullptr);
}

[[gnu::target_clones("avx2", "default")]] std::uint32_t CubrirConSombra(std::uint64_t* cubiertas,
                                                                       std::uint64_t* nuevos,
                                                                       const std::uint64_t* a,
                                                                       const std::uint64_t* s, int sh,
                                                                       std::uint32_t& llenas,
                                                                       const PasoSombra& sombra) {
  return Pasada<true>(cubiertas, nuevos, a, s, sh, llenas, &sombra);
}

using Bytes32 = unsigned char __attribute__((vector_size(32)));

// Eight pixels' bits turned into their 24 bytes (each bit 0xFF three times), in 32-byte vectors.
struct BytesDeBits {
  Bytes32 tabla[256];
  BytesDeBits() {
    for (int b = 0; b < 256; ++b) {
      tabla[b] = Bytes32{};
      for (int p = 0; p < 8; ++p)
        if ((b >> p & 1) != 0) tabla[b][3 * p] = tabla[b][3 * p + 1] = tabla[b][3 * p + 2] = 0xFF;
    }
  }
};
const BytesDeBits& Expandir() {
  static const BytesDeBits tabla;
  return tabla;
}

// Band row r, once copied, darkened where shadows fall: each pixel by the deepest level on it (the
// arithmetic of Oscurecer), eight pixels at a time; nothing at or past `fin` is touched.
[[gnu::target_clones("avx2", "default")]] void OscurecerFila(const Banda& c, BYTE* fila, int r, int palabras,
                                                             const BYTE* fin) {
  const Bytes32* tabla = Expandir().tabla;
  for (int k = 0; k < palabras; ++k) {
    const std::size_t en = static_cast<std::size_t>(k) * BANDA + static_cast<std::size_t>(r);
    const std::uint64_t nucleo = c.sombras[1][en], borde = c.sombras[0][en] & ~nucleo;
    for (std::uint64_t todas = nucleo | borde; todas != 0;) {
      const int g = std::countr_zero(todas) >> 3;
      todas &= ~(0xFFull << (8 * g));
      BYTE* q = fila + 3 * (64 * k + 8 * g);
      const unsigned n2 = static_cast<unsigned>(nucleo >> (8 * g)) & 0xFF;
      const unsigned n1 = static_cast<unsigned>(borde >> (8 * g)) & 0xFF;
      if (fin - q < 32) {
        for (int p = 0; p < 8; ++p) {
          const int nivel = (n2 >> p & 1) != 0 ? 2 : (n1 >> p & 1) != 0 ? 1 : 0;
          if (nivel == 0) continue;
          for (int b = 0; b < 3; ++b) q[3 * p + b] = Oscurecer(q[3 * p + b], nivel);
        }
        continue;
      }
      Bytes32 v;
      std::memcpy(&v, q, sizeof v);
      // What each level takes off, and the levels never meet on a pixel: one subtraction.
      const Bytes32 ocho = v >> 3;
      v -= ((ocho + (v >> 4)) & tabla[n1]) | (((v >> 2) + ocho) & tabla[n2]);
      // Only the group's 24 bytes: the next group's load would otherwise wait for this store.
      std::memcpy(q, &v, 16);
      std::memcpy(q + 16, reinterpret_cast<const BYTE*>(&v) + 16, 8);
    }
  }
}

// Band row r of the area (w columns, `mosaico` the texture's pixel under the area's column 0) copied
// run after run: each run from where its first pixel was marked, the texture where no piece is.
// Every run but the row's last few is copied in whole blocks of 32 bytes, at least two (most runs
// take no more), the next run overwriting what the last blocks wrote past its end.
[[gnu::target_clones("avx2", "default")]] void CopiarFila(Banda& c, BYTE* fila, const BYTE* mosaico, int w,
                                                          int r, int palabras) {
  const BYTE** origen = c.origen.data() + r;
  // A run ending at or before this column is copied in blocks inside the row.
  const int ultima_en_bloques = w - 22;
  const auto bloque = [](BYTE* destino, const BYTE* fuente) {
    Cuatro b;
    std::memcpy(&b, fuente, sizeof b);
    std::memcpy(destino, &b, sizeof b);
  };
  int anterior = 0;
  const BYTE* fuente = nullptr;
  std::uint64_t libre_antes = 0;
  for (int k = 0; k < palabras; ++k) {
    const std::uint64_t libres = ~c.cubiertas[static_cast<std::size_t>(k) * BANDA + r];
    const std::uint64_t de_mosaico = libres & ~((libres << 1) | (libre_antes >> 63));
    libre_antes = libres;
    for (std::uint64_t t = de_mosaico; t != 0; t &= t - 1) {
      const int col = 64 * k + std::countr_zero(t);
      origen[col * BANDA] = mosaico + 3 * col;
    }
    std::uint64_t inicios = c.inicios[static_cast<std::size_t>(k) * BANDA + r] | de_mosaico;
    if (k == 0) {
      // Column 0 always starts a run: a piece's or the texture's.
      fuente = origen[0];
      inicios &= ~1ull;
    }
    while (inicios != 0) {
      const int col = 64 * k + std::countr_zero(inicios);
      inicios &= inicios - 1;
      BYTE* destino = fila + 3 * anterior;
      BYTE* const fin = fila + 3 * col;
      if (col <= ultima_en_bloques) {
        bloque(destino, fuente);
        bloque(destino + 32, fuente + 32);
        for (std::ptrdiff_t n = 64; n < fin - destino; n += 32) bloque(destino + n, fuente + n);
      } else {
        Copiar(destino, fuente, static_cast<std::size_t>(fin - destino));
      }
      anterior = col;
      fuente = origen[col * BANDA];
    }
  }
  Copiar(fila + 3 * anterior, fuente, static_cast<std::size_t>(w - anterior) * 3);
}

// Marks the runs of piece p's new pixels `nuevos` of band row r (its tile row ty), in the area's
// column word k.
void MarcarNuevos(Banda& c, int r, int ty, int k, std::uint64_t nuevos, const Visible& p) {
  const BYTE* fila = HojaPiezas.vista[static_cast<std::size_t>(p.origen_y + ty)];
  const int columna = p.columna0 + 64 * k;
  std::uint64_t inicios = nuevos & ~(nuevos << 1);
  c.inicios[static_cast<std::size_t>(k) * BANDA + r] |= inicios;
  const BYTE** destino = c.origen.data() + static_cast<std::ptrdiff_t>(64 * k) * BANDA + r;
  do {
    const int b = std::countr_zero(inicios);
    destino[b * BANDA] = fila + 3 * (columna + b);
    __builtin_prefetch(destino[b * BANDA], 0, 2);
    inicios &= inicios - 1;
  } while (inicios != 0);
  if (!p.seleccionada || ty % 2 != 0) return;
  while (nuevos != 0) {
    const int a = std::countr_zero(nuevos);
    const std::uint64_t resto = ~(nuevos >> a);
    const int n = resto == 0 ? 64 - a : std::countr_zero(resto);
    c.puntos.push_back(Puntos{r, 64 * k + a, 64 * k + a + n, p.px});
    nuevos = a + n >= 64 ? 0 : nuevos & (~0ull << (a + n));
  }
}

}  // namespace

POINT TamVista(int v) {
  const Vista& vista = Vistas[v];
  return vista.Imagen ? Vec(vista.Header.biWidth, vista.Header.biHeight) : Vec(0, 0);
}

namespace {

// Band b of the area (x, y, w, h) composed from the pieces that reach into it; with `Sombra` every
// piece has an aspect, whose shadow darkens what lies below it.
template <bool Sombra>
void ComponerBanda(const Vista& vista, Composicion& c, const TexturaExpandida& textura, int x, int y, int w, int h,
                   int b) {
  Banda& t = c.banda;
  const int palabras = (w + 63) / 64;
  const int fy = y + b * BANDA, filas = std::min(BANDA, y + h - fy);
  // The columns past the area's width count as covered, and so do a short last band's missing rows.
  const std::uint64_t resto = w % 64 != 0 ? ~0ull << (w % 64) : 0;
  for (int k = 0; k < palabras; ++k) {
    std::uint64_t* columna = t.cubiertas.data() + static_cast<std::size_t>(k) * BANDA;
    std::fill(columna, columna + filas, k == palabras - 1 ? resto : 0);
    std::fill(columna + filas, columna + BANDA, ~0ull);
  }
  std::fill(t.inicios.begin(), t.inicios.end(), 0);
  if constexpr (Sombra) {
    for (auto& s : t.sombras) std::fill(s.begin(), s.end(), 0);
  }
  std::fill(t.llenas.begin(), t.llenas.end(), filas == BANDA ? 0u : ~0u << filas);
  t.puntos.clear();
  int abiertas = palabras;
  const int* desde = c.en_banda.data() + c.inicio[static_cast<std::size_t>(b)];
  const int* hasta = c.en_banda.data() + c.inicio[static_cast<std::size_t>(b) + 1];
  for (const int* n = desde; n < hasta && abiertas > 0; ++n) {
    const Visible& p = c.visibles[static_cast<std::size_t>(*n)];
    const int dy = fy - p.py;  // tile row of the band's first row
    const int r0 = std::max(fy, p.y0) - fy, r1 = std::min(fy + filas, p.y1) - fy;
    const std::uint32_t filas_pieza = (r1 - r0 == 32 ? ~0u : ((1u << (r1 - r0)) - 1)) << r0;
    for (int k = p.p0; k <= p.p1; ++k) {
      std::uint32_t& llenas = t.llenas[static_cast<std::size_t>(k)];
      if ((filas_pieza & ~llenas) == 0) continue;
      // The mask's 64 bits from tile column o on: the area's column word k.
      const int o = 64 * k - p.px;
      std::uint64_t* cubiertas = t.cubiertas.data() + static_cast<std::size_t>(k) * BANDA;
      const std::uint64_t* bits_a = p.mascara->Bits(o >> 6) + dy;
      const std::uint64_t* bits_s = p.mascara->Bits((o >> 6) + 1) + dy;
      std::uint32_t con_nuevos = 0;
      bool sombrea = false;
      if constexpr (Sombra) {
        // Only the words and rows of the shadow: the pass over a piece's inside mostly has none.
        const auto& fs = p.aspecto->filas_sombra;
        const auto& f0 = fs[static_cast<std::size_t>((o >> 6) + 1)];
        const auto& f1 = fs[static_cast<std::size_t>(std::min((o >> 6) + 2, static_cast<int>(fs.size()) - 1))];
        sombrea = (f0.first < f0.second && f0.first < dy + BANDA && f0.second > dy) ||
                  (f1.first < f1.second && f1.first < dy + BANDA && f1.second > dy);
      }
      if (sombrea) {
        const std::size_t en = static_cast<std::size_t>(k) * BANDA;
        PasoSombra paso;
        for (int n = 0; n < NIVELES_SOMBRA; ++n) {
          paso.sa[n] = p.aspecto->Sombra(n + 1, o >> 6) + dy;
          paso.ss[n] = p.aspecto->Sombra(n + 1, (o >> 6) + 1) + dy;
          paso.en[n] = t.sombras[static_cast<std::size_t>(n)].data() + en;
        }
        con_nuevos = CubrirConSombra(cubiertas, t.nuevos, bits_a, bits_s, o & 63, llenas, paso);
      } else {
        con_nuevos = Cubrir(cubiertas, t.nuevos, bits_a, bits_s, o & 63, llenas);
      }
      if (con_nuevos != 0 && llenas == ~0u) --abiertas;
      for (; con_nuevos != 0; con_nuevos &= con_nuevos - 1) {
        const int r = std::countr_zero(con_nuevos);
        MarcarNuevos(t, r, dy + r, k, t.nuevos[r], p);
      }
    }
  }
  for (int r = 0; r < filas; ++r) {
    const BYTE* mosaico = textura.pixeles.data() +
                          3 * (static_cast<std::size_t>((fy + r) % MOSAICO_TAMY) * textura.ancho + x % MOSAICO_TAMX);
    CopiarFila(t, PixelVista(vista, x, fy + r), mosaico, w, r, palabras);
  }
  // Once the whole band is copied: a row darkened right after its copy waits for the copy's
  // overlapping stores to reach the cache (perf put a quarter of the darkening on that wait).
  if constexpr (Sombra) {
    const BYTE* fin = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.Stride) * (vista.AltoMenos1 + 1);
    for (int r = 0; r < filas; ++r) OscurecerFila(t, PixelVista(vista, x, fy + r), r, palabras, fin);
  }
  for (const Puntos& d : t.puntos) {
    BYTE* fila = PixelVista(vista, x, fy + d.fila);
    for (int X = d.desde + (3 - (d.desde - d.px) % 3) % 3; X < d.hasta; X += 3) {
      BYTE* q = fila + 3 * X;
      q[0] = static_cast<BYTE>(255 - q[0]);
      q[1] = static_cast<BYTE>(255 - q[1]);
      q[2] = static_cast<BYTE>(255 - q[2]);
    }
  }
}

// Composes (x, y, w, h), already inside the view's picture, from the pieces [primera, ultima) of
// the view's stacking order, topmost first: each pixel taken by the first piece inside there, the
// texture where none is.
void Componer(const Vista& vista, int x, int y, int w, int h, const DWORD* primera, const DWORD* ultima) {
  Composicion& c = Trabajo();
  c.visibles.clear();
  ActualizarRelieve();
  const bool sombra = RelieveActual.activo;
  const int bandas = (h + BANDA - 1) / BANDA;
  c.inicio.assign(static_cast<std::size_t>(bandas) + 2, 0);
  for (const DWORD* k = primera; k < ultima; ++k) {
    const DWORD i = *k;
    const POINT pos = Piezas[i].Pos;
    // Only the mask's extent (and its shadow's) has anything to add.
    const MascaraPieza& m = MascaraDe(i);
    const Aspecto* a = sombra ? AspectoDe(i) : nullptr;
    const int ex0 = a ? a->x0 : m.x0, ex1 = a ? a->x1 : m.x1, ey0 = a ? a->y0 : m.y0, ey1 = a ? a->y1 : m.y1;
    const int x0 = std::max(x, static_cast<int>(pos.x) + ex0), x1 = std::min(x + w, static_cast<int>(pos.x) + ex1);
    const int y0 = std::max(y, static_cast<int>(pos.y) + ey0), y1 = std::min(y + h, static_cast<int>(pos.y) + ey1);
    if (x0 >= x1 || y0 >= y1) continue;
    const POINT origen = OrigenPieza(i);
    c.visibles.push_back(Visible{&m, static_cast<int>(pos.x) - x, static_cast<int>(pos.y), y0, y1,
                                 (x0 - x) >> 6, (x1 - 1 - x) >> 6, static_cast<int>(origen.y),
                                 static_cast<int>(origen.x - pos.x) + x, Seleccionada(i), a});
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
  const TexturaExpandida& textura = PrepararTextura(vista.Header.biWidth);
  const int palabras = (w + 63) / 64;
  c.banda.cubiertas.resize(static_cast<std::size_t>(palabras) * BANDA);
  c.banda.inicios.resize(static_cast<std::size_t>(palabras) * BANDA);
  c.banda.origen.resize(static_cast<std::size_t>(w) * BANDA);
  c.banda.llenas.resize(static_cast<std::size_t>(palabras));
  if (sombra) {
    for (auto& s : c.banda.sombras) s.resize(static_cast<std::size_t>(palabras) * BANDA);
    for (int b = 0; b < bandas; ++b) ComponerBanda<true>(vista, c, textura, x, y, w, h, b);
  } else {
    for (int b = 0; b < bandas; ++b) ComponerBanda<false>(vista, c, textura, x, y, w, h, b);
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
