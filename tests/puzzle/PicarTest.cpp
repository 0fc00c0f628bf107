// The cut: every picture pixel of the grid claimed by exactly one piece with the right colour, the
// game start (scatter, shuffle, records), the checks, MoverBloque and CerrarPuzzle's notices.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "puzzle/preview_window.h"
#include "PuzzleFixture.h"

namespace puzzle_test {
namespace {

// How many pieces claim each picture pixel of a cut at scale 1; colour mismatches are counted apart.
struct Reclamos {
  // Row-major, one entry per picture pixel: pixel (px, py) is entry py * ancho + px.
  std::vector<int> cuenta;
  // Also counts pixels a piece claims beyond the picture's edges, so zero means both right colours
  // and no spill.
  int colores_malos = 0;
};

// Walks the whole tile of each piece, tabs included, and translates every pixel inside the piece's
// outline back to the picture. Neighbouring tiles overlap there, so a pixel claimed by both or by
// neither shows up in the counts.
Reclamos Contar(int ancho, int alto) {
  Reclamos r{std::vector<int>(static_cast<std::size_t>(ancho * alto), 0)};
  for (DWORD i = 0; i < NumPiezas(); ++i) {
    const int fila = static_cast<int>(i) / NumColumnas, columna = static_cast<int>(i) % NumColumnas;
    for (int y = 0; y < TamTile.y; ++y) {
      for (int x = 0; x < TamTile.x; ++x) {
        if (!DentroHoja(i, x, y)) continue;
        const BYTE* p = PixelHoja(i, x, y);
        // The tile begins one tab margin before its cell. With cells of 40 and a margin of 13,
        // tile x 13 of a piece in column 1 is picture x 40, and tile x 0 is picture x 27, inside
        // the left neighbour's cell.
        const int px = columna * TamCelda.x + x - TamPestana.x, py = fila * TamCelda.y + y - TamPestana.y;
        if (px < 0 || py < 0 || px >= ancho || py >= alto) {
          ++r.colores_malos;  // an inside pixel outside the picture
          continue;
        }
        ++r.cuenta[py * ancho + px];
        // Sheet pixels are stored blue, green, red; they are put together as 0xRRGGBB to compare
        // with ColorImagen.
        const std::uint32_t c = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
        r.colores_malos += c != ColorImagen(px, py);
      }
    }
  }
  return r;
}

// Counts the picture pixels that break the rule: exactly one owner where the grid covers, at most
// one elsewhere. The leftover strip right of and below the grid may stay unclaimed, but must not
// be claimed twice.
int Faltas(const Reclamos& r, int ancho, int alto) {
  const int grid_w = TamCelda.x * NumColumnas, grid_h = TamCelda.y * NumFilas;
  int malas = 0;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      // The last column and row keep one pixel beyond their cells.
      const bool cubierto = (x <= grid_w && y < grid_h) || (x < grid_w && y <= grid_h);
      const int n = r.cuenta[y * ancho + x];
      malas += cubierto ? n != 1 : n > 1;
    }
  }
  return malas;
}

class PicarTest : public PuzzleTest {};

TEST_F(PicarTest, EveryCellSizeCoversTheGridOnceWithThePictureColours) {
  for (int celda = MINTAMPIEZA; celda <= MAXTAMPIEZA; ++celda) {
    // Four successive cell sizes go through all four mixes of 3 or 4 rows with 3 or 4 columns.
    const int filas = 3 + celda % 2, columnas = 3 + celda / 2 % 2;
    // The added remainder is smaller than the number of columns or rows, so dividing gives the
    // same cell again. Cell 41 has 4 rows and 3 columns: 125 by 166 pixels, and 125 / 3 and 166 /
    // 4 are both 41.
    const int ancho = celda * columnas + celda % columnas, alto = celda * filas + celda / 4 % filas;
    CargarImagen(ancho, alto);
    ASSERT_TRUE(Cortar(filas, columnas, 1.0, celda % 3)) << celda;
    const Reclamos r = Contar(ancho, alto);
    EXPECT_EQ(Faltas(r, ancho, alto), 0) << "cell " << celda;
    EXPECT_EQ(r.colores_malos, 0) << "cell " << celda;
    // A new cut is refused while a puzzle exists, so each size must close its own before the next.
    CerrarPuzzle(false);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(PicarTest, NeighboursReadTheirCommonEdgeFromTheSameDiePixels) {
  // Tile position x of a piece and x - cell of its right (or lower) neighbour are the same picture
  // pixel; the neighbour's die cell lies 200 die pixels further on.
  bool flotante_falla = false;
  for (int celda = MINTAMPIEZA; celda <= 350; ++celda) {
    const int pestana = celda * TAMPESTANA / TAMCUERPO, tile = celda + 2 * pestana;
    std::vector<int> mapa(static_cast<std::size_t>(tile));
    MapaTroquel(celda, pestana, tile, mapa.data());
    EXPECT_EQ(mapa[pestana], TAMPESTANA) << celda;
    for (int x = celda; x < tile; ++x) {
      // Positions held at either end of the die are left out: once a value is clamped, the fixed
      // distance between the two cells no longer holds.
      if (mapa[x] < 331 && mapa[x - celda] > 0) {
        EXPECT_EQ(mapa[x], mapa[x - celda] + TAMCUERPO) << celda << " " << x;
      }
      // The cast truncates, so a product that should be whole is sensitive to rounding: for cell
      // 88, 11 * 200 / 88 is exactly 25, and a tiny error in 200.0 / celda can give 24 instead.
      const auto f = [&](int i) { return std::clamp(static_cast<int>((i - pestana) * (200.0 / celda) + 66.0), 0, 331); };
      if (f(x) < 331 && f(x - celda) > 0) flotante_falla |= f(x) != f(x - celda) + TAMCUERPO;
    }
  }
  // The floating-point form of the same maps does not have this property (cell 88, 156, ...).
  EXPECT_TRUE(flotante_falla);
}

TEST_F(PicarTest, ScaleRepeatsPixelsAndEightBitPicturesUseTheirColourTable) {
  CargarImagen(100, 80);
  // The scaled picture is 150 by 120, which makes cells of 75 by 60.
  ASSERT_TRUE(Cortar(2, 2, 1.5));
  // Piece 3's cell starts at (75, 60) of the scaled picture: picture pixel (50, 40).
  ASSERT_TRUE(DentroHoja(3, TamPestana.x, TamPestana.y));
  const BYTE* p = PixelHoja(3, TamPestana.x, TamPestana.y);
  EXPECT_EQ((static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0], ColorImagen(50, 40));
  const BYTE* q = PixelHoja(3, TamPestana.x + 1, TamPestana.y + 1);  // scaled (76, 61) -> (50, 40)
  EXPECT_EQ((static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0], ColorImagen(50, 40));
  CerrarPuzzle(false);

  CargarImagen(90, 90, 8);
  ASSERT_TRUE(Cortar(2, 2));
  const BYTE* r = PixelHoja(0, TamPestana.x + 5, TamPestana.y + 4);
  // The index at picture pixel (5, 4) is 35 + 12 = 47, so the expected blue, green and red are 47,
  // 208 and 23.
  const int indice = (5 * 7 + 4 * 3) & 0xFF;
  EXPECT_EQ(r[0], indice);  // blue, green, red of entry (i, 255 - i, i / 2) as written
  EXPECT_EQ(r[1], 255 - indice);
  EXPECT_EQ(r[2], indice / 2);
}

TEST_F(PicarTest, NewGameScattersEveryPieceOverTheLowerTableInAShuffledOrder) {
  CargarImagen(400, 300);
  ResueltoJugando = true;  // the puzzle before was finished by its player
  ASSERT_TRUE(Cortar(6, 8));
  const DWORD n = NumPiezas();
  EXPECT_EQ(TamMesa.x, 723);
  EXPECT_EQ(TamMesa.y, 472);
  EXPECT_EQ(VistaCuenta[VISTA_MESA], n);
  EXPECT_EQ(VistaInicio[VISTA_MESA], 0u);
  for (int b = 0; b < NUMBOXS; ++b) EXPECT_EQ(VistaCuenta[b], 0u);
  std::set<DWORD> vistos;
  bool barajado = false;
  for (DWORD k = 0; k < n; ++k) {
    const DWORD i = ListaVistas[k];
    vistos.insert(i);
    barajado |= i != k;
    const Pieza& p = Piezas[i];
    EXPECT_EQ(p.Grupo, 0u);
    EXPECT_EQ(p.Seleccion, 1);
    EXPECT_GE(p.Pos.x, 0);
    EXPECT_LT(p.Pos.x, TamMesa.x - TamTile.x);
    EXPECT_GE(p.Pos.y, (TamMesa.y - TamTile.y) / 2);
    EXPECT_LT(p.Pos.y, TamMesa.y - TamTile.y);
  }
  EXPECT_EQ(vistos.size(), n);
  EXPECT_EQ(*vistos.rbegin(), n - 1);
  EXPECT_TRUE(barajado);
  EXPECT_TRUE(RelojPendiente);
  EXPECT_FALSE(Terminado);
  EXPECT_FALSE(ResueltoJugando);
  EXPECT_FALSE(Modificado);
  EXPECT_EQ(Llamadas().ultimo_conteo[3], 0u);
  // The floating preview took the new picture: its window fits the picture's preview size.
  const POINT original = ilActual.GetSize();
  const POINT tam = TamPreview(POINT{original.x, original.y < 0 ? -original.y : original.y});
  RECT r{};
  ASSERT_TRUE(GetWindowRect(HwndPrevLupa, &r));
  EXPECT_EQ(r.right - r.left, tam.x + 8);
  EXPECT_EQ(r.bottom - r.top, tam.y + 39);
}

TEST_F(PicarTest, RefusalsReportAndLeaveNoPuzzle) {
  // The height stays at 100 and the grid at 2 by 2, so the width alone decides: 44 is refused, 45
  // accepted.
  CargarImagen(44, 100);
  EXPECT_FALSE(Cortar(2, 2));
  EXPECT_FALSE(PuzzleExiste());
  CargarImagen(45, 100);
  EXPECT_TRUE(Cortar(2, 2));
  const int filas = NumFilas;
  // A second cut must fail without touching the game in progress, hence the check on its row
  // count.
  EXPECT_FALSE(PicarPuzzle(2, 2, 5000, true));
  EXPECT_NE(Log().find("se debe cerrar primero el puzzle anterior"), std::string::npos);
  EXPECT_TRUE(PuzzleExiste());
  EXPECT_EQ(NumFilas, filas);
  CerrarPuzzle(false);

  struct Caso {
    int filas_troquel, columnas_troquel;
    DWORD id;
    const char* mensaje;
  };
  const Caso casos[] = {{0, 2, 5000, "valor muy bajo"},
                        {2, 0, 5000, "valor muy bajo"},
                        {1, 2, 5000, "este troquel tiene dimensiones invalidas"},
                        {2, 2, 4999, "este troquel tiene dimensiones invalidas"}};
  for (const Caso& c : casos) {
    CargarImagen(120, 120);
    // Messages repeat between cases, so an old entry in the log could satisfy the search below.
    LimpiarLog();
    // PicarPuzzle is called directly here, so the grid the die is compared with has to be set by
    // hand.
    NumFilas = NumColumnas = 2;
    EXPECT_FALSE(PicarPuzzle(c.filas_troquel, c.columnas_troquel, c.id, true));
    EXPECT_NE(Log().find(c.mensaje), std::string::npos) << c.mensaje;
    EXPECT_FALSE(PuzzleExiste());
  }
}

TEST_F(PicarTest, DisplayFormatProbe) {
  CargarImagen(100, 100);
  ASSERT_TRUE(Cortar(2, 2));
  EXPECT_EQ(Formato.Bits, 32);
  // Cells of 50 with tabs of trunc(50 x 0.33) = 16: tiles of 82, a composite of 164 x 164 pixels
  // of 4 bytes.
  EXPECT_EQ(CompuestoStride, 656);
  EXPECT_EQ(CompuestoAltoMenos1, 163);
}

TEST_F(PicarTest, MoverBloqueBothDirections) {
  CargarImagen(150, 120);
  ASSERT_TRUE(Cortar(2, 4));
  for (DWORD k = 0; k < 8; ++k) ListaVistas[k] = k;
  MoverBloque(5, 1, 0);
  EXPECT_EQ(std::vector<DWORD>(ListaVistas.get(), ListaVistas.get() + 8), (std::vector<DWORD>{5, 0, 1, 2, 3, 4, 6, 7}));
  for (DWORD k = 0; k < 8; ++k) ListaVistas[k] = k;
  // The last argument is where the block starts in the finished list: entries 0 and 1 end up at
  // positions 3 and 4, and the three they pass move to the front.
  MoverBloque(0, 2, 3);
  EXPECT_EQ(std::vector<DWORD>(ListaVistas.get(), ListaVistas.get() + 8), (std::vector<DWORD>{2, 3, 4, 0, 1, 5, 6, 7}));
  // Two entries from position 7 would reach past the eighth and last one.
  MoverBloque(7, 2, 0);
  EXPECT_NE(Log().find("sale del rango"), std::string::npos);
  EXPECT_EQ(ListaVistas[0], 2u);  // refused, nothing moved
}

TEST_F(PicarTest, CerrarPuzzleNotifiesOnlyTheViewsThatHeldPieces) {
  CargarImagen(150, 120);
  ASSERT_TRUE(Cortar(2, 4));
  // The eight pieces are shared out as two in box 2, one in box 5 and five on the table, with the
  // starts set to match: box 5 from 2, view 6 from 3.
  VistaCuenta[2] = 2;
  VistaCuenta[5] = 1;
  VistaInicio[3] = VistaInicio[4] = VistaInicio[5] = 2;
  VistaInicio[6] = 3;
  VistaCuenta[VISTA_MESA] = 5;
  CerrarPuzzle(true);
  ASSERT_EQ(avisos().size(), 3u);
  // Notices come in view order, and the table's goes to the main window instead of a box frame.
  const HWND esperados[] = {marcos[2], marcos[5], principal};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(avisos()[k].marco, esperados[k]);
    EXPECT_EQ(avisos()[k].codigo, PZ_VACIO);
  }
  EXPECT_EQ(avisos()[2].vista, HwndPuzzle);
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_FALSE(RelojPendiente);
  for (int v = 0; v < NUMVISTAS; ++v) EXPECT_EQ(VistaCuenta[v], 0u);
}

class Picar16Test : public PuzzleTest {
 protected:
  // Replaces the base set-up, so the display is prepared once, with 16 bits per pixel.
  void SetUp() override { Preparar(16); }
};

TEST_F(Picar16Test, SixteenBitDisplayProbeAndCut) {
  CargarImagen(160, 130);
  ASSERT_TRUE(Cortar(3, 3, 1.0, 1));
  EXPECT_EQ(Formato.Bits, 16);
  EXPECT_EQ(Formato.Desplazamiento[0], 11);
  EXPECT_EQ(Formato.Desplazamiento[1], 5);
  EXPECT_EQ(Formato.Desplazamiento[2], 0);
  EXPECT_EQ(Formato.Divisor[0], 8);
  EXPECT_EQ(Formato.Divisor[1], 4);
  EXPECT_EQ(Formato.Divisor[2], 8);
  // Cells of trunc(160 / 3) = 53 by trunc(130 / 3) = 43 with tabs of trunc(53 x 0.33) = 17 and
  // trunc(43 x 0.33) = 14 each side: tiles of 87 x 71, a composite of 174 x 142 pixels of 2 bytes.
  EXPECT_EQ(TamTile.x, 87);
  EXPECT_EQ(TamTile.y, 71);
  EXPECT_EQ(CompuestoStride, 348);
  EXPECT_EQ(CompuestoAltoMenos1, 141);
  EXPECT_EQ(Faltas(Contar(160, 130), 160, 130), 0);
}

}  // namespace
}  // namespace puzzle_test

namespace puzzle_test {
namespace {

class ListasTest : public PuzzleTest {};

TEST_F(ListasTest, ListasValidasAcceptsAGameAndRejectsBrokenLists) {
  EXPECT_FALSE(ListasValidas());  // no puzzle
  CargarImagen(150, 120);
  ASSERT_TRUE(Cortar(2, 4));
  EXPECT_TRUE(ListasValidas());
  // Takes the verdict while the lists are broken and repairs them before returning, so each case
  // starts from a valid game and tests one fault alone.
  const auto roto = [](const std::function<void()>& romper, const std::function<void()>& reparar) {
    romper();
    const bool valido = ListasValidas();
    reparar();
    return !valido;
  };
  EXPECT_TRUE(roto([] { VistaCuenta[2] = 1; }, [] { VistaCuenta[2] = 0; }));        // 9 entries in all
  EXPECT_TRUE(roto([] { VistaInicio[3] = 1; }, [] { VistaInicio[3] = 0; }));        // a gap
  EXPECT_TRUE(roto([] { ListaVistas[0] = ListaVistas[1]; },
                   [] { for (DWORD k = 0; k < 8; ++k) ListaVistas[k] = k; }));  // a piece twice
  // Valid entries are 0 to 7. Putting back 5 is right only because the repair before this left the
  // list in plain order, so these two cases must keep their sequence.
  EXPECT_TRUE(roto([] { ListaVistas[5] = 8; }, [] { ListaVistas[5] = 5; }));        // no such piece
  EXPECT_TRUE(roto([] { Piezas[3].Grupo = 9; }, [] { Piezas[3].Grupo = 0; }));      // group beyond N
  EXPECT_TRUE(ListasValidas());
}

}  // namespace
}  // namespace puzzle_test
