// Undo and redo: every kind of step (a drop, a join, a move into a box and back, a hint, a gathering,
// a spread) taken back and done again restores the records, the lists and the views' pictures
// exactly, the boxes hear when they fill or empty, the clock and the hint count stay, a new game or
// a finish starts a new history, and the screens hear of every change of what can be undone.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/reloj.h"
#include "puzzle/vistas.h"

namespace puzzle_test {
namespace {

// Everything a step may change, the views' pictures included.
struct Estado {
  std::vector<Pieza> piezas;
  std::vector<DWORD> lista;
  std::vector<DWORD> inicios, cuentas;
  std::vector<std::vector<BYTE>> imagenes;

  static Estado Tomar() {
    Estado e;
    const DWORD n = NumPiezas();
    e.piezas.assign(Piezas.get(), Piezas.get() + n);
    e.lista.assign(ListaVistas.get(), ListaVistas.get() + n);
    e.inicios.assign(VistaInicio, VistaInicio + NUMVISTAS);
    e.cuentas.assign(VistaCuenta, VistaCuenta + NUMVISTAS);
    for (const Vista& v : Vistas) {
      const std::size_t bytes = static_cast<std::size_t>(v.Stride) * (v.AltoMenos1 + 1);
      e.imagenes.emplace_back(v.Imagen.get(), v.Imagen.get() + bytes);
    }
    return e;
  }
  bool operator==(const Estado& o) const {
    return piezas.size() == o.piezas.size() &&
           std::memcmp(piezas.data(), o.piezas.data(), piezas.size() * sizeof(Pieza)) == 0 && lista == o.lista &&
           inicios == o.inicios && cuentas == o.cuentas && imagenes == o.imagenes;
  }
};

class HistoriaTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    ASSERT_TRUE(CortarCeldas(4, 4, 40));
    Separar();
    for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, false);
    BorrarHistoria();
  }
  // A drop as the mouse makes it: the press raises the piece, the release drops it.
  static void Soltar(DWORD i, int t, POINT P) {
    int s = 0;
    DWORD k = 0;
    for (int v = 0; v < NUMVISTAS; ++v)
      for (DWORD q = 0; q < VistaCuenta[v]; ++q)
        if (PiezaDeVista(v, q) == i) s = v, k = q;
    PrepararPaso();
    JuntarSeleccion(s, k, false);
    SoltarPieza(t, s, i, P);
    ConfirmarPaso();
  }
};

TEST_F(HistoriaTest, EveryKindOfStepIsUndoneAndRedoneExactly) {
  struct Paso {
    const char* que;
    std::function<void()> hacer;
  };
  const std::vector<Paso> pasos = {
      {"drop", [] { Soltar(5, VISTA_MESA, POINT{400, 300}); }},
      {"join", [] { Soltar(6, VISTA_MESA, POINT{443, 298}); }},  // beside 5
      {"group into a box", [] { Soltar(5, 2, POINT{30, 40}); }},
      {"piece into a box", [] { Soltar(0, 2, POINT{120, 40}); }},
      {"back out of the box", [] { Soltar(0, VISTA_MESA, POINT{200, 100}); }},
      {"hint", [] { Hint(); }},
      {"gathering", [] { RecogerBordes(4); }},
      {"spread", [] { EsparcirPiezas(); }},
  };
  std::vector<Estado> estados{Estado::Tomar()};
  for (const Paso& p : pasos) {
    p.hacer();
    ASSERT_TRUE(ListasValidas()) << p.que;
    estados.push_back(Estado::Tomar());
    ASSERT_FALSE(estados.back() == estados[estados.size() - 2]) << p.que << " changed nothing";
  }
  EXPECT_EQ(Piezas[6].Grupo, Piezas[5].Grupo);
  EXPECT_NE(Piezas[6].Grupo, 0u);
  EXPECT_EQ(VistaCuenta[2], 2u);
  EXPECT_NE(VistaCuenta[4], 0u);
  const int hints = HintsUsados;
  const DWORD segundos = SegundosJuego = 77;

  for (std::size_t k = pasos.size(); k-- > 0;) {
    ASSERT_TRUE(PuedeDeshacer());
    ASSERT_TRUE(Deshacer()) << pasos[k].que;
    EXPECT_TRUE(Estado::Tomar() == estados[k]) << "undo of " << pasos[k].que;
  }
  EXPECT_FALSE(Deshacer());
  EXPECT_EQ(HintsUsados, hints);
  EXPECT_EQ(SegundosJuego, segundos);
  for (std::size_t k = 0; k < pasos.size(); ++k) {
    ASSERT_TRUE(Rehacer()) << pasos[k].que;
    EXPECT_TRUE(Estado::Tomar() == estados[k + 1]) << "redo of " << pasos[k].que;
  }
  EXPECT_FALSE(Rehacer());
}

TEST_F(HistoriaTest, TheBoxesHearWhenAnUndoEmptiesOrFillsThem) {
  ASSERT_TRUE(RecogerBordes(3));
  avisos().clear();
  ASSERT_TRUE(Deshacer());
  ASSERT_EQ(avisos().size(), 1u);
  EXPECT_EQ(avisos()[0].marco, marcos[3]);
  EXPECT_EQ(avisos()[0].codigo, PZ_VACIO);
  EXPECT_EQ(VistaCuenta[3], 0u);
  avisos().clear();
  ASSERT_TRUE(Rehacer());
  ASSERT_EQ(avisos().size(), 1u);
  EXPECT_EQ(avisos()[0].codigo, PZ_OCUPADO);
  EXPECT_EQ(VistaCuenta[3], 12u);
}

TEST_F(HistoriaTest, ANewStepForgetsTheRedoAndACancelledPressIsNoStep) {
  Soltar(1, VISTA_MESA, POINT{300, 300});
  Soltar(2, VISTA_MESA, POINT{300, 200});
  ASSERT_TRUE(Deshacer());
  EXPECT_TRUE(PuedeRehacer());
  Soltar(3, VISTA_MESA, POINT{100, 300});
  EXPECT_FALSE(PuedeRehacer());
  // A press that ends in a cancel (or a drop on the very spot) leaves nothing to undo.
  PrepararPaso();
  ConfirmarPaso();
  ASSERT_TRUE(Deshacer());
  ASSERT_TRUE(Deshacer());
  EXPECT_FALSE(Deshacer());
  EXPECT_EQ(Piezas[1].Pos.x, 120);
}

TEST_F(HistoriaTest, ANewGameAndAFinishStartANewHistory) {
  Soltar(1, VISTA_MESA, POINT{300, 300});
  ASSERT_TRUE(PuedeDeshacer());
  Rendirse();
  EXPECT_FALSE(PuedeDeshacer());
  EXPECT_FALSE(Deshacer());
  // As the new-game window does it: the game goes, then the new one is cut.
  ResetPuzzle();
  ASSERT_TRUE(CortarCeldas(3, 3, 40));
  Separar();
  Soltar(1, VISTA_MESA, POINT{300, 300});
  ASSERT_TRUE(Deshacer());
  ASSERT_TRUE(PuedeRehacer());
  ResetPuzzle();
  EXPECT_FALSE(PuedeRehacer());
  ASSERT_TRUE(CortarCeldas(2, 2, 40));
  EXPECT_FALSE(Rehacer());
  EXPECT_EQ(BytesHistoria(), 0u);
}

TEST_F(HistoriaTest, TheScreensHearEveryChangeOfWhatCanBeUndoneOrRedone) {
  struct Caso {
    const char* que;
    std::function<void()> hacer;
    bool avisa;
    bool deshacer, rehacer;  // what can be done after it
  };
  const std::vector<Caso> casos = {
      {"drop", [] { Soltar(1, VISTA_MESA, POINT{300, 300}); }, true, true, false},
      {"cancelled press",
       [] {
         PrepararPaso();
         ConfirmarPaso();
       },
       false, true, false},
      {"undo", [] { Deshacer(); }, true, false, true},
      {"undo of nothing", [] { Deshacer(); }, false, false, true},
      {"redo", [] { Rehacer(); }, true, true, false},
      {"redo of nothing", [] { Rehacer(); }, false, true, false},
      {"hint", [] { Hint(); }, true, true, false},
      {"give-up", [] { Rendirse(); }, true, false, false},
      {"new game",
       [this] {
         ResetPuzzle();
         ASSERT_TRUE(CortarCeldas(3, 3, 40));
         Separar();
       },
       true, false, false},
      {"drop in the new game", [] { Soltar(2, VISTA_MESA, POINT{200, 200}); }, true, true, false},
      {"game closed", [] { ResetPuzzle(); }, true, false, false},
  };
  for (const Caso& c : casos) {
    const int antes = Llamadas().historia;
    c.hacer();
    EXPECT_EQ(Llamadas().historia > antes, c.avisa) << c.que;
    EXPECT_EQ(PuedeDeshacer(), c.deshacer) << c.que;
    EXPECT_EQ(PuedeRehacer(), c.rehacer) << c.que;
  }
}

TEST_F(HistoriaTest, TheOldestStepsGoWhenTheHistoryOutgrowsItsMemory) {
  ResetPuzzle();
  ASSERT_TRUE(CortarCeldas(30, 30, 40));
  Separar();
  const std::size_t paso = 900 * (sizeof(Pieza) + sizeof(DWORD));
  const std::size_t pasos = HISTORIA_MAX_BYTES / paso + 20;
  for (std::size_t k = 0; k < pasos; ++k) Soltar(k % 2, VISTA_MESA, POINT{static_cast<LONG>(k % 500), 10});
  EXPECT_LE(BytesHistoria(), HISTORIA_MAX_BYTES);
  // The newest steps are the ones kept: the first undo takes back the last drop, whose piece goes
  // back to where its drop before that left it.
  const DWORD ultima = static_cast<DWORD>((pasos - 1) % 2);
  ASSERT_TRUE(Deshacer());
  EXPECT_EQ(Piezas[ultima].Pos.x, static_cast<LONG>((pasos - 3) % 500));
  std::size_t deshechos = 1;
  while (Deshacer()) ++deshechos;
  EXPECT_LT(deshechos, pasos);
  EXPECT_GT(deshechos, pasos - 40);
  EXPECT_TRUE(ListasValidas());
}

}  // namespace
}  // namespace puzzle_test
