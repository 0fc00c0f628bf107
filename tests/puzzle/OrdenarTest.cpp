// Laying pieces out: the places the layout gives (inside the view, apart where there is room, evenly
// closer where there is not, clear of the pieces that stay), spreading the table's loose pieces and
// gathering the loose edge pieces into a box, checked on the view lists and positions.

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "PuzzleFixture.h"
#include "puzzle/ordenar.h"
#include "puzzle/vistas.h"

namespace puzzle_test {
namespace {

bool Solapan(POINT a, POINT b, POINT tile) {
  return a.x < b.x + tile.x && b.x < a.x + tile.x && a.y < b.y + tile.y && b.y < a.y + tile.y;
}

// The body (the tile less its tabs) lies on the view.
bool Dentro(POINT p, POINT tam, POINT tile, POINT celda) {
  const POINT tab{(tile.x - celda.x) / 2, (tile.y - celda.y) / 2};
  return p.x + tab.x >= 0 && p.y + tab.y >= 0 && p.x + tab.x + celda.x <= tam.x && p.y + tab.y + celda.y <= tam.y;
}

int Solapes(const std::vector<POINT>& lugares, POINT tile) {
  int n = 0;
  for (std::size_t a = 0; a < lugares.size(); ++a)
    for (std::size_t b = a + 1; b < lugares.size(); ++b) n += Solapan(lugares[a], lugares[b], tile) ? 1 : 0;
  return n;
}

TEST(RepartirLugares, PlacesTilesApartInsideTheViewAndClearOfFixedTiles) {
  struct Caso {
    POINT tam, tile, celda;
    std::vector<POINT> fijas;
    std::size_t cuenta;
    bool separadas;  // room for all of them side by side
  };
  const Caso casos[] = {
      {{400, 300}, {50, 40}, {30, 24}, {}, 12, true},
      {{400, 300}, {50, 40}, {30, 24}, {}, 56, true},           // 8 x 7: exactly the room there is
      {{400, 300}, {50, 40}, {30, 24}, {}, 57, false},
      {{400, 300}, {50, 40}, {30, 24}, {{0, 0}, {120, 100}}, 40, true},
      {{400, 300}, {50, 40}, {30, 24}, {{100, 100}}, 300, false},
      {{947, 640}, {37, 37}, {23, 23}, {}, 1176, false},        // the largest puzzle on 1024 x 768
      {{300, 270}, {60, 60}, {36, 36}, {}, 1, true},
  };
  for (const Caso& c : casos) {
    const std::vector<POINT> lugares = RepartirLugares(c.tam, c.tile, c.celda, c.fijas, c.cuenta);
    ASSERT_EQ(lugares.size(), c.cuenta);
    for (const POINT& p : lugares) {
      EXPECT_TRUE(Dentro(p, c.tam, c.tile, c.celda)) << p.x << "," << p.y;
      for (const POINT& f : c.fijas) EXPECT_FALSE(Solapan(p, f, c.tile)) << p.x << "," << p.y;
    }
    EXPECT_EQ(Solapes(lugares, c.tile) == 0, c.separadas) << c.cuenta;
    std::set<std::pair<LONG, LONG>> distintos;
    for (const POINT& p : lugares) distintos.insert({p.x, p.y});
    EXPECT_EQ(distintos.size(), c.cuenta) << "two tiles on one spot";
  }
}

// 35 pieces of 121 x 128 cells (tiles 199 x 212) on the 947 x 640 table of a 1024 x 768 screen: the
// bodies fit side by side, 7 x 5, as the assembled picture does; five more cannot.
TEST(RepartirLugares, BodiesGoSideBySideWhereTheTilesHaveNoRoomAndOverlapOnlyWithoutRoom) {
  struct Caso {
    std::size_t cuenta;
    POINT paso;       // the pitch, from the first corners of a row and of a column
    bool cuerpos_separados;
    bool dentro;      // every tile wholly on the table
  };
  const POINT tam{947, 640}, tile{199, 212}, celda{121, 128};
  const Caso casos[] = {
      {12, {199, 212}, true, true},    // 4 x 3 tiles fit: nothing overlaps, nothing hangs over
      {35, {121, 128}, true, false},   // the cell pitch, the outer tabs over the edge
      {40, {118, 125}, false, false},  // 8 x 5 below the cell, at its proportions: 826 / 118 + 1 = 8
  };
  for (const Caso& c : casos) {
    const std::vector<POINT> lugares = RepartirLugares(tam, tile, celda, {}, c.cuenta);
    ASSERT_EQ(lugares.size(), c.cuenta);
    EXPECT_EQ(lugares[1].x - lugares[0].x, c.paso.x) << c.cuenta;
    const auto fila = std::find_if(lugares.begin(), lugares.end(), [&](POINT p) { return p.y != lugares[0].y; });
    ASSERT_NE(fila, lugares.end());
    EXPECT_EQ(fila->y - lugares[0].y, c.paso.y) << c.cuenta;
    std::vector<POINT> cuerpos;
    bool dentro = true;
    for (const POINT& p : lugares) {
      EXPECT_TRUE(Dentro(p, tam, tile, celda)) << p.x << "," << p.y;
      dentro = dentro && p.x >= 0 && p.y >= 0 && p.x + tile.x <= tam.x && p.y + tile.y <= tam.y;
      cuerpos.push_back(POINT{p.x + 39, p.y + 42});  // the body's corner, a tab in
    }
    EXPECT_EQ(Solapes(cuerpos, celda) == 0, c.cuerpos_separados) << c.cuenta;
    EXPECT_EQ(dentro, c.dentro) << c.cuenta;
  }
}

TEST(RepartirLugares, CrowdedTilesAreSpreadEvenlyOverTheWholeView) {
  const POINT tam{947, 640}, tile{37, 37};
  const std::vector<POINT> lugares = RepartirLugares(tam, tile, POINT{23, 23}, {}, 1176);
  LONG derecha = 0, abajo = 0;
  for (const POINT& p : lugares) {
    derecha = std::max(derecha, p.x + tile.x);
    abajo = std::max(abajo, p.y + tile.y);
  }
  // One spacing in both directions, and the rows reach most of the way down.
  EXPECT_GT(derecha, tam.x - tile.x);
  EXPECT_GT(abajo, tam.y * 3 / 4);
  const LONG paso = lugares[1].x - lugares[0].x;
  EXPECT_GT(paso, 0);
  EXPECT_LT(paso, tile.x);
}

TEST(RepartirLugares, TilesLargerThanTheViewAreCentredAndFixedTilesEverywhereAreIgnored) {
  const std::vector<POINT> grandes = RepartirLugares(POINT{100, 300}, POINT{160, 60}, POINT{120, 40}, {}, 3);
  ASSERT_EQ(grandes.size(), 3u);
  for (const POINT& p : grandes) EXPECT_EQ(p.x, -30);
  EXPECT_EQ(Solapes(grandes, POINT{160, 60}), 0);
  std::vector<POINT> todo;
  for (int y = 0; y < 300; y += 20)
    for (int x = 0; x < 400; x += 20) todo.push_back(POINT{x, y});
  const std::vector<POINT> lugares = RepartirLugares(POINT{400, 300}, POINT{50, 40}, POINT{30, 24}, todo, 10);
  ASSERT_EQ(lugares.size(), 10u);
  EXPECT_EQ(Solapes(lugares, POINT{50, 40}), 0);
  EXPECT_TRUE(RepartirLugares(POINT{400, 300}, POINT{50, 40}, POINT{30, 24}, {}, 0).empty());
}

class OrdenarTest : public PuzzleTest {
 protected:
  // Pieces a, b, ... joined as one group at their exact places from `origen`.
  void Juntar(std::initializer_list<DWORD> piezas, POINT origen) {
    const DWORD g = *std::max_element(piezas.begin(), piezas.end()) + 1;
    for (DWORD i : piezas) {
      Piezas[i].Grupo = g;
      Piezas[i].Pos = POINT{origen.x + static_cast<LONG>(i % NumColumnas) * TamCelda.x,
                            origen.y + static_cast<LONG>(i / NumColumnas) * TamCelda.y};
    }
  }
  std::vector<DWORD> Lista(int v) const {
    return std::vector<DWORD>(ListaVistas.get() + VistaInicio[v], ListaVistas.get() + VistaInicio[v] + VistaCuenta[v]);
  }
};

TEST_F(OrdenarTest, SpreadingLaysLoosePiecesApartAndLeavesGroupsAndTheStackingAlone) {
  ASSERT_TRUE(CortarCeldas(6, 6, 40));
  Separar();
  // A heap: every loose piece on nearly the same spot.
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 300 + static_cast<LONG>(i % 3), 200);
  Juntar({7, 8, 13}, POINT{20, 20});
  Juntar({27, 28}, POINT{500, 300});
  Piezas[3].Seleccion = 0;
  const std::vector<DWORD> orden = Lista(VISTA_MESA);
  std::vector<Pieza> antes(Piezas.get(), Piezas.get() + NumPiezas());
  ASSERT_TRUE(EsparcirPiezas());
  EXPECT_TRUE(ListasValidas());
  EXPECT_EQ(Lista(VISTA_MESA), orden);
  EXPECT_TRUE(Modificado);
  const POINT mesa = TamVista(VISTA_MESA);
  std::vector<POINT> sueltas, fijas;
  for (DWORD i = 0; i < NumPiezas(); ++i) {
    EXPECT_EQ(Piezas[i].Grupo, antes[i].Grupo);
    EXPECT_EQ(Piezas[i].Seleccion, antes[i].Seleccion);
    if (antes[i].Grupo != 0) {
      EXPECT_EQ(Piezas[i].Pos.x, antes[i].Pos.x);
      EXPECT_EQ(Piezas[i].Pos.y, antes[i].Pos.y);
      fijas.push_back(Piezas[i].Pos);
    } else {
      EXPECT_TRUE(Dentro(Piezas[i].Pos, mesa, TamTile, TamCelda)) << i;
      sueltas.push_back(Piezas[i].Pos);
    }
  }
  EXPECT_EQ(Solapes(sueltas, TamTile), 0);
  for (const POINT& s : sueltas)
    for (const POINT& f : fijas) EXPECT_FALSE(Solapan(s, f, TamTile));
  // The picture follows: a spread piece is drawn at its new place.
  const DWORD i = 0;
  const POINT d = PixelDentro(i);
  EXPECT_EQ(PixelVista(VISTA_MESA, Piezas[i].Pos.x + d.x, Piezas[i].Pos.y + d.y), ColorImagen(d.x - TamPestana.x, d.y - TamPestana.y));
}

TEST_F(OrdenarTest, NothingToSpreadWhenEveryPieceIsJoined) {
  ASSERT_TRUE(CortarCeldas(2, 2, 40));
  Separar();
  Juntar({0, 1, 2, 3}, POINT{100, 100});
  Modificado = false;
  EXPECT_FALSE(EsparcirPiezas());
  EXPECT_FALSE(Modificado);
}

TEST_F(OrdenarTest, GatheringMovesTheLooseEdgePiecesOfTheTableIntoTheBox) {
  ASSERT_TRUE(CortarCeldas(5, 5, 40));
  Separar();
  Juntar({0, 1}, POINT{20, 20});  // joined edge pieces stay
  // An edge piece already in box 2 stays there, and the newcomers keep clear of it.
  const DWORD ya = 4;
  Piezas[ya].Pos = POINT{0, 0};
  MoverBloque(VistaInicio[VISTA_MESA] + PosicionEnMesa(ya), 1, 0);
  for (int v = 0; v <= 2; ++v) VistaInicio[v] = 0;
  for (int v = 3; v < NUMVISTAS; ++v) VistaInicio[v] = 1;
  VistaCuenta[2] = 1;
  VistaCuenta[VISTA_MESA] -= 1;
  ASSERT_TRUE(ListasValidas());
  Piezas[10].Seleccion = 0;
  avisos().clear();

  ASSERT_TRUE(RecogerBordes(2));
  EXPECT_TRUE(ListasValidas());
  std::set<DWORD> esperadas;
  for (DWORD i = 0; i < 25; ++i)
    if ((i / 5 == 0 || i / 5 == 4 || i % 5 == 0 || i % 5 == 4) && i != 0 && i != 1 && i != ya) esperadas.insert(i);
  const std::vector<DWORD> caja = Lista(2);
  ASSERT_EQ(caja.size(), esperadas.size() + 1);
  EXPECT_EQ(caja.back(), ya);
  EXPECT_EQ(std::set<DWORD>(caja.begin(), caja.end() - 1), esperadas);
  for (DWORD i : Lista(VISTA_MESA)) EXPECT_TRUE(!EsBorde(i) || Piezas[i].Grupo != 0) << i;
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 25u - 1 - esperadas.size());
  const POINT tam = TamVista(2);
  std::vector<POINT> lugares;
  for (DWORD i : caja) {
    EXPECT_TRUE(Dentro(Piezas[i].Pos, tam, TamTile, TamCelda)) << i;
    EXPECT_EQ(Piezas[i].Seleccion, 1) << i;
    lugares.push_back(Piezas[i].Pos);
  }
  EXPECT_EQ(Solapes(lugares, TamTile), 0);
  // Box 2 was not empty: no notice. Box 4 fills and says so.
  EXPECT_TRUE(avisos().empty());
  EXPECT_FALSE(RecogerBordes(4));  // nothing left to gather
  EXPECT_EQ(VistaCuenta[4], 0u);
  EXPECT_FALSE(RecogerBordes(6));
}

TEST_F(OrdenarTest, GatheringIntoAnEmptyBoxFillsItsButton) {
  ASSERT_TRUE(CortarCeldas(3, 3, 40));
  Separar();
  avisos().clear();
  ASSERT_TRUE(RecogerBordes(5));
  EXPECT_EQ(VistaCuenta[5], 8u);
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 1u);
  EXPECT_EQ(PiezaDeVista(VISTA_MESA, 0), 4u);
  ASSERT_EQ(avisos().size(), 1u);
  EXPECT_EQ(avisos()[0].marco, marcos[5]);
  EXPECT_EQ(avisos()[0].codigo, PZ_OCUPADO);
}

}  // namespace
}  // namespace puzzle_test
