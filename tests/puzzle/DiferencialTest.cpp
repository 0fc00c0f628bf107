// The run-based cut, composition and drag against the per-pixel reference (reference/Referencia.h)
// on a table of seeded games: each die shape, cells from 45 to 150 pixels, 8- and 24-bit pictures,
// 16- and 32-bit screens, pieces overlapping, selected, grouped and in boxes, flat and in relief (the
// bevel 1, 2 and 3 pixels wide). Pixel for pixel; the rubber band's release also on the screen.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PuzzleFixture.h"
#include "reference/Referencia.h"
#include "util/geometry.h"

namespace puzzle_test {
namespace {

struct Partida {
  int forma;
  int celda;  // the cell's width in pixels
  int filas, columnas;
  double escala;
  int bits;  // the picture's
  int profundidad;
  std::uint32_t semilla;
  bool relieve = false;  // the bevel and the shadows
};

std::ostream& operator<<(std::ostream& os, const Partida& p) {
  return os << "shape " << p.forma << ", cell " << p.celda << ", " << p.filas << " x " << p.columnas << ", scale "
            << p.escala << ", " << p.bits << "-bit picture, " << p.profundidad << "-bit screen, seed " << p.semilla
            << (p.relieve ? ", relief" : "");
}

class DiferencialTest : public PuzzleTest, public ::testing::WithParamInterface<Partida> {
 protected:
  void SetUp() override {
    Preparar(GetParam().profundidad);
    Relieve = GetParam().relieve;
  }

  std::uint32_t Azar(int n) {
    estado = estado * 1103515245u + 12345u;
    return (estado >> 8) % static_cast<std::uint32_t>(n);
  }

  // The cut of the game's picture: its width gives cells of `celda` pixels at the game's scale.
  void CortarPartida() {
    const Partida& p = GetParam();
    estado = p.semilla;
    const int ancho = static_cast<int>((p.celda * p.columnas + 0.999) / p.escala) + static_cast<int>(Azar(3));
    const int alto = static_cast<int>((std::max(p.celda * p.filas * 0.9, 50.0) + 0.999) / p.escala) +
                     static_cast<int>(Azar(5));
    CargarImagen(ancho, alto, p.bits);
    ASSERT_TRUE(Cortar(p.filas, p.columnas, p.escala, p.forma));
    ASSERT_TRUE(referencia::Cortar(hoja));
  }

  // Pieces shuffled over the seven views, crowded so that they overlap, some selected, some joined.
  void Esparcir() {
    const DWORD n = NumPiezas();
    std::vector<DWORD> orden(n);
    for (DWORD i = 0; i < n; ++i) orden[i] = i;
    for (DWORD k = n; k > 1; --k) std::swap(orden[k - 1], orden[Azar(static_cast<int>(k))]);
    DWORD inicio = 0;
    for (int v = 0; v < NUMVISTAS; ++v) {
      const DWORD resto = n - inicio;
      const DWORD cuenta = v == VISTA_MESA ? resto : std::min<DWORD>(resto, Azar(3) == 0 ? Azar(4) : 0);
      VistaInicio[v] = inicio;
      VistaCuenta[v] = cuenta;
      const POINT tam = TamVista(v);
      for (DWORD k = 0; k < cuenta; ++k) {
        const DWORD i = orden[inicio + k];
        ListaVistas[inicio + k] = i;
        Pieza& pieza = Piezas[i];
        // In relief, many pieces lie beside a joined neighbour, whose side shows no bevel or shadow.
        pieza.Grupo = Azar(GetParam().relieve ? 2 : 6) == 0 ? n : 0;
        pieza.Seleccion = pieza.Grupo == 0 && Azar(3) == 0 ? 0 : 1;
        // A crowd at the view's top-left third, a few hanging over its edges.
        pieza.Pos.x = static_cast<LONG>(Azar(tam.x / 3 + TamTile.x)) - TamTile.x / 2;
        pieza.Pos.y = static_cast<LONG>(Azar(tam.y / 3 + TamTile.y)) - TamTile.y / 2;
      }
      inicio += cuenta;
    }
    ASSERT_TRUE(ListasValidas());
  }

  static std::vector<BYTE> Imagen(int v) {
    const Vista& vista = Vistas[v];
    return std::vector<BYTE>(vista.Imagen.get(),
                             vista.Imagen.get() + static_cast<std::size_t>(vista.Stride) * (vista.AltoMenos1 + 1));
  }

  static int VistaDe(HWND hwnd) {
    for (int v = 0; v < NUMVISTAS; ++v)
      if (Vistas[v].Hwnd == hwnd) return v;
    return -1;
  }

  referencia::Hoja hoja;
  std::uint32_t estado = 0;
};

TEST_P(DiferencialTest, TheSheetHoldsThePiecesTheReferenceCuts) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  int dentro = 0;
  for (DWORD i = 0; i < NumPiezas(); ++i) {
    for (int ty = 0; ty < TamTile.y; ++ty) {
      for (int tx = 0; tx < TamTile.x; ++tx) {
        const BYTE* r = hoja.Pixel(i, tx, ty);
        ASSERT_EQ(DentroHoja(i, tx, ty), r[3] != 0) << "piece " << i << " at " << tx << "," << ty;
        if (r[3] == 0) continue;
        ++dentro;
        ASSERT_EQ(std::memcmp(PixelHoja(i, tx, ty), r, 3), 0) << "piece " << i << " at " << tx << "," << ty;
      }
    }
  }
  EXPECT_GT(dentro, 0);
}

TEST_P(DiferencialTest, EveryViewIsComposedAsTheReferenceComposesIt) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  ASSERT_NO_FATAL_FAILURE(Esparcir());
  for (int v = 0; v < NUMVISTAS; ++v) {
    const POINT tam = TamVista(v);
    const std::vector<BYTE> esperada = referencia::PintarVista(hoja, v, 0, 0, tam.x, tam.y, false);
    PintarVistaCompleta(v, false);
    ASSERT_EQ(Imagen(v), esperada) << "view " << v;
  }
  // Parts of the table, tile-sized or split into parts, with and without the topmost piece, some
  // reaching past the view's edges.
  const POINT tam = TamVista(VISTA_MESA);
  for (int k = 0; k < 12; ++k) {
    const int x = static_cast<int>(Azar(tam.x)) - 20, y = static_cast<int>(Azar(tam.y)) - 20;
    const int w = k % 2 == 0 ? TamTile.x : static_cast<int>(Azar(tam.x)) + 1;
    const int h = k % 2 == 0 ? TamTile.y : static_cast<int>(Azar(tam.y)) + 1;
    const bool sin_tope = k % 3 == 0;
    const std::vector<BYTE> esperada = referencia::PintarVista(hoja, VISTA_MESA, x, y, w, h, sin_tope);
    PintarVista(VISTA_MESA, x, y, w, h, false, sin_tope);
    ASSERT_EQ(Imagen(VISTA_MESA), esperada) << "part " << x << "," << y << " " << w << "x" << h;
  }
}

// The composition works in bands of rows and in 64-column words: parts one pixel thin, parts just
// under, at and over those sizes, at places that do not fall on a band's or a word's start.
TEST_P(DiferencialTest, PartsOfEveryBandAndWordSizeAreComposedAsTheReferenceComposesThem) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  ASSERT_NO_FATAL_FAILURE(Esparcir());
  const POINT tam = TamVista(VISTA_MESA);
  const int lados[] = {1, 2, 31, 32, 33, 63, 64, 65, 129};
  for (const int w : lados) {
    for (const int h : lados) {
      const int x = static_cast<int>(Azar(tam.x / 2)), y = static_cast<int>(Azar(tam.y / 2));
      const bool sin_tope = (w + h) % 2 == 0;
      const std::vector<BYTE> esperada = referencia::PintarVista(hoja, VISTA_MESA, x, y, w, h, sin_tope);
      PintarVista(VISTA_MESA, x, y, w, h, false, sin_tope);
      ASSERT_EQ(Imagen(VISTA_MESA), esperada) << "part " << x << "," << y << " " << w << "x" << h;
    }
  }
}

TEST_P(DiferencialTest, TheDraggedPieceIsDrawnAsTheReferenceDrawsIt) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  ASSERT_NO_FATAL_FAILURE(Esparcir());
  PintarVistaCompleta(VISTA_MESA, false);
  const POINT tam = TamVista(VISTA_MESA);
  const std::size_t bytes = static_cast<std::size_t>(CompuestoStride) * (CompuestoAltoMenos1 + 1);
  for (int k = 0; k < 8; ++k) {
    const DWORD i = Azar(static_cast<int>(NumPiezas()));
    Piezas[i].Seleccion = k % 2 == 0 ? 0 : 1;
    const POINT lugar{static_cast<LONG>(Azar(TamTile.x + 1)), static_cast<LONG>(Azar(TamTile.y + 1))};
    // Over the table, the shadow now and then reaching past its edges.
    const POINT pos{static_cast<LONG>(Azar(tam.x + TamTile.x)) - TamTile.x / 2,
                    static_cast<LONG>(Azar(tam.y + TamTile.y)) - TamTile.y / 2};
    for (std::size_t b = 0; b < bytes; ++b) CompuestoBits[b] = static_cast<BYTE>(b * 7 + k);
    std::vector<BYTE> esperado(CompuestoBits, CompuestoBits + bytes);
    referencia::DibujarPieza(hoja, Formato, i, VISTA_MESA, pos, lugar, esperado.data(), CompuestoStride,
                             CompuestoAltoMenos1);
    DibujarPieza(i, VISTA_MESA, pos, lugar);
    ASSERT_EQ(std::vector<BYTE>(CompuestoBits, CompuestoBits + bytes), esperado) << "piece " << i;
  }
}

TEST_P(DiferencialTest, EveryMoveOfADragDrawsThePieceAsTheReferenceDrawsIt) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  ASSERT_NO_FATAL_FAILURE(Esparcir());
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  const std::size_t bytes = static_cast<std::size_t>(CompuestoStride) * (CompuestoAltoMenos1 + 1);
  // Three drags of table pieces, each pressed on an inside pixel and moved near and far; only the
  // piece's own pixels and its shadow's of the composite may differ from what it held before the
  // piece was drawn.
  for (int k = 0; k < 3 && VistaCuenta[VISTA_MESA] > 0; ++k) {
    const DWORD pulsada = PiezaDeVista(VISTA_MESA, Azar(static_cast<int>(VistaCuenta[VISTA_MESA])));
    const POINT d = PixelDentro(pulsada);
    POINT p{Piezas[pulsada].Pos.x + d.x, Piezas[pulsada].Pos.y + d.y};
    PulsarVista(VISTA_MESA, HwndPuzzle, p);
    ASSERT_EQ(Arrastre.Modo, ARRASTRE_PIEZA);
    const DWORD i = PiezaDeVista(VISTA_MESA, 0);
    for (int m = 0; m < 4; ++m) {
      p.x += static_cast<LONG>(Azar(2 * TamTile.x + 1)) - TamTile.x;
      p.y += static_cast<LONG>(Azar(2 * TamTile.y + 1)) - TamTile.y;
      const POINT viejo = Arrastre.PosDibujada;
      const HWND destino = Arrastre.Destino;
      MoverVista(VISTA_MESA, HwndPuzzle, p);
      const POINT pos = Arrastre.PosDibujada;
      const RECTDATA u = VecSolaparCuadros(viejo, TamTile, pos, TamTile, VEC_AREA_OR);
      const POINT lugar = Arrastre.Destino == destino && u.resultado ? pos - u.pos : POINT{0, 0};
      std::vector<BYTE> esperado(CompuestoBits, CompuestoBits + bytes);
      referencia::DibujarPieza(hoja, Formato, i, VistaDe(Arrastre.Destino), pos, lugar, esperado.data(),
                               CompuestoStride, CompuestoAltoMenos1);
      ASSERT_EQ(std::vector<BYTE>(CompuestoBits, CompuestoBits + bytes), esperado)
          << "piece " << i << ", drag " << k << ", move " << m;
    }
    SoltarVista(VISTA_MESA, HwndPuzzle, p);
    ReleaseCapture();
    hb->run_until_idle();
  }
}

TEST_P(DiferencialTest, ABandReleaseLeavesTheTableAsAWholeRecomposeWould) {
  ASSERT_NO_FATAL_FAILURE(CortarPartida());
  ASSERT_NO_FATAL_FAILURE(Esparcir());
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  const POINT tam = TamVista(VISTA_MESA);
  for (int k = 0; k < 3; ++k) {
    // A press where no piece is, dragged over part of the crowd (or, the last time, nowhere).
    POINT a{0, 0};
    DWORD tocada = 0;
    do {
      a = POINT{static_cast<LONG>(Azar(tam.x / 2)), static_cast<LONG>(Azar(tam.y / 2))};
    } while (PiezaEnPunto(VISTA_MESA, a, &tocada));
    const POINT b = k == 2 ? a : POINT{a.x + static_cast<LONG>(Azar(tam.x / 2)), a.y + static_cast<LONG>(Azar(tam.y / 2))};
    PulsarVista(VISTA_MESA, HwndPuzzle, a);
    MoverVista(VISTA_MESA, HwndPuzzle, b);
    SoltarVista(VISTA_MESA, HwndPuzzle, b);
    ReleaseCapture();
    hb->run_until_idle();
    ASSERT_EQ(Imagen(VISTA_MESA), referencia::PintarVista(hoja, VISTA_MESA, 0, 0, tam.x, tam.y, false)) << "band " << k;
    POINT origen{0, 0};
    ClientToScreen(HwndPuzzle, &origen);
    for (int y = 0; y < tam.y; ++y)
      for (int x = 0; x < tam.x; ++x)
        ASSERT_EQ(Pantalla(origen.x + x, origen.y + y), Reducir(PixelVista(VISTA_MESA, x, y)))
            << "band " << k << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Partidas, DiferencialTest,
                         ::testing::Values(Partida{0, 45, 6, 8, 1.0, 24, 32, 1}, Partida{1, 45, 5, 7, 1.9, 8, 16, 2},
                                           Partida{2, 60, 4, 5, 0.8, 24, 16, 3}, Partida{0, 77, 3, 4, 1.37, 8, 32, 4},
                                           Partida{1, 100, 3, 3, 1.0, 24, 32, 5}, Partida{2, 123, 2, 3, 2.5, 24, 16, 6},
                                           Partida{0, 150, 2, 2, 1.0, 8, 16, 7}, Partida{1, 150, 1, 3, 1.2, 24, 32, 8},
                                           Partida{2, 45, 1, 1, 1.0, 8, 32, 9},
                                           Partida{0, 45, 6, 8, 1.0, 24, 32, 11, true},
                                           Partida{1, 60, 4, 5, 0.8, 8, 16, 12, true},
                                           Partida{2, 77, 3, 4, 1.37, 24, 32, 13, true},
                                           Partida{0, 100, 3, 3, 1.0, 24, 16, 14, true},
                                           Partida{1, 123, 2, 3, 2.5, 8, 32, 15, true},
                                           Partida{2, 150, 2, 2, 1.0, 24, 16, 16, true},
                                           Partida{0, 45, 1, 1, 1.0, 24, 32, 17, true}));

}  // namespace
}  // namespace puzzle_test
