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

  // A tile hanging over the view's edge is judged by its part on the view.
  bool Libre(int x, int y, POINT tile) const {
    if (m_suma.empty()) return true;
    const int alto = static_cast<int>(m_suma.size() / m_ancho) - 1;
    const int x1 = std::clamp<int>(x + tile.x, 0, static_cast<int>(m_ancho) - 1);
    const int y1 = std::clamp<int>(y + tile.y, 0, alto);
    x = std::clamp<int>(x, 0, x1);
    y = std::clamp<int>(y, 0, y1);
    return m_suma[Indice(x1, y1)] - m_suma[Indice(x, y1)] - m_suma[Indice(x1, y)] + m_suma[Indice(x, y)] == 0;
  }

 private:
  std::size_t Indice(int x, int y) const { return static_cast<std::size_t>(y) * m_ancho + x; }
  std::size_t m_ancho;
  std::vector<int> m_suma;
};

// Where the corners of one direction go at a pitch: how many fit and where the first lies. With
// `dentro` the whole tile stays on the view; otherwise only the body does, and the tabs hang over the
// edge only as far as the slack leaves no room for them (a body larger than the view is centred on
// it).
struct Eje {
  int primero = 0;
  int cuantos = 0;
};

Eje EjeA(int tam, int tile, int celda, int paso, bool dentro) {
  if (dentro) return tile > tam ? Eje{} : Eje{0, (tam - tile) / paso + 1};
  if (celda > tam) return Eje{(tam - tile) / 2, 1};
  const int pestana = (tile - celda) / 2;
  const int cuantos = (tam - celda) / paso + 1;
  const int holgura = tam - celda - (cuantos - 1) * paso;
  return Eje{-pestana + std::min(pestana, holgura / 2), cuantos};
}

// The lattice at pitch (sx, sy), row by row, keeping the corners whose tiles are clear; at most
// `cuenta`.
std::vector<POINT> Rejilla(Eje ex, Eje ey, int sx, int sy, POINT tile, const Cobertura& c, std::size_t cuenta) {
  std::vector<POINT> lugares;
  for (int j = 0; j < ey.cuantos && lugares.size() < cuenta; ++j) {
    for (int i = 0; i < ex.cuantos && lugares.size() < cuenta; ++i) {
      const int x = ex.primero + i * sx, y = ey.primero + j * sy;
      if (c.Libre(x, y, tile)) lugares.push_back(POINT{x, y});
    }
  }
  return lugares;
}

// The pitches tried, widest first: from the tile (nothing overlaps) evenly down to the cell (bodies
// side by side, tabs between them), then below the cell keeping its proportions (bodies overlap).
std::vector<POINT> Pasos(POINT tile, POINT celda) {
  std::vector<POINT> pasos;
  const int margen = std::max<int>({tile.x - celda.x, tile.y - celda.y, 0});
  for (int k = margen; k >= 0; --k) {
    const auto entre = [k, margen](int c, int t) {
      return margen == 0 ? c : c + static_cast<int>(std::lround(static_cast<double>(k) * (t - c) / margen));
    };
    pasos.push_back(POINT{entre(celda.x, tile.x), entre(celda.y, tile.y)});
  }
  for (int sx = celda.x - 1; sx >= 1; --sx) {
    pasos.push_back(POINT{sx, std::max(1, static_cast<int>(std::lround(static_cast<double>(sx) * celda.y / celda.x)))});
  }
  return pasos;
}

}  // namespace

std::vector<POINT> RepartirLugares(POINT tam, POINT tile, POINT celda, const std::vector<POINT>& fijas, std::size_t cuenta) {
  if (cuenta == 0 || tile.x <= 0 || tile.y <= 0 || tam.x <= 0 || tam.y <= 0) return {};
  celda = POINT{std::clamp<LONG>(celda.x, 1, tile.x), std::clamp<LONG>(celda.y, 1, tile.y)};
  const bool cabe = celda.x <= tam.x && celda.y <= tam.y;
  const Cobertura cobertura(tam, tile, cabe ? fijas : std::vector<POINT>{});
  for (const POINT& paso : Pasos(tile, celda)) {
    for (const bool dentro : {true, false}) {
      const Eje ex = EjeA(tam.x, tile.x, celda.x, paso.x, dentro);
      const Eje ey = EjeA(tam.y, tile.y, celda.y, paso.y, dentro);
      if (static_cast<std::size_t>(ex.cuantos) * static_cast<std::size_t>(ey.cuantos) < cuenta) continue;
      std::vector<POINT> lugares = Rejilla(ex, ey, paso.x, paso.y, tile, cobertura, cuenta);
      if (lugares.size() == cuenta) return lugares;
    }
  }
  if (!fijas.empty()) return RepartirLugares(tam, tile, celda, {}, cuenta);
  // Every tile on one spot: only a view of one pixel gets here.
  return std::vector<POINT>(cuenta, POINT{EjeA(tam.x, tile.x, celda.x, 1, false).primero, EjeA(tam.y, tile.y, celda.y, 1, false).primero});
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
    if (Piezas[i].Grupo == 0 && EsBorde(i)) piezas.push_back(i);
  }
  if (piezas.empty()) return false;
  std::vector<POINT> fijas;
  for (DWORD k = 0; k < VistaCuenta[caja]; ++k) fijas.push_back(Piezas[PiezaDeVista(caja, k)].Pos);
  const std::vector<POINT> lugares = RepartirLugares(TamVista(caja), TamTile, TamCelda, fijas, piezas.size());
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
  const std::vector<POINT> lugares = RepartirLugares(TamVista(VISTA_MESA), TamTile, TamCelda, fijas, sueltas.size());
  PrepararPaso();
  for (std::size_t k = 0; k < sueltas.size(); ++k) Piezas[sueltas[k]].Pos = lugares[k];
  PintarVistaCompleta(VISTA_MESA, true);
  Modificado = true;
  ConfirmarPaso();
  return true;
}
