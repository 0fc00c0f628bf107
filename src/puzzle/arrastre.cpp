#include "puzzle/arrastre.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "puzzle/historia.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/relieve.h"
#include "puzzle/reloj.h"
#include "puzzle/soltar.h"
#include "puzzle/vistas.h"
#include "util/geometry.h"
#include "util/invalidate_rect.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/user.h"

EstadoArrastre Arrastre;

namespace {

bool EsHija(HWND hwnd) { return hwnd != nullptr && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// A screen copy between a window's DC and one of the drag surfaces.
void Copiar(HDC destino, POINT pos, POINT tam, HDC fuente, POINT desde) {
  BitBlt(destino, pos.x, pos.y, tam.x, tam.y, fuente, desde.x, desde.y, SRCCOPY);
}

void CopiarAVentana(HWND hwnd, POINT pos, POINT tam, HDC fuente, POINT desde) {
  HDC dc = GetDC(hwnd);
  Copiar(dc, pos, tam, fuente, desde);
  ReleaseDC(hwnd, dc);
}

void CopiarDeVentana(HDC destino, POINT pos, POINT tam, HWND hwnd, POINT desde) {
  HDC dc = GetDC(hwnd);
  Copiar(destino, pos, tam, dc, desde);
  ReleaseDC(hwnd, dc);
}

// The background under the piece's tile at `pos` of view v, from the view's picture (clipped to the
// view; the rest of the save-under stays as it was).
void GuardarFondo(int v, POINT pos) {
  Vista& vista = Vistas[v];
  if (!vista.Imagen) return;
  const RECTDATA r = VecSolaparCuadros(pos, TamTile, Vec(0, 0), TamVista(v), VEC_AREA_AND);
  if (!r.resultado || r.tam.x <= 0 || r.tam.y <= 0) return;
  const POINT en = r.pos - pos;
  DrawDibDraw(vista.DrawDib, FondoArrastreDc.hdc(), en.x, en.y, r.tam.x, r.tam.y,
              &vista.Header, vista.Imagen.get(), r.pos.x, r.pos.y, r.tam.x, r.tam.y,
              0);
}

// The grabbed piece's inside pixels in the display format, run after run with no gap, dots included:
// what the drag's first move converts, the later moves only copy.
struct PiezaConvertida {
  DWORD pieza = 0;
  int bytes = 0;  // a pixel's; 0 where the format is none the drag draws in
  std::vector<BYTE> pixeles;
  // In relief, the pixels its shadow falls on, eight at a time: from tile column x of row y, bit k
  // of `todos` set where pixel k is in the shadow, of `nucleo` where it is in its core.
  struct Sombreado {
    std::int16_t y, x;
    std::uint8_t todos, nucleo;
  };
  std::vector<Sombreado> sombra;
};
PiezaConvertida Convertida;

// Walks piece i's inside runs into Convertida, `bytes` a pixel: escribir(d, fuente, n) writes n
// pixels of the scaled picture at d; on a selected piece's even rows every third pixel is then
// written again inverted through pixel(d, b, g, r).
template <typename Tramo, typename Pixel>
void RecorrerPieza(DWORD i, int bytes, Tramo escribir, Pixel pixel) {
  const bool seleccionada = Seleccionada(i);
  const MascaraPieza& mascara = MascaraDe(i);
  const POINT origen = OrigenPieza(i);
  std::size_t dentro = 0;
  for (const ::Tramo& t : mascara.tramos) dentro += static_cast<std::size_t>(t.x1 - t.x0);
  Convertida.pieza = i;
  Convertida.bytes = bytes;
  Convertida.pixeles.resize(dentro * static_cast<std::size_t>(bytes));
  BYTE* d = Convertida.pixeles.data();
  for (int ty = 0; ty < TamTile.y; ++ty) {
    if (mascara.inicio[ty] == mascara.inicio[ty + 1]) continue;
    const BYTE* fuente = PixelVisto(0, origen.y + ty);
    const bool puntos = seleccionada && ty % 2 == 0;
    for (int k = mascara.inicio[ty]; k < mascara.inicio[ty + 1]; ++k) {
      const ::Tramo t = mascara.tramos[k];
      escribir(d, fuente + 3 * (origen.x + t.x0), t.x1 - t.x0);
      if (puntos) {
        for (int tx = t.x0 + (3 - t.x0 % 3) % 3; tx < t.x1; tx += 3) {
          const BYTE* q = fuente + 3 * (origen.x + tx);
          pixel(d + bytes * (tx - t.x0), static_cast<BYTE>(255 - q[0]), static_cast<BYTE>(255 - q[1]),
                static_cast<BYTE>(255 - q[2]));
        }
      }
      d += bytes * (t.x1 - t.x0);
    }
  }
}

// The 16-bit conversion eight or sixteen pixels at a time where the processor has AVX2 and every
// divisor is a power of two (masks of contiguous bits, as every 16-bit format has): a table's value
// (v >> reduccion) << desplazamiento is then the pixel's 4 bytes shifted right by `corrimiento` and
// masked, the three summed. The tables do the rest of each run.
struct Conversion16 {
  bool activa = false;
  int corrimiento[3] = {};  // red, green, blue
  std::uint32_t mascara[3] = {};
};

#if defined(__x86_64__)
// Eight pixels of 3 bytes from p as eight of 4 (the fourth byte 0). Reads 4 bytes past them, which
// the sheet's stored rows leave room for.
[[gnu::target("avx2")]] inline __m256i Expandir8(const BYTE* p) {
  const __m256i expandir = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4,
                                            5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i bajo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i alto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
  return _mm256_shuffle_epi8(_mm256_set_m128i(alto, bajo), expandir);
}

bool HayAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

// Both convert the first multiple of 8 of n pixels and return how many.
[[gnu::target("avx2")]] int Convertir32Avx2(const BYTE* p, BYTE* d, int n) {
  int k = 0;
  for (; k + 8 <= n; k += 8, p += 24, d += 32) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), Expandir8(p));
  return k;
}

int Convertir32(const BYTE* p, BYTE* d, int n) { return HayAvx2() ? Convertir32Avx2(p, d, n) : 0; }

// Eight pixels' 16-bit values, each in the low half of its 4 bytes.
[[gnu::target("avx2")]] inline __m256i Valores16(__m256i v, const __m128i (&corrimiento)[3],
                                                 const __m256i (&mascara)[3]) {
  const __m256i r = _mm256_and_si256(_mm256_srl_epi32(v, corrimiento[0]), mascara[0]);
  const __m256i g = _mm256_and_si256(_mm256_srl_epi32(v, corrimiento[1]), mascara[1]);
  const __m256i b = _mm256_and_si256(_mm256_srl_epi32(v, corrimiento[2]), mascara[2]);
  return _mm256_and_si256(_mm256_add_epi32(_mm256_add_epi32(r, g), b), _mm256_set1_epi32(0xFFFF));
}

[[gnu::target("avx2")]] int Convertir16(const Conversion16& c, const BYTE* p, BYTE* d, int n) {
  __m128i corrimiento[3];
  __m256i mascara[3];
  for (int k = 0; k < 3; ++k) {
    corrimiento[k] = _mm_cvtsi32_si128(c.corrimiento[k]);
    mascara[k] = _mm256_set1_epi32(static_cast<int>(c.mascara[k]));
  }
  int k = 0;
  for (; k + 16 <= n; k += 16, p += 48, d += 32) {
    const __m256i juntos =
        _mm256_packus_epi32(Valores16(Expandir8(p), corrimiento, mascara),
                                                Valores16(Expandir8(p + 24), corrimiento, mascara));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_permute4x64_epi64(juntos, 0xD8));
  }
  if (k + 8 <= n) {
    const __m256i solos =
        _mm256_packus_epi32(Valores16(Expandir8(p), corrimiento, mascara), _mm256_setzero_si256());
    const __m256i juntos = _mm256_permute4x64_epi64(solos, 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(juntos));
    k += 8;
  }
  return k;
}

// The lanes of eight 4-byte pixels whose bit is set in m.
[[gnu::target("avx2")]] inline __m256i Carriles(unsigned m) {
  const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int>(m)), bits), bits);
}

// Every byte of v shifted right by N.
template <int N>
[[gnu::target("avx2")]] inline __m256i BytesEntre(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi32(v, N), _mm256_set1_epi8(static_cast<char>(0xFF >> N)));
}

// The eight pixels of a shadow from q (28 bytes read) darkened, pixel k by the core's level where
// bit k of `nucleo` is set, by the rim's elsewhere, and those of `todos` written at d in the display
// format: `Bytes` 4, or 2 through the conversion's shifts and masks. The other lanes write back
// what d held.
template <int Bytes>
[[gnu::target("avx2")]] inline void Sombrear8(const BYTE* q, BYTE* d, unsigned todos, unsigned nucleo,
                                              const __m128i (&corrimiento)[3], const __m256i (&mascara)[3]) {
  const __m256i v = Expandir8(q);
  const __m256i borde = _mm256_sub_epi32(_mm256_sub_epi32(v, BytesEntre<3>(v)), BytesEntre<4>(v));
  const __m256i centro = _mm256_sub_epi32(_mm256_sub_epi32(v, BytesEntre<2>(v)), BytesEntre<3>(v));
  const __m256i oscuro = _mm256_blendv_epi8(borde, centro, Carriles(nucleo));
  if constexpr (Bytes == 4) {
    const __m256i viejo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i nuevo = _mm256_and_si256(oscuro, _mm256_set1_epi32(0xFFFFFF));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_blendv_epi8(viejo, nuevo, Carriles(todos)));
  } else {
    const __m256i juntos = _mm256_permute4x64_epi64(
        _mm256_packus_epi32(Valores16(oscuro, corrimiento, mascara), _mm256_setzero_si256()), 0xD8);
    const __m128i seleccion = _mm256_castsi256_si128(
        _mm256_permute4x64_epi64(_mm256_packs_epi32(Carriles(todos), _mm256_setzero_si256()), 0xD8));
    const __m128i viejo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_blendv_epi8(viejo, _mm256_castsi256_si128(juntos), seleccion));
  }
}
#else
bool HayAvx2() { return false; }
int Convertir32(const BYTE*, BYTE*, int) { return 0; }
int Convertir16(const Conversion16&, const BYTE*, BYTE*, int) { return 0; }
#endif

Conversion16 Conversion16Simd(const FormatoPantalla& f) {
  Conversion16 c;
  c.activa = HayAvx2();
  constexpr int BYTE_DE[3] = {16, 8, 0};  // where red, green and blue lie in a pixel's 4 bytes
  for (int k = 0; k < 3; ++k) {
    const unsigned divisor = static_cast<unsigned>(f.Divisor[k]);
    const int reduccion = std::countr_zero(divisor);
    c.corrimiento[k] = BYTE_DE[k] + reduccion - f.Desplazamiento[k];
    c.mascara[k] = (0xFFu >> reduccion) << f.Desplazamiento[k];
    if (!std::has_single_bit(divisor) || c.corrimiento[k] < 0 || f.Desplazamiento[k] > 16) c.activa = false;
  }
  return c;
}

// One pixel in the display format of `Bytes` bytes a pixel.
template <int Bytes>
void Pixel(BYTE* d, BYTE b, BYTE g, BYTE r) {
  if constexpr (Bytes == 2) {
    // Three table lookups; the tables were made when the format was probed.
    const auto& t = Formato.Tabla;
    const std::uint16_t v = static_cast<std::uint16_t>(t[0][r] + t[1][g] + t[2][b]);
    std::memcpy(d, &v, 2);
  } else {
    d[0] = b;
    d[1] = g;
    d[2] = r;
    if constexpr (Bytes == 4) d[3] = 0;
  }
}

// Piece i's shadow into Convertida, from its aspect's bits.
void ListarSombra(DWORD i) {
  Convertida.sombra.clear();
  const Aspecto* a = AspectoDe(i);
  if (a == nullptr) return;
  const int palabras = static_cast<int>(a->sombra[0].size()) / a->alto_bits;  // bit columns -1 .. palabras - 2
  for (int ty = a->y0; ty < a->y1; ++ty) {
    for (int j = 0; j < palabras - 1; ++j) {
      const std::uint64_t nucleo = a->Sombra(2, j)[ty];
      for (std::uint64_t b = nucleo | a->Sombra(1, j)[ty]; b != 0;) {
        const int x = std::countr_zero(b);
        Convertida.sombra.push_back({static_cast<std::int16_t>(ty), static_cast<std::int16_t>(64 * j + x),
                                     static_cast<std::uint8_t>(b >> x), static_cast<std::uint8_t>(nucleo >> x)});
        b &= ~(0xFFull << x);
      }
    }
  }
}

// Whether the drag's shadow takes the vector form, and the 16-bit conversion's shifts for it; set at
// each drag's first move.
bool SombraSimd = false;
Conversion16 SombraSimd16;

// 16 bits: a colour byte under a shadow of level n straight to its part of the pixel,
// Tabla[c][Oscurecer(v, n)] at [n - 1][c][v]; made for the format at each drag's first move.
std::uint32_t Tabla16Sombra[NIVELES_SOMBRA][3][256];

void PrepararTabla16Sombra() {
  for (int n = 1; n <= NIVELES_SOMBRA; ++n)
    for (int c = 0; c < 3; ++c)
      for (int v = 0; v < 256; ++v) Tabla16Sombra[n - 1][c][v] = Formato.Tabla[c][Oscurecer(static_cast<BYTE>(v), n)];
}

// Piece i converted into Convertida.
void ConvertirPieza(DWORD i) {
  ActualizarRelieve();
  ListarSombra(i);
  switch (Formato.Bits) {
    case 16: {
      if (!Convertida.sombra.empty()) PrepararTabla16Sombra();
      const Conversion16 simd = Conversion16Simd(Formato);
      SombraSimd = simd.activa;
      SombraSimd16 = simd;
      RecorrerPieza(
          i, 2,
          [&simd](BYTE* d, const BYTE* p, int n) {
            const auto& t = Formato.Tabla;
            const int hechos = simd.activa ? Convertir16(simd, p, d, n) : 0;
            p += 3 * hechos;
            d += 2 * hechos;
            for (int k = hechos; k < n; ++k, p += 3, d += 2) {
              const std::uint16_t v = static_cast<std::uint16_t>(t[0][p[2]] + t[1][p[1]] + t[2][p[0]]);
              std::memcpy(d, &v, 2);
            }
          },
          Pixel<2>);
      break;
    }
    case 24:
      SombraSimd = false;
      RecorrerPieza(
          i, 3, [](BYTE* d, const BYTE* p, int n) { std::memcpy(d, p, 3 * static_cast<std::size_t>(n)); },
          Pixel<3>);
      break;
    case 32:
      SombraSimd = HayAvx2();
      // Eight pixels at a time where the processor can; the rest each one 4-byte load and store (the
      // stored rows keep spare bytes after the last pixel).
      RecorrerPieza(
          i, 4,
          [](BYTE* d, const BYTE* p, int n) {
            const int hechos = Convertir32(p, d, n);
            p += 3 * hechos;
            d += 4 * hechos;
            for (int k = hechos; k < n; ++k, p += 3, d += 4) {
              std::uint32_t v;
              std::memcpy(&v, p, 4);
              v &= 0xFFFFFFu;
              std::memcpy(d, &v, 4);
            }
          },
          Pixel<4>);
      break;
    default:
      Convertida = PiezaConvertida{i, 0, {}, {}};
      break;
  }
}

// The converted piece into the drag composite with its tile's top-left at `lugar`: one copy a run.
void PonerPieza(POINT lugar) {
  const int bytes = Convertida.bytes;
  if (bytes == 0) return;
  const MascaraPieza& mascara = MascaraDe(Convertida.pieza);
  const BYTE* s = Convertida.pixeles.data();
  const BYTE* const fin = s + Convertida.pixeles.size();
  for (int ty = 0; ty < TamTile.y; ++ty) {
    if (mascara.inicio[ty] == mascara.inicio[ty + 1]) continue;
    BYTE* fila = CompuestoBits + static_cast<std::ptrdiff_t>(CompuestoAltoMenos1 - (lugar.y + ty)) * CompuestoStride;
    for (int k = mascara.inicio[ty]; k < mascara.inicio[ty + 1]; ++k) {
      const Tramo t = mascara.tramos[k];
      const std::size_t n = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(t.x1 - t.x0);
      if (n > static_cast<std::size_t>(fin - s)) return;  // never past the pixels, whatever the sheet now holds
      std::memcpy(fila + bytes * (lugar.x + t.x0), s, n);
      s += n;
    }
  }
}

// Four bytes darkened byte by byte as Oscurecer does to a level-n shadow: no byte borrows from the
// next, since none loses more than it holds.
template <int Nivel>
std::uint32_t Oscurecer4(std::uint32_t v) {
  if constexpr (Nivel == 1) return v - ((v >> 3) & 0x1F1F1F1Fu) - ((v >> 4) & 0x0F0F0F0Fu);
  return v - ((v >> 2) & 0x3F3F3F3Fu) - ((v >> 3) & 0x1F1F1F1Fu);
}

// Where one move's shadow is drawn from and into.
struct LienzosSombra {
  const BYTE* vista;
  std::ptrdiff_t bytes_vista;
  int stride, alto_menos1;
  POINT tam, pos, lugar;
  std::ptrdiff_t bytes_compuesto;
};

// Eight shadow pixels s placed: the lanes inside the view's picture (none when false), the picture's
// byte under lane 0 and the composite's pixel under it.
template <int Bytes>
inline bool Ubicar(const LienzosSombra& l, const PiezaConvertida::Sombreado& s, unsigned& todos,
                   std::ptrdiff_t& en_vista, BYTE*& d) {
  const int Y = l.pos.y + s.y, X = l.pos.x + s.x;
  if (Y < 0 || Y >= l.tam.y || X <= -8 || X >= l.tam.x) return false;
  todos = s.todos;
  if (X < 0) todos &= 0xFFu << -X;
  if (X > l.tam.x - 8) todos &= 0xFFu >> (X - (l.tam.x - 8));
  en_vista = static_cast<std::ptrdiff_t>(l.alto_menos1 - Y) * l.stride + 3 * X;
  d = CompuestoBits + static_cast<std::ptrdiff_t>(CompuestoAltoMenos1 - (l.lugar.y + s.y)) * CompuestoStride +
      Bytes * (l.lugar.x + s.x);
  return todos != 0;
}

// The lanes of `todos` one pixel at a time.
template <int Bytes>
void Sombrear(const LienzosSombra& l, std::ptrdiff_t en_vista, BYTE* d, unsigned todos, unsigned nucleo) {
  for (; todos != 0; todos &= todos - 1) {
    const int k = std::countr_zero(todos);
    const BYTE* q = l.vista + (en_vista + 3 * k);
    BYTE* p = d + Bytes * k;
    const bool centro = (nucleo >> k & 1) != 0;
    if constexpr (Bytes == 2) {
      const auto& t = Tabla16Sombra[centro ? 1 : 0];
      const std::uint16_t v = static_cast<std::uint16_t>(t[0][q[2]] + t[1][q[1]] + t[2][q[0]]);
      std::memcpy(p, &v, 2);
    } else {
      std::uint32_t v = q[0] | (q[1] << 8) | (static_cast<std::uint32_t>(q[2]) << 16);
      v = centro ? Oscurecer4<2>(v) : Oscurecer4<1>(v);
      std::memcpy(p, &v, 3);
      if constexpr (Bytes == 4) p[3] = 0;
    }
  }
}

template <int Bytes>
void SombrearTodo(const LienzosSombra& l) {
  for (const PiezaConvertida::Sombreado& s : Convertida.sombra) {
    unsigned todos = 0;
    std::ptrdiff_t en_vista = 0;
    BYTE* d = nullptr;
    if (Ubicar<Bytes>(l, s, todos, en_vista, d)) Sombrear<Bytes>(l, en_vista, d, todos, s.nucleo);
  }
}

#if defined(__x86_64__)
// The same eight at a time, but where the reads or the writes would pass the pictures' ends.
template <int Bytes>
[[gnu::target("avx2")]] void SombrearTodoAvx2(const LienzosSombra& l, const Conversion16& c) {
  __m128i corrimiento[3];
  __m256i mascara[3];
  for (int k = 0; k < 3; ++k) {
    corrimiento[k] = _mm_cvtsi32_si128(c.corrimiento[k]);
    mascara[k] = _mm256_set1_epi32(static_cast<int>(c.mascara[k]));
  }
  // Mostly the whole tile lies inside the picture, and neither picture's last row is touched: then
  // nothing is clipped or checked.
  const int primera = Convertida.sombra.front().y;
  if (l.pos.x >= 0 && l.pos.x + TamTile.x + 8 <= l.tam.x && l.pos.y + primera >= 1 &&
      l.pos.y + TamTile.y <= l.tam.y && l.lugar.y + primera >= 1) {
    const BYTE* q = l.vista + static_cast<std::ptrdiff_t>(l.alto_menos1 - l.pos.y) * l.stride + 3 * l.pos.x;
    BYTE* d = CompuestoBits + static_cast<std::ptrdiff_t>(CompuestoAltoMenos1 - l.lugar.y) * CompuestoStride +
              Bytes * l.lugar.x;
    for (const PiezaConvertida::Sombreado& s : Convertida.sombra) {
      Sombrear8<Bytes>(q - static_cast<std::ptrdiff_t>(s.y) * l.stride + 3 * s.x,
                       d - static_cast<std::ptrdiff_t>(s.y) * CompuestoStride + Bytes * s.x, s.todos, s.nucleo,
                       corrimiento, mascara);
    }
    return;
  }
  for (const PiezaConvertida::Sombreado& s : Convertida.sombra) {
    unsigned todos = 0;
    std::ptrdiff_t en_vista = 0;
    BYTE* d = nullptr;
    if (!Ubicar<Bytes>(l, s, todos, en_vista, d)) continue;
    if (en_vista >= 0 && l.bytes_vista - en_vista >= 28 && CompuestoBits + l.bytes_compuesto - d >= 8 * Bytes) {
      Sombrear8<Bytes>(l.vista + en_vista, d, todos, s.nucleo, corrimiento, mascara);
    } else {
      Sombrear<Bytes>(l, en_vista, d, todos, s.nucleo);
    }
  }
}
#else
template <int Bytes>
void SombrearTodoAvx2(const LienzosSombra& l, const Conversion16&) {
  SombrearTodo<Bytes>(l);
}
#endif

template <int Bytes>
void PonerSombraEn(int v, POINT pos, POINT lugar) {
  const Vista& vista = Vistas[v];
  const LienzosSombra l{vista.Imagen.get(),
                        static_cast<std::ptrdiff_t>(vista.Stride) * (vista.AltoMenos1 + 1),
                        vista.Stride,
                        vista.AltoMenos1,
                        TamVista(v),
                        pos,
                        lugar,
                        static_cast<std::ptrdiff_t>(CompuestoStride) * (CompuestoAltoMenos1 + 1)};
  if (Bytes != 3 && SombraSimd) {
    SombrearTodoAvx2<Bytes>(l, SombraSimd16);
  } else {
    SombrearTodo<Bytes>(l);
  }
}

// The converted piece's shadow into the drag composite with its tile's top-left at `lugar`: view
// v's picture under the tile at `pos` darkened where the shadow falls, as the view will show it once
// the piece lies there. The piece is not in that picture while it is dragged.
void PonerSombra(int v, POINT pos, POINT lugar) {
  if (v < 0 || v >= NUMVISTAS || !Vistas[v].Imagen || Convertida.sombra.empty()) return;
  switch (Convertida.bytes) {
    case 2:
      PonerSombraEn<2>(v, pos, lugar);
      break;
    case 3:
      PonerSombraEn<3>(v, pos, lugar);
      break;
    case 4:
      PonerSombraEn<4>(v, pos, lugar);
      break;
    default:
      break;
  }
}

int VistaDe(HWND hwnd) {
  for (int v = 0; v < NUMVISTAS; ++v)
    if (Vistas[v].Hwnd == hwnd) return v;
  return -1;
}

}  // namespace

void DibujarPieza(DWORD i, int v, POINT pos, POINT lugar) {
  ConvertirPieza(i);
  PonerSombra(v, pos, lugar);
  PonerPieza(lugar);
}

namespace {

void MoverPieza(int v, HWND hwnd, POINT p) {
  POINT pantalla = p;
  ClientToScreen(hwnd, &pantalla);
  HWND bajo = WindowFromPoint(pantalla);

  HWND nuevo = Arrastre.Destino;
  POINT pos{};
  bool por_boton = false;
  HCURSOR cursor = CursorFlecha;
  if (EsHija(bajo)) {
    const int b = GetDlgCtrlID(bajo) - ID_VISTA;
    if (b >= 0 && b < NUMVISTAS && bajo == Vistas[b].BotonBox && Vistas[b].Hwnd != nullptr) {
      // Over a box button the piece goes outside the box view's visible part: it vanishes.
      nuevo = Vistas[b].Hwnd;
      POINT ancla = Arrastre.Ancla;
      ScreenToClient(nuevo, &ancla);
      pos = ancla - Arrastre.Ancla;
      por_boton = true;
      cursor = CursorBox;
    } else if (b >= 0 && b < NUMVISTAS && bajo == Vistas[b].Hwnd) {
      nuevo = bajo;
    }
  }
  MostrarCursor(cursor);
  if (!por_boton) {
    pos = pantalla;
    ScreenToClient(nuevo, &pos);
    pos -= Arrastre.Ancla;
  }

  const POINT tile = TamTile;
  const POINT viejo = Arrastre.PosDibujada;
  HDC compuesto = CompuestoDc.hdc();
  HDC fondo = FondoArrastreDc.hdc();
  POINT zona_pos = pos, zona_tam = tile, lugar{0, 0};
  if (nuevo == Arrastre.Destino) {
    const RECTDATA u = VecSolaparCuadros(viejo, tile, pos, tile, VEC_AREA_OR);
    if (u.resultado) {
      CopiarDeVentana(compuesto, Vec(0, 0), u.tam, nuevo, u.pos);
      Copiar(compuesto, viejo - u.pos, tile, fondo, Vec(0, 0));
      zona_pos = u.pos;
      zona_tam = u.tam;
      lugar = pos - u.pos;
    } else {
      CopiarAVentana(nuevo, viejo, tile, fondo, Vec(0, 0));
      CopiarDeVentana(compuesto, Vec(0, 0), tile, nuevo, pos);
    }
  } else {
    CopiarAVentana(Arrastre.Destino, viejo, tile, fondo, Vec(0, 0));
    CopiarDeVentana(compuesto, Vec(0, 0), tile, nuevo, pos);
    Arrastre.Destino = nuevo;
  }
  Copiar(fondo, Vec(0, 0), tile, compuesto, lugar);
  Arrastre.PosDibujada = pos;
  // The piece is converted into the display format at the drag's first move; later moves copy it.
  if (Arrastre.Convertida) {
    PonerSombra(VistaDe(Arrastre.Destino), pos, lugar);
    PonerPieza(lugar);
  } else {
    DibujarPieza(PiezaDeVista(v, 0), VistaDe(Arrastre.Destino), pos, lugar);
    Arrastre.Convertida = true;
  }
  CopiarAVentana(Arrastre.Destino, zona_pos, zona_tam, compuesto, Vec(0, 0));
}

// The smallest rectangle around the tiles added to it.
struct AreaCambios {
  bool hay = false;
  POINT pos{0, 0};
  POINT tam{0, 0};
  void Sumar(POINT p, POINT t = TamTile) {
    if (!hay) {
      hay = true;
      pos = p;
      tam = t;
      return;
    }
    const RECTDATA u = VecSolaparCuadros(pos, tam, p, t, VEC_AREA_OR);
    pos = u.pos;
    tam = u.tam;
  }
};

void DibujarBanda(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  Polyline(dc, Arrastre.Banda, 5);
  ReleaseDC(hwnd, dc);
}

void MoverBanda(HWND hwnd, POINT p) {
  DibujarBanda(hwnd);
  const POINT a = Arrastre.Ancla;
  const LONG izquierda = p.x < a.x ? p.x : a.x, derecha = p.x > a.x ? p.x : a.x;
  const LONG arriba = p.y < a.y ? p.y : a.y, abajo = p.y > a.y ? p.y : a.y;
  Arrastre.Banda[0] = Vec(izquierda, arriba);
  Arrastre.Banda[1] = Vec(derecha, arriba);
  Arrastre.Banda[2] = Vec(derecha, abajo);
  Arrastre.Banda[3] = Vec(izquierda, abajo);
  Arrastre.Banda[4] = Vec(izquierda, arriba);
  DibujarBanda(hwnd);
}

void SoltarPiezaArrastrada(int v, HWND hwnd, POINT p) {
  MostrarCursor(CursorFlecha);
  POINT pantalla = p;
  ClientToScreen(hwnd, &pantalla);
  HWND bajo = WindowFromPoint(pantalla);
  JuntarSeleccion(v, 0, true);
  if (bajo == hwnd) {
    const DWORD i = PiezaDeVista(v, 0);
    if (!Seleccionada(i)) {
      SoltarPieza(v, v, i, Arrastre.PosDibujada);
    } else {
      MoverSeleccion(v, v, Arrastre.PosDibujada);
    }
    Modificado = true;
  } else if (!EsHija(bajo)) {
    CancelarArrastre(v);
    return;
  } else if (!SoltarEnOtraVista(v, bajo)) {
    return;
  }
  ConfirmarPaso();
  // A snap moves the piece up to 6 pixels away from where it was drawn: the screen there is
  // repainted from the picture, which already shows the state after the drop.
  InvalidateRectEx(Arrastre.Destino, Arrastre.PosDibujada, TamTile, false);
}

void SoltarBanda(int v, HWND hwnd) {
  DibujarBanda(hwnd);
  const POINT pos = Arrastre.Banda[0];
  const POINT tam = Arrastre.Banda[2] - Arrastre.Banda[0];
  // Only the tiles whose selection changed are recomposed: those now selected lie around the band,
  // those no longer selected wherever the last band was.
  AreaCambios ganadas, perdidas;
  for (DWORD k = 0; k < VistaCuenta[v]; ++k) {
    Pieza& pieza = Piezas[PiezaDeVista(v, k)];
    const bool dentro =
        pieza.Grupo == 0 && VecSolaparCuadros(pieza.Pos, TamTile, pos, tam, VEC_NO_CALCULAR).resultado;
    const BYTE seleccion = dentro ? 0 : 1;
    if (pieza.Seleccion == seleccion) continue;
    pieza.Seleccion = seleccion;
    (dentro ? ganadas : perdidas).Sumar(pieza.Pos);
  }
  if (ganadas.hay && perdidas.hay &&
      VecSolaparCuadros(ganadas.pos, ganadas.tam, perdidas.pos, perdidas.tam, VEC_NO_CALCULAR).resultado) {
    ganadas.Sumar(perdidas.pos, perdidas.tam);
    perdidas.hay = false;
  }
  for (const AreaCambios* a : {&ganadas, &perdidas}) {
    if (a->hay) PintarVista(v, a->pos, a->tam, true);
  }
}

}  // namespace

void PulsarVista(int v, HWND hwnd, POINT p) {
  Arrastre.Ancla = p;
  SetCapture(hwnd);
  DWORD k = 0;
  if (PiezaEnPunto(v, p, &k)) {
    if (RelojPendiente) {
      RelojPendiente = false;
      Pausado = false;
      IniciarReloj();
    }
    // The press already changes the stacking: a drop's step starts here.
    PrepararPaso();
    if (k != 0) MoverBloque(VistaInicio[v] + k, 1, VistaInicio[v]);
    const Pieza& pieza = Piezas[PiezaDeVista(v, 0)];
    Arrastre.PosDibujada = pieza.Pos;
    PintarVista(v, pieza.Pos, TamTile, false, true);
    Arrastre.Ancla = p - pieza.Pos;
    Arrastre.Modo = ARRASTRE_PIEZA;
    Arrastre.Convertida = false;
    GuardarFondo(v, pieza.Pos);
    Arrastre.Destino = hwnd;
    MoverVista(v, hwnd, p);
    return;
  }
  for (POINT& punto : Arrastre.Banda) punto = p;
  Arrastre.Modo = ARRASTRE_BANDA;
}

void MoverVista(int v, HWND hwnd, POINT p) {
  if (Arrastre.Modo == ARRASTRE_PIEZA && PuzzleExiste() && VistaCuenta[v] > 0) {
    MoverPieza(v, hwnd, p);
  } else if (Arrastre.Modo == ARRASTRE_BANDA) {
    MoverBanda(hwnd, p);
  }
}

void SoltarVista(int v, HWND hwnd, POINT p) {
  Arrastre.Soltando = true;
  if (Arrastre.Modo == ARRASTRE_PIEZA && PuzzleExiste() && VistaCuenta[v] > 0) {
    SoltarPiezaArrastrada(v, hwnd, p);
  } else if (Arrastre.Modo == ARRASTRE_BANDA) {
    SoltarBanda(v, hwnd);
  }
  Arrastre.Modo = ARRASTRE_NADA;
  Arrastre.Soltando = false;
}

void CancelarArrastre(int v) {
  CopiarAVentana(Arrastre.Destino, Arrastre.PosDibujada, TamTile, FondoArrastreDc.hdc(), Vec(0, 0));
  PintarVista(v, Piezas[PiezaDeVista(v, 0)].Pos, TamTile, true);
}
