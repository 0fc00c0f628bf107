#include "puzzle/relieve.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "puzzle/puzzle_state.h"
#include "puzzle/vistas.h"
#include "win32/kernel.h"

bool Relieve = true;
RelieveHoja RelieveActual;

namespace {

constexpr const char* ARCHIVO = "Velmora.ini";
constexpr const char* SECCION = "Velmora";
constexpr const char* CLAVE = "Relieve";

// How much of the way to white (light) or to black (dark) a bevel pixel goes, in 256ths, by its
// distance from the outline.
constexpr int LUZ[MAX_GROSOR_BISEL] = {110, 64, 32};
constexpr int OSCURO[MAX_GROSOR_BISEL] = {100, 60, 30};

// Rows worked around a tile when an aspect is found: more than the bevel and the shadow reach.
constexpr int MARGEN_ASPECTO = 8;
static_assert(MARGEN_ASPECTO <= MARGEN_BITS && MARGEN_ASPECTO > MAX_GROSOR_BISEL + 2);

// The eight neighbours, as grid offsets (row, column).
constexpr int VECINOS[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

using Clave = std::array<std::uint32_t, 9>;

// 64 bits of mask m's row y from tile column x on; clear outside the tile.
std::uint64_t Leer64(const MascaraPieza& m, int x, int y) {
  const int columnas = static_cast<int>(m.bits.size()) / m.alto_bits;  // words -1 .. columnas - 2
  if (y < -MARGEN_BITS || y >= m.alto_bits - MARGEN_BITS) return 0;
  const int j = x >> 6, sh = x & 63;
  const auto palabra = [&](int k) { return k >= -1 && k <= columnas - 2 ? m.Bits(k)[y] : 0; };
  const std::uint64_t a = palabra(j);
  return sh == 0 ? a : (a >> sh) | (palabra(j + 1) << (64 - sh));
}

struct Vecino {
  const MascaraPieza* mascara;
  int dx, dy;  // its tile's origin in the piece's tile
};

// A grid of bit rows around the tile: rows -MARGEN_ASPECTO .. tile height + MARGEN_ASPECTO - 1,
// words -1 .. the tile's last + 1. Outside it every bit reads as `fuera`.
struct Rejilla {
  int palabras, filas;
  std::uint64_t fuera;
  std::vector<std::uint64_t> bits;
  Rejilla(int p, int f, std::uint64_t afuera)
      : palabras(p), filas(f), fuera(afuera), bits(static_cast<std::size_t>(p) * f, afuera) {}
  std::uint64_t& En(int y, int w) {
    return bits[static_cast<std::size_t>(y + MARGEN_ASPECTO) * palabras + static_cast<std::size_t>(w + 1)];
  }
  std::uint64_t Palabra(int y, int w) const {
    if (y < -MARGEN_ASPECTO || y >= filas - MARGEN_ASPECTO || w < -1 || w >= palabras - 1) return fuera;
    return bits[static_cast<std::size_t>(y + MARGEN_ASPECTO) * palabras + static_cast<std::size_t>(w + 1)];
  }
  // Bit x of the result is the grid's bit at column x - k of the row (k < 0: x + |k|), 0 <= |k| < 64.
  std::uint64_t Corrida(int y, int w, int k) const {
    if (k == 0) return Palabra(y, w);
    if (k > 0) return (Palabra(y, w) << k) | (Palabra(y, w - 1) >> (64 - k));
    return (Palabra(y, w) >> -k) | (Palabra(y, w + 1) << (64 + k));
  }
};

Aspecto CalcularAspecto(const MascaraPieza& m, const std::vector<Vecino>& vecinos, int grosor, int desplazamiento) {
  const int tw = TamTile.x, th = TamTile.y;
  const int palabras = (tw + 63) / 64 + 2;
  const int filas = th + 2 * MARGEN_ASPECTO;
  Rejilla dentro(palabras, filas, 0), fuera(palabras, filas, ~0ull);
  for (int y = -MARGEN_ASPECTO; y < th + MARGEN_ASPECTO; ++y) {
    for (int w = -1; w < palabras - 1; ++w) {
      const std::uint64_t propia = Leer64(m, 64 * w, y);
      std::uint64_t grupo = propia;
      for (const Vecino& v : vecinos) grupo |= Leer64(*v.mascara, 64 * w - v.dx, y - v.dy);
      dentro.En(y, w) = propia;
      fuera.En(y, w) = ~grupo;
    }
  }
  Aspecto a;
  a.alto_bits = th + 2 * MARGEN_BITS;
  for (auto& s : a.sombra) s.assign(static_cast<std::size_t>(palabras) * a.alto_bits, 0);
  a.filas_sombra.assign(static_cast<std::size_t>(palabras), {0, 0});
  a.x0 = m.x0;
  a.x1 = m.x1;
  a.y0 = m.y0;
  a.y1 = m.y1;
  const int o = desplazamiento;
  for (int y = 0; y < th; ++y) {
    for (int w = 0; w < palabras - 2; ++w) {
      const std::uint64_t en_tile = tw - 64 * w >= 64 ? ~0ull : (1ull << (tw - 64 * w)) - 1;
      const std::uint64_t d = dentro.Palabra(y, w);
      // The bevel: the nearest outline above or to the left lightens, below or to the right darkens;
      // the nearer one wins, light on a tie.
      std::uint64_t luz[MAX_GROSOR_BISEL] = {}, oscuro[MAX_GROSOR_BISEL] = {};
      std::uint64_t con_luz = 0, con_oscuro = 0;
      for (int k = 1; k <= grosor; ++k) {
        luz[k - 1] = d & (fuera.Corrida(y, w, k) | fuera.Palabra(y - k, w)) & ~con_luz;
        oscuro[k - 1] = d & (fuera.Corrida(y, w, -k) | fuera.Palabra(y + k, w)) & ~con_oscuro;
        con_luz |= luz[k - 1];
        con_oscuro |= oscuro[k - 1];
      }
      std::uint64_t antes_luz = 0, antes_oscuro = 0;
      for (int k = 1; k <= grosor; ++k) {
        const std::uint64_t claro = luz[k - 1] & ~antes_oscuro;
        antes_luz |= luz[k - 1];
        const std::uint64_t sombrio = oscuro[k - 1] & ~antes_luz;
        antes_oscuro |= oscuro[k - 1];
        for (std::uint64_t b = claro; b != 0; b &= b - 1)
          a.bisel.push_back({static_cast<std::int16_t>(64 * w + std::countr_zero(b)), static_cast<std::int16_t>(y),
                             static_cast<std::int8_t>(k)});
        for (std::uint64_t b = sombrio; b != 0; b &= b - 1)
          a.bisel.push_back({static_cast<std::int16_t>(64 * w + std::countr_zero(b)), static_cast<std::int16_t>(y),
                             static_cast<std::int8_t>(-k)});
      }
      // The shadow: the piece moved down and right, its rim one pixel further round it.
      const std::uint64_t libre = fuera.Palabra(y, w) & en_tile;
      const std::uint64_t nucleo = dentro.Corrida(y - o, w, o) & libre;
      const std::uint64_t borde = (dentro.Corrida(y - o, w, o + 1) | dentro.Corrida(y - o, w, o - 1) |
                                   dentro.Corrida(y - o - 1, w, o) | dentro.Corrida(y - o + 1, w, o)) &
                                  libre & ~nucleo;
      a.sombra[0][static_cast<std::size_t>(w + 1) * a.alto_bits + MARGEN_BITS + y] = borde;
      a.sombra[1][static_cast<std::size_t>(w + 1) * a.alto_bits + MARGEN_BITS + y] = nucleo;
      const std::uint64_t toda = borde | nucleo;
      if (toda == 0) continue;
      auto& filas_w = a.filas_sombra[static_cast<std::size_t>(w) + 1];
      if (filas_w.first >= filas_w.second) filas_w.first = y;
      filas_w.second = y + 1;
      if (a.x0 >= a.x1) {
        a.x0 = tw;
        a.y0 = th;
      }
      a.x0 = std::min(a.x0, 64 * w + std::countr_zero(toda));
      a.x1 = std::max(a.x1, 64 * w + 64 - std::countl_zero(toda));
      a.y0 = std::min(a.y0, y);
      a.y1 = std::max(a.y1, y + 1);
    }
  }
  return a;
}

// Piece i's aspect key for the groups as they are.
Clave ClaveDe(DWORD i) {
  Clave c{};
  c[0] = HojaPiezas.mascara[i];
  const DWORD grupo = Piezas[i].Grupo;
  if (grupo == 0) return c;
  const int r = static_cast<int>(i / NumColumnas), col = static_cast<int>(i % NumColumnas);
  for (int n = 0; n < 8; ++n) {
    const int rr = r + VECINOS[n][0], cc = col + VECINOS[n][1];
    if (rr < 0 || rr >= NumFilas || cc < 0 || cc >= NumColumnas) continue;
    const DWORD j = static_cast<DWORD>(rr * NumColumnas + cc);
    if (Piezas[j].Grupo == grupo) c[static_cast<std::size_t>(n) + 1] = HojaPiezas.mascara[j] + 1u;
  }
  return c;
}

int AspectoPara(const Clave& c) {
  RelieveHoja& rh = RelieveActual;
  const auto hallado = rh.indice.find(c);
  if (hallado != rh.indice.end()) return hallado->second;
  std::vector<Vecino> vecinos;
  for (int n = 0; n < 8; ++n) {
    if (c[static_cast<std::size_t>(n) + 1] == 0) continue;
    vecinos.push_back({&HojaPiezas.mascaras[c[static_cast<std::size_t>(n) + 1] - 1u], VECINOS[n][1] * TamCelda.x,
                       VECINOS[n][0] * TamCelda.y});
  }
  rh.aspectos.push_back(CalcularAspecto(HojaPiezas.mascaras[c[0]], vecinos, rh.grosor, rh.desplazamiento));
  const int k = static_cast<int>(rh.aspectos.size()) - 1;
  rh.indice.emplace(c, k);
  return k;
}

struct Tonos {
  BYTE tabla[2 * MAX_GROSOR_BISEL + 1][256];
  Tonos() {
    for (int t = -MAX_GROSOR_BISEL; t <= MAX_GROSOR_BISEL; ++t)
      for (int v = 0; v < 256; ++v) tabla[t + MAX_GROSOR_BISEL][v] = Tono(static_cast<BYTE>(v), t);
  }
};
const Tonos& TablaTonos() {
  static const Tonos tonos;
  return tonos;
}

// Piece i's bevel pixels of aspect `a` in the bevelled picture: toned, or plain again.
void Hornear(DWORD i, const Aspecto& a, bool tonos) {
  const POINT o = OrigenPieza(i);
  const int stride = HojaPiezas.stride;
  const Tonos& t = TablaTonos();
  // The entries come row after row: each row's two pointers are found once.
  int y = -1;
  const BYTE* plano = nullptr;
  BYTE* bisel = nullptr;
  for (const Aspecto::Bisel& b : a.bisel) {
    if (b.y != y) {
      y = b.y;
      plano = PixelEscalado(o.x, o.y + y);
      bisel = RelieveActual.filas.get() + static_cast<std::ptrdiff_t>(o.y + y) * stride + 3 * o.x;
    }
    const BYTE* p = plano + 3 * b.x;
    BYTE* d = bisel + 3 * b.x;
    const BYTE* tabla = t.tabla[(tonos ? b.tono : 0) + MAX_GROSOR_BISEL];
    d[0] = tabla[p[0]];
    d[1] = tabla[p[1]];
    d[2] = tabla[p[2]];
  }
}

}  // namespace

int GrosorBisel(POINT celda) { return std::clamp((std::min(celda.x, celda.y) + 20) / 40, 1, MAX_GROSOR_BISEL); }
int DesplazamientoSombra(POINT celda) { return GrosorBisel(celda) + 1; }

BYTE Tono(BYTE v, int tono) {
  if (tono > 0) return static_cast<BYTE>(v + ((255 - v) * LUZ[tono - 1] >> 8));
  if (tono < 0) return static_cast<BYTE>(v - (v * OSCURO[-tono - 1] >> 8));
  return v;
}

BYTE Oscurecer(BYTE v, int nivel) {
  return static_cast<BYTE>(nivel == 1 ? v - (v >> 3) - (v >> 4) : v - (v >> 2) - (v >> 3));
}

bool RelieveGuardado() {
  char valor[8] = {};
  GetPrivateProfileString(SECCION, CLAVE, "1", valor, sizeof valor, ARCHIVO);
  return std::strcmp(valor, "0") != 0;
}

bool GuardarRelieve(bool activo) {
  return WritePrivateProfileString(SECCION, CLAVE, activo ? "1" : "0", ARCHIVO) != FALSE;
}

void CambiarRelieve(bool activo) {
  Relieve = activo;
  GuardarRelieve(activo);
  LiberarRelieve();
  if (!activo) SoltarMemoriaRelieve();
  if (activo && PuzzleExiste()) PrepararRelieve();
  for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, true);
}

bool PrepararRelieve() {
  LiberarRelieve();
  RelieveHoja& rh = RelieveActual;
  const Hoja& hoja = HojaPiezas;
  const std::size_t filas = hoja.vista.size();
  const std::size_t bytes = static_cast<std::size_t>(hoja.stride) * filas + HOLGURA_HOJA;
  if (rh.capacidad < bytes) {
    SoltarMemoriaRelieve();
    rh.filas.reset(new (std::nothrow) BYTE[bytes]);
    if (!rh.filas) return false;
    rh.capacidad = bytes;
  }
  rh.grosor = GrosorBisel(TamCelda);
  rh.desplazamiento = DesplazamientoSombra(TamCelda);
  for (std::size_t py = 0; py < filas; ++py)
    std::memcpy(rh.filas.get() + py * hoja.stride, hoja.vista[py], static_cast<std::size_t>(hoja.stride));
  std::memset(rh.filas.get() + static_cast<std::size_t>(hoja.stride) * filas, 0, HOLGURA_HOJA);
  // Every piece starts loose: the groups, when there are any, are followed at the first look.
  const DWORD n = NumPiezas();
  rh.aspecto.resize(n);
  rh.clave.assign(n, Clave{});
  rh.grupos.assign(n, 0);
  std::vector<int> de_mascara(hoja.mascaras.size(), -1);
  for (DWORD i = 0; i < n; ++i) {
    rh.clave[i][0] = hoja.mascara[i];
    int& k = de_mascara[hoja.mascara[i]];
    if (k < 0) k = AspectoPara(rh.clave[i]);
    rh.aspecto[i] = k;
    Hornear(i, rh.aspectos[static_cast<std::size_t>(k)], true);
  }
  for (std::size_t py = 0; py < filas; ++py) HojaPiezas.vista[py] = rh.filas.get() + py * hoja.stride;
  rh.activo = true;
  return true;
}

void LiberarRelieve() {
  RelieveHoja& rh = RelieveActual;
  if (rh.activo) {
    Hoja& hoja = HojaPiezas;
    for (std::size_t py = 0; py < hoja.vista.size(); ++py)
      hoja.vista[py] = hoja.filas.get() + static_cast<std::ptrdiff_t>(hoja.fila_de[py]) * hoja.stride;
  }
  std::unique_ptr<BYTE[]> filas = std::move(rh.filas);
  const std::size_t capacidad = rh.capacidad;
  rh = RelieveHoja{};
  rh.filas = std::move(filas);
  rh.capacidad = capacidad;
}

void SoltarMemoriaRelieve() {
  RelieveHoja& rh = RelieveActual;
  if (rh.activo) return;
  rh.filas.reset();
  rh.capacidad = 0;
}

void ActualizarRelieve() {
  RelieveHoja& rh = RelieveActual;
  if (!rh.activo || !PuzzleExiste()) return;
  const DWORD n = NumPiezas();
  DWORD i = 0;
  while (i < n && rh.grupos[i] == Piezas[i].Grupo) ++i;
  if (i == n) return;
  // The pieces whose group changed, and their neighbours, may have other joined neighbours now.
  std::vector<bool> mirar(n, false);
  for (; i < n; ++i) {
    if (rh.grupos[i] == Piezas[i].Grupo) continue;
    rh.grupos[i] = Piezas[i].Grupo;
    mirar[i] = true;
    const int r = static_cast<int>(i / NumColumnas), c = static_cast<int>(i % NumColumnas);
    for (const auto& v : VECINOS) {
      const int rr = r + v[0], cc = c + v[1];
      if (rr >= 0 && rr < NumFilas && cc >= 0 && cc < NumColumnas)
        mirar[static_cast<std::size_t>(rr * NumColumnas + cc)] = true;
    }
  }
  for (DWORD j = 0; j < n; ++j) {
    if (!mirar[j]) continue;
    const Clave c = ClaveDe(j);
    if (c == rh.clave[j]) continue;
    Hornear(j, rh.aspectos[static_cast<std::size_t>(rh.aspecto[j])], false);
    rh.clave[j] = c;
    rh.aspecto[j] = AspectoPara(c);
    Hornear(j, rh.aspectos[static_cast<std::size_t>(rh.aspecto[j])], true);
  }
}
