// Drops on the puzzle state: the 6-pixel snap, true neighbours only, stacking order, groups and their
// identifiers, drops through box buttons, the selection's limits and completion.

#include "PuzzleFixture.h"

namespace puzzle_test {
namespace {

class SoltarTest : public PuzzleTest {
 protected:
  // Drops piece i (with its group) at P in the table, as a release in the table would.
  void Soltar(DWORD i, POINT P) {
    // Gathering comes before the drop, and the list position is looked up afresh because earlier
    // drops reorder the stack.
    JuntarSeleccion(VISTA_MESA, PosicionEnMesa(i), false);
    SoltarPieza(VISTA_MESA, VISTA_MESA, i, P);
  }
  // Writes the identifier only. The caller must pass one plus the largest member and place the
  // pieces a cell apart, as a real join would leave them.
  void Agrupar(std::initializer_list<DWORD> piezas, DWORD grupo) {
    for (DWORD i : piezas) Piezas[i].Grupo = grupo;
  }
};

TEST_F(SoltarTest, SnapsWithinSixPixelsOfTheExactPlace) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  ASSERT_EQ(TamCelda.y, 40);
  struct Caso {
    POINT caida;
    bool pega;
  };
  // Piece 1 lies at (100, 100), so piece 5, one row below, belongs at (100, 140). The limit holds
  // for each axis by itself: (106, 146) is off by 6 on both and joins, while (107, 140) is off by
  // 7 on one and stays.
  const Caso casos[] = {{{106, 146}, true}, {{94, 134}, true}, {{107, 140}, false},
                        {{100, 147}, false}, {{93, 140}, false}, {{100, 133}, false}};
  for (const Caso& c : casos) {
    // Undoes the join of the previous case, since a successful drop leaves groups and moved pieces
    // behind.
    Separar();
    Colocar(1, 100, 100);
    Llamadas().pegadas = 0;
    Soltar(5, c.caida);
    if (c.pega) {
      EXPECT_EQ(Piezas[5].Pos.x, 100);
      EXPECT_EQ(Piezas[5].Pos.y, 140);
      EXPECT_EQ(Piezas[5].Grupo, 6u);
      EXPECT_EQ(Piezas[1].Grupo, 6u);
      EXPECT_EQ(Llamadas().pegadas, 1);
    } else {
      EXPECT_EQ(Piezas[5].Pos.x, c.caida.x);
      EXPECT_EQ(Piezas[5].Pos.y, c.caida.y);
      EXPECT_EQ(Piezas[5].Grupo, 0u);
      EXPECT_EQ(Llamadas().pegadas, 0);
    }
  }
}

// Each of the four sides, on pieces at the grid's edges: the first piece of a row under the first
// of the row above, the last of a row beside the one before it, and the other way round.
TEST_F(SoltarTest, EachSideJoinsItsNeighbourAtTheEdgesOfTheGrid) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  struct Caso {
    const char* que;
    DWORD soltada, vecina;
    POINT exacta;  // the dropped piece's place beside the neighbour at (200, 200)
  };
  const Caso casos[] = {{"under the one above", 4, 0, {200, 240}}, {"over the one below", 0, 4, {200, 160}},
                        {"right of the one before", 3, 2, {240, 200}}, {"left of the one after", 2, 3, {160, 200}},
                        {"under, in the last row", 12, 8, {200, 240}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Separar();
    Colocar(c.vecina, 200, 200);
    Soltar(c.soltada, POINT{c.exacta.x + 3, c.exacta.y - 4});
    EXPECT_EQ(Piezas[c.soltada].Pos.x, c.exacta.x);
    EXPECT_EQ(Piezas[c.soltada].Pos.y, c.exacta.y);
    EXPECT_NE(Piezas[c.soltada].Grupo, 0u);
    EXPECT_EQ(Piezas[c.soltada].Grupo, Piezas[c.vecina].Grupo);
  }
}

TEST_F(SoltarTest, PiecesOfDifferentRowsNeverJoinSideBySide) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  Separar();
  // Piece 3 ends row 0 and piece 4 begins row 1. Their numbers are consecutive, so a test on
  // numbers alone would join them when 4 lands exactly to the right of 3.
  Colocar(3, 100, 100);
  Soltar(4, POINT{140, 100});
  EXPECT_EQ(Piezas[4].Grupo, 0u);
  EXPECT_EQ(Piezas[3].Grupo, 0u);
  Soltar(2, POINT{60, 100});  // a true neighbour, for contrast
  EXPECT_EQ(Piezas[3].Grupo, 4u);
}

TEST_F(SoltarTest, TheCandidateHigherInTheStackWins) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  for (bool izquierda_arriba : {false, true}) {
    Separar();
    Colocar(1, 100, 100);  // above 5: exact place (100, 140)
    Colocar(4, 61, 143);   // left of 5: exact place (101, 143)
    Apilar(izquierda_arriba ? 4 : 1, 0);
    // Both exact places are within reach. (101, 143) is nearer, yet (100, 140) wins when piece 1
    // is higher, so the stack decides and not the distance.
    Soltar(5, POINT{102, 142});
    EXPECT_EQ(Piezas[5].Pos.x, izquierda_arriba ? 101 : 100);
    EXPECT_EQ(Piezas[5].Pos.y, izquierda_arriba ? 143 : 140);
  }
}

TEST_F(SoltarTest, AGroupJoinsOnlyThroughThePieceThatWasGrabbed) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  Separar();
  Colocar(0, 100, 100);
  Colocar(1, 140, 100);
  Agrupar({0, 1}, 2);
  Colocar(2, 200, 100);
  // The whole group moves by 20, which puts piece 1 at 160, exactly one cell before piece 2 at
  // 200. Piece 0 was grabbed, so no join follows.
  Soltar(0, POINT{120, 100});  // piece 1 lands exactly beside piece 2
  EXPECT_EQ(Piezas[1].Pos.x, 160);
  EXPECT_EQ(Piezas[2].Grupo, 0u);
  // The same position again, now holding piece 1. The merged group is 3, one plus piece 2.
  Soltar(1, POINT{160, 100});
  EXPECT_EQ(Piezas[0].Grupo, 3u);
  EXPECT_EQ(Piezas[1].Grupo, 3u);
  EXPECT_EQ(Piezas[2].Grupo, 3u);
}

TEST_F(SoltarTest, GroupIdentifiersAreOnePlusTheLargestMember) {
  ASSERT_TRUE(CortarCeldas(4, 5, 40));
  Separar();
  Colocar(7, 100, 100);
  Soltar(8, POINT{141, 99});
  EXPECT_EQ(Piezas[7].Grupo, 9u);
  EXPECT_EQ(Piezas[8].Grupo, 9u);
  // With five columns piece 2 is directly above 7, so its exact place is (100, 60). The identifier
  // stays 9 because 8 is still the largest member.
  Soltar(2, POINT{100, 62});  // above 7
  EXPECT_EQ(Piezas[2].Grupo, 9u);
  EXPECT_EQ(Piezas[2].Pos.y, 60);
  Colocar(11, 400, 300);
  Soltar(6, POINT{400, 260});  // above 11
  EXPECT_EQ(Piezas[6].Grupo, 12u);
  EXPECT_EQ(Piezas[11].Grupo, 12u);
  // The exact place of 6 is (60, 100), and 11 follows one row lower at (60, 140). Of the
  // identifiers 9 and 12 the larger remains, as piece 11 is now the largest member.
  Soltar(6, POINT{61, 101});  // the group of 6 and 11 left of 7
  for (DWORD i : {2u, 6u, 7u, 8u, 11u}) EXPECT_EQ(Piezas[i].Grupo, 12u) << i;
  EXPECT_EQ(Piezas[6].Pos.x, 60);
  EXPECT_EQ(Piezas[11].Pos.x, 60);
  EXPECT_EQ(Piezas[11].Pos.y, 140);
}

TEST_F(SoltarTest, ABoxButtonDropsTheGroupInTheBoxCentreWithoutJoining) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  Separar();
  Colocar(0, 100, 100);
  Colocar(1, 140, 100);
  Agrupar({0, 1}, 2);
  JuntarSeleccion(VISTA_MESA, PosicionEnMesa(0), false);
  EXPECT_TRUE(SoltarEnOtraVista(VISTA_MESA, botones[3]));
  // The grabbed piece is centred in the 300 x 270 box view, and its companion keeps its distance
  // of one cell.
  const POINT centro{(300 - TamTile.x) / 2, (270 - TamTile.y) / 2};
  EXPECT_EQ(Piezas[0].Pos.x, centro.x);
  EXPECT_EQ(Piezas[0].Pos.y, centro.y);
  EXPECT_EQ(Piezas[1].Pos.x, centro.x + 40);
  EXPECT_EQ(VistaCuenta[3], 2u);
  EXPECT_EQ(VistaInicio[3], 0u);
  // Box 3 took two entries in the shared list, so every view after it, the table included, now
  // starts at 2.
  for (int v = 4; v < NUMVISTAS; ++v) EXPECT_EQ(VistaInicio[v], 2u) << v;
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 14u);
  EXPECT_EQ(PiezaDeVista(3, 0), 0u);
  EXPECT_EQ(PiezaDeVista(3, 1), 1u);
  EXPECT_EQ(Llamadas().pegadas, 0);
  EXPECT_TRUE(Modificado);
  ASSERT_EQ(avisos().size(), 1u);
  EXPECT_EQ(avisos()[0].marco, marcos[3]);
  EXPECT_EQ(avisos()[0].codigo, PZ_OCUPADO);
  EXPECT_EQ(avisos()[0].vista, Vistas[3].Hwnd);
  // Back to the table through the table view itself: box 3 becomes empty.
  avisos().clear();
  // A drop on the table view uses the position at which the dragged piece was last drawn, unlike a
  // button drop, which centres it.
  Arrastre.PosDibujada = POINT{300, 300};
  JuntarSeleccion(3, 0, false);
  EXPECT_TRUE(SoltarEnOtraVista(3, HwndPuzzle));
  EXPECT_EQ(VistaCuenta[3], 0u);
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 16u);
  EXPECT_EQ(Piezas[0].Pos.x, 300);
  ASSERT_EQ(avisos().size(), 1u);
  EXPECT_EQ(avisos()[0].codigo, PZ_VACIO);
  EXPECT_EQ(avisos()[0].marco, marcos[3]);
}

TEST_F(SoltarTest, ASelectionDroppedOnABoxButtonReplacesTheBoxSelection) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  Separar();
  JuntarSeleccion(VISTA_MESA, PosicionEnMesa(9), false);
  // Occupies box 1 beforehand. The notice this causes is removed by the clear below, so that the
  // later check for no notices is meaningful.
  SoltarPieza(1, VISTA_MESA, 9, POINT{5, 5});
  Piezas[9].Seleccion = 0;  // the box's own selection
  Colocar(0, 100, 100);
  Colocar(5, 140, 140);
  // Loose but selected, the two must travel together and keep their diagonal offset of (40, 40)
  // without becoming a group.
  Piezas[0].Seleccion = Piezas[5].Seleccion = 0;
  avisos().clear();
  JuntarSeleccion(VISTA_MESA, PosicionEnMesa(0), false);
  EXPECT_TRUE(SoltarEnOtraVista(VISTA_MESA, botones[1]));
  const POINT centro{(300 - TamTile.x) / 2, (270 - TamTile.y) / 2};
  EXPECT_EQ(Piezas[0].Pos.x, centro.x);
  EXPECT_EQ(Piezas[5].Pos.x, centro.x + 40);
  EXPECT_EQ(Piezas[5].Pos.y, centro.y + 40);
  EXPECT_EQ(VistaCuenta[1], 3u);
  // The arriving pieces go above what the box already held, with the grabbed one first.
  EXPECT_EQ(PiezaDeVista(1, 0), 0u);
  EXPECT_EQ(PiezaDeVista(1, 1), 5u);
  EXPECT_EQ(PiezaDeVista(1, 2), 9u);
  EXPECT_FALSE(Seleccionada(9));
  EXPECT_TRUE(Seleccionada(0));
  EXPECT_EQ(Piezas[0].Grupo, 0u);
  EXPECT_EQ(Llamadas().pegadas, 0);
  EXPECT_TRUE(avisos().empty());  // box 1 held a piece already; the table is not empty
  // Checks that the shared list is still consistent after a block has moved between two views.
  EXPECT_TRUE(ListasValidas());
}

TEST_F(SoltarTest, AMovedSelectionStopsAtTheTableEdges) {
  ASSERT_TRUE(CortarCeldas(4, 4, 40));
  Separar();
  Piezas[0].Seleccion = 0;
  Piezas[5].Seleccion = 0;
  JuntarSeleccion(VISTA_MESA, PosicionEnMesa(5), false);
  EXPECT_EQ(PiezaDeVista(VISTA_MESA, 0), 5u);
  EXPECT_EQ(PiezaDeVista(VISTA_MESA, 1), 0u);
  // Separar left the pieces 550 pixels apart, at x = 10 and x = 560. Each is limited separately,
  // so both end in the same corner and their spacing is lost.
  MoverSeleccion(VISTA_MESA, VISTA_MESA, POINT{5000, 5000});
  for (DWORD i : {0u, 5u}) {
    EXPECT_EQ(Piezas[i].Pos.x + TamCelda.x, 723) << i;
    EXPECT_EQ(Piezas[i].Pos.y + TamCelda.y, 472) << i;
  }
  MoverSeleccion(VISTA_MESA, VISTA_MESA, POINT{-5000, -5000});
  for (DWORD i : {0u, 5u}) {
    // On the left and top the tile may leave the table by the tab margin, which puts the cell
    // itself exactly on the edge.
    EXPECT_EQ(Piezas[i].Pos.x, -TamPestana.x) << i;
    EXPECT_EQ(Piezas[i].Pos.y, -TamPestana.y) << i;
  }
  EXPECT_EQ(Piezas[0].Grupo, 0u);  // never joined
}

TEST_F(SoltarTest, TheLastJoinFinishesWithoutSoundOrViewNotices) {
  ASSERT_TRUE(CortarCeldas(2, 2, 60));
  Separar();
  Colocar(0, 100, 100);
  Colocar(1, 160, 100);
  Colocar(2, 100, 160);
  // Three of the four pieces are already together, so a single join is left.
  Agrupar({0, 1, 2}, 3);
  // Two pixels off the exact place (160, 160) on each axis, well within the snap.
  Soltar(3, POINT{162, 158});
  EXPECT_TRUE(Terminado);
  EXPECT_TRUE(ResueltoJugando) << "the player's own join earns the honour roll's check";
  EXPECT_EQ(Llamadas().fin, 1);
  // The last join is reported through NotificarFinPuzzle in place of the notice for an ordinary
  // join.
  EXPECT_EQ(Llamadas().pegadas, 0);
  for (const Aviso& a : avisos()) EXPECT_NE(a.codigo, PZ_OCUPADO);
  for (const Aviso& a : avisos()) EXPECT_NE(a.marco, principal);
  // Laid out in the middle of the 723 x 472 table.
  EXPECT_EQ(Piezas[0].Pos.x, (723 - 120) / 2 - TamPestana.x);
  // The 120 x 120 picture leaves 301 pixels at the left and 176 at the top, less the tab margin.
  EXPECT_EQ(Piezas[0].Pos.y, (472 - 120) / 2 - TamPestana.y);
  EXPECT_EQ(Piezas[3].Pos.x, Piezas[0].Pos.x + 60);
  for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(Piezas[i].Grupo, 4u);
  // Joining is off once finished.
  Colocar(0, 10, 10);
  // (70, 10) is the exact place to the right of piece 0, so only the finished state can prevent
  // the join.
  Soltar(1, POINT{70, 10});
  EXPECT_EQ(Llamadas().pegadas, 0);
}

TEST_F(SoltarTest, HitTestFindsTheTopmostInsidePixel) {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  Colocar(4, 200, 200);
  Apilar(4, 0);
  DWORD k = 99;
  EXPECT_FALSE(PiezaEnPunto(VISTA_MESA, POINT{100, 100}, &k));  // empty table
  const POINT d = PixelDentro(4);
  ASSERT_TRUE(PiezaEnPunto(VISTA_MESA, POINT{200 + d.x, 200 + d.y}, &k));
  EXPECT_EQ(PiezaDeVista(VISTA_MESA, k), 4u);
  Colocar(0, 150, 150);
  // Piece 4's transparent corner over piece 0's inside pixel grabs piece 0.
  ASSERT_FALSE(DentroHoja(4, 2, 2));
  // The screen point (202, 202) is offset (2, 2) in piece 4 at (200, 200) and (52, 52) in piece 0
  // at (150, 150).
  ASSERT_TRUE(DentroHoja(0, 52, 52));
  ASSERT_TRUE(PiezaEnPunto(VISTA_MESA, POINT{202, 202}, &k));
  EXPECT_EQ(PiezaDeVista(VISTA_MESA, k), 0u);
}

}  // namespace
}  // namespace puzzle_test
