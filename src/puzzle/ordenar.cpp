/*
 * Lays loose pieces out on free spots of a view: border pieces going into a box, or the loose ones
 * staying on the table. Both commands gather the pieces to move and the corners of the tiles that
 * stay, ask RepartirLugares for one spot per piece, and only then change the game between
 * PrepararPaso and ConfirmarPaso, so the whole command undoes as one step. With nothing to move
 * they return false before a copy is taken.
 */
#include "puzzle/ordenar.h"

#include <algorithm>
#include <cmath>

#include "puzzle/historia.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/soltar.h"
#include "puzzle/vistas.h"

namespace {

// Which pixels of a view the fixed tiles cover, as a summed-area table: any rectangle's count of
// covered pixels in four reads.
class Cobertura {
 public:
  // Each tile leaves +1 and -1 marks at its four corners; summing them down the columns and then
  // along the row gives how many tiles cover a pixel. A 3 x 2 tile at (2, 1) marks (2, 1), (5, 1),
  // (2, 3) and (5, 3).
  Cobertura(POINT tam, POINT tile, const std::vector<POINT>& fijas) : m_ancho(tam.x + 1) {
    if (fijas.empty()) return;
    const int w = tam.x, h = tam.y;
    std::vector<int> marca(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    for (const POINT& p : fijas) {
      const int x0 = std::clamp<int>(p.x, 0, w), x1 = std::clamp<int>(p.x + tile.x, 0, w);
      const int y0 = std::clamp<int>(p.y, 0, h), y1 = std::clamp<int>(p.y + tile.y, 0, h);
      if (x0 >= x1 || y0 >= y1) continue;
      ++marca[Indice(x0, y0)];
      --marca[Indice(x1, y0)];
      --marca[Indice(x0, y1)];
      ++marca[Indice(x1, y1)];
    }
    m_suma.assign(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    std::vector<int> fila(static_cast<std::size_t>(w + 1), 0);
    for (int y = 0; y < h; ++y) {
      int cuenta = 0, acumulado = 0;
      for (int x = 0; x < w; ++x) {
        fila[x] += marca[Indice(x, y)];
        cuenta += fila[x];
        // A pixel under several tiles counts once. The entry for (x, y) ends as the covered pixels
        // above and left of it, with the first row and column left at 0.
        acumulado += cuenta > 0 ? 1 : 0;
        m_suma[Indice(x + 1, y + 1)] = m_suma[Indice(x + 1, y)] + acumulado;
      }
    }
  }

  bool Libre(int x, int y, POINT tile) const {
    if (m_suma.empty()) return true;
    const int x1 = x + tile.x, y1 = y + tile.y;
    return m_suma[Indice(x1, y1)] - m_suma[Indice(x, y1)] - m_suma[Indice(x1, y)] + m_suma[Indice(x, y)] == 0;
  }

 private:
  std::size_t Indice(int x, int y) const { return static_cast<std::size_t>(y) * m_ancho + x; }
  std::size_t m_ancho;
  std::vector<int> m_suma;
};

// Corners at steps (sx, sy) over [lo, hi] in each direction that are clear; at most `cuenta`.
std::vector<POINT> Rejilla(POINT lo, POINT hi, int sx, int sy, POINT tile, const Cobertura& c, std::size_t cuenta) {
  std::vector<POINT> lugares;
  for (int y = lo.y; y <= hi.y && lugares.size() < cuenta; y += sy) {
    for (int x = lo.x; x <= hi.x && lugares.size() < cuenta; x += sx) {
      if (c.Libre(x, y, tile)) lugares.push_back(POINT{x, y});
    }
  }
  return lugares;
}


}  // namespace

std::vector<POINT> RepartirLugares(POINT tam, POINT tile, const std::vector<POINT>& fijas, std::size_t cuenta) {
  if (cuenta == 0 || tile.x <= 0 || tile.y <= 0 || tam.x <= 0 || tam.y <= 0) return {};
  // A view narrower than a tile: the tiles are centred on it in that direction.
  const POINT lo{std::min<LONG>(0, (tam.x - tile.x) / 2), std::min<LONG>(0, (tam.y - tile.y) / 2)};
  const POINT hi{std::max<LONG>(lo.x, tam.x - tile.x), std::max<LONG>(lo.y, tam.y - tile.y)};
  const bool cabe = lo.x == 0 && lo.y == 0;
  const Cobertura cobertura(tam, tile, cabe ? fijas : std::vector<POINT>{});
  const int huecos_x = hi.x - lo.x, huecos_y = hi.y - lo.y;
  // The pitch shrinks from a whole tile, so tiles overlap only as far as the count demands. With
  // 100 x 80 tiles in an empty 500 x 400 view, 25 fit side by side; 30 need sx = 80 and sy = 64, a
  // 6 x 6 grid.
  for (int sx = tile.x; sx >= 1; --sx) {
    const int sy = std::max(1, static_cast<int>(std::lround(static_cast<double>(sx) * tile.y / tile.x)));
    // The spots there would be without fixed tiles; a pitch that cannot reach the count is skipped
    // without testing any.
    const std::size_t maximo = static_cast<std::size_t>(huecos_x / sx + 1) * static_cast<std::size_t>(huecos_y / sy + 1);
    if (maximo < cuenta) continue;
    std::vector<POINT> lugares = Rejilla(lo, hi, sx, sy, tile, cobertura, cuenta);
    if (lugares.size() == cuenta) return lugares;
  }
  // No pitch left enough clear spots, so the fixed tiles are ignored and may be covered. With none
  // passed, the second call cannot recurse again.
  if (!fijas.empty()) return RepartirLugares(tam, tile, {}, cuenta);
  // Every tile on one spot: only a view of one pixel gets here.
  return std::vector<POINT>(cuenta, lo);
}

bool EsBorde(DWORD i) {
  // Pieces are numbered row by row: with 10 columns, piece 29 is row 2, column 9, on the right
  // edge wherever it lies now.
  const DWORD fila = i / NumColumnas, columna = i % NumColumnas;
  return fila == 0 || columna == 0 || fila + 1 == static_cast<DWORD>(NumFilas) || columna + 1 == static_cast<DWORD>(NumColumnas);
}

bool RecogerBordes(int caja) {
  if (!PuzzleExiste() || caja < 0 || caja >= NUMBOXS) return false;
  std::vector<DWORD> piezas;
  for (DWORD k = 0; k < VistaCuenta[VISTA_MESA]; ++k) {
    const DWORD i = PiezaDeVista(VISTA_MESA, k);
    // A border piece already in a group stays on the table.
    if (Piezas[i].Grupo == 0 && EsBorde(i)) piezas.push_back(i);
  }
  if (piezas.empty()) return false;
  std::vector<POINT> fijas;
  for (DWORD k = 0; k < VistaCuenta[caja]; ++k) fijas.push_back(Piezas[PiezaDeVista(caja, k)].Pos);
  const std::vector<POINT> lugares = RepartirLugares(TamVista(caja), TamTile, fijas, piezas.size());
  PrepararPaso();
  PasarSueltas(VISTA_MESA, caja, piezas.data(), lugares.data(), static_cast<DWORD>(piezas.size()));
  ConfirmarPaso();
  return true;
}

bool EsparcirPiezas() {
  if (!PuzzleExiste()) return false;
  std::vector<DWORD> sueltas;
  std::vector<POINT> fijas;
  for (DWORD k = 0; k < VistaCuenta[VISTA_MESA]; ++k) {
    const DWORD i = PiezaDeVista(VISTA_MESA, k);
    if (Piezas[i].Grupo == 0) sueltas.push_back(i);
    else fijas.push_back(Piezas[i].Pos);
  }
  if (sueltas.empty()) return false;
  const std::vector<POINT> lugares = RepartirLugares(TamVista(VISTA_MESA), TamTile, fijas, sueltas.size());
  PrepararPaso();
  // Only positions change; the view list, and with it the stacking order, stays as it was.
  for (std::size_t k = 0; k < sueltas.size(); ++k) Piezas[sueltas[k]].Pos = lugares[k];
  PintarVistaCompleta(VISTA_MESA, true);
  Modificado = true;
  ConfirmarPaso();
  return true;
}
