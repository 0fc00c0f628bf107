// The views' pictures: texture, pieces in stacking order, the dotted inversion of a selection, the
// split into parts, resizing, the texture checks and painting to the screen.

#include <cstring>

#include "PuzzleFixture.h"
#include "win32/kernel.h"

namespace puzzle_test {
namespace {

class VistasTest : public PuzzleTest {
 protected:
  std::uint32_t Textura(int x, int y) const {
    // Each coordinate wraps at 100 before the sum, so the pattern restarts at every tile edge:
    // (100, 0) has index 0, not 100 mod 7 = 2. For (250, 371) it is (50 + 71) mod 7 = 2.
    const RGBQUAD c = ImagePalette(textura)[(x % 100 + y % 100) % 7];
    return (static_cast<std::uint32_t>(c.rgbRed) << 16) | (c.rgbGreen << 8) | c.rgbBlue;
  }
  static std::uint32_t Hoja(DWORD i, int x, int y) {
    const BYTE* p = PixelHoja(i, x, y);
    return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
  }
};

TEST_F(VistasTest, AnEmptyViewShowsTheTextureFromItsOwnCorner) {
  EXPECT_EQ(TamVista(VISTA_MESA).x, 723);
  EXPECT_EQ(TamVista(VISTA_MESA).y, 472);
  // The points include both sides of the seam at x = 100 and the view's last pixel.
  for (const POINT p : {POINT{0, 0}, POINT{99, 1}, POINT{100, 0}, POINT{250, 371}, POINT{722, 471}})
    EXPECT_EQ(PixelVista(VISTA_MESA, p.x, p.y), Textura(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(PixelVista(3, 123, 45), Textura(123, 45));
  // And that is what the screen shows, at the table's place.
  EXPECT_EQ(Pantalla(49 + 250, 78 + 371), Reducir(Textura(250, 371)));
}

TEST_F(VistasTest, TopmostPieceWinsAndSelectedPiecesAreInvertedInDots) {
  CortarCeldas(3, 3, 60);
  Separar();
  Colocar(0, 100, 100);
  Colocar(4, 110, 105);  // over piece 0, and higher in the list
  Apilar(4, 0);
  Piezas[4].Seleccion = 0;
  PintarVistaCompleta(VISTA_MESA, false);
  const POINT d = PixelDentro(4);
  const int X = 110 + d.x, Y = 105 + d.y;
  // The dots are counted from the tile's corner, not from the view's, so the pattern travels with
  // the piece.
  const bool invertido = d.y % 2 == 0 && d.x % 3 == 0;
  const std::uint32_t c = Hoja(4, d.x, d.y);
  EXPECT_EQ(PixelVista(VISTA_MESA, X, Y), invertido ? (~c & 0xFFFFFF) : c);
  // Its even rows, every third column, are inverted; the rest as cut.
  for (int tx = 20; tx < 26; ++tx) {
    if (!DentroHoja(4, tx, 30)) continue;
    const std::uint32_t h = Hoja(4, tx, 30);
    // View row 135 is tile row 30 and even, so it carries dots; row 136 below is tile row 31 and
    // must match the cut piece unchanged.
    EXPECT_EQ(PixelVista(VISTA_MESA, 110 + tx, 135), tx % 3 == 0 ? (~h & 0xFFFFFF) : h) << tx;
    EXPECT_EQ(PixelVista(VISTA_MESA, 110 + tx, 136), Hoja(4, tx, 31)) << tx;
  }
  // A transparent tile corner shows what lies below: piece 0 there.
  ASSERT_FALSE(DentroHoja(4, 0, 0));
  const POINT d0 = PixelDentro(0);
  // Puts an inside pixel of piece 0 exactly under the corner of piece 4, at (110, 105).
  Colocar(0, 110 - d0.x, 105 - d0.y);
  PintarVistaCompleta(VISTA_MESA, false);
  EXPECT_EQ(PixelVista(VISTA_MESA, 110, 105), Hoja(0, d0.x, d0.y));
}

TEST_F(VistasTest, TheSplitIntoPartsEqualsOneComposition) {
  CortarCeldas(4, 5, 70);
  Separar();
  // Steps of 73 x 69 for cells of 70 x 70 leave small gaps sideways and overlaps downwards, so a
  // wrong stacking order or a lost row at a split would show.
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 120 + static_cast<int>(i % 5) * 73, 60 + static_cast<int>(i / 5) * 69);
  // Adds a selected piece, so the dotted pattern is compared across the parts too.
  Piezas[7].Seleccion = 0;
  ASSERT_LT(TamTile.y, 300);  // so the area is split
  const Vista& v = Vistas[VISTA_MESA];
  std::memset(v.Imagen.get(), 0, static_cast<std::size_t>(v.Stride) * 472);
  PintarVista(VISTA_MESA, 150, 80, 400, 300, false, false);
  std::vector<std::uint32_t> partes;
  for (int y = 80; y < 380; ++y)
    for (int x = 150; x < 550; ++x) partes.push_back(PixelVista(VISTA_MESA, x, y));
  // Cleared again so that pixels of the first painting cannot stand in for ones the second fails
  // to write.
  std::memset(v.Imagen.get(), 0, static_cast<std::size_t>(v.Stride) * 472);
  PintarRectangulo(VISTA_MESA, 150, 80, 400, 300, false);
  std::vector<std::uint32_t> una;
  for (int y = 80; y < 380; ++y)
    for (int x = 150; x < 550; ++x) una.push_back(PixelVista(VISTA_MESA, x, y));
  EXPECT_TRUE(partes == una);
  // Something of the pieces is in it.
  EXPECT_NE(PixelVista(VISTA_MESA, 120 + 73 + TamTile.x / 2, 60 + 69 + TamTile.y / 2),
            Textura(120 + 73 + TamTile.x / 2, 60 + 69 + TamTile.y / 2));
}

TEST_F(VistasTest, SkipTopLeavesTheDraggedPieceOut) {
  CortarCeldas(2, 2, 80);
  Separar();
  Colocar(2, 300, 200);
  Apilar(2, 0);
  // The last argument leaves out the first entry of the list, which is why piece 2 was moved to
  // the top. Texture must appear where it lies.
  PintarVista(VISTA_MESA, Piezas[2].Pos, TamTile, false, true);
  const POINT d = PixelDentro(2);
  EXPECT_EQ(PixelVista(VISTA_MESA, 300 + d.x, 200 + d.y), Textura(300 + d.x, 200 + d.y));
}

TEST_F(VistasTest, ResizingKeepsTheTopRowsAndIgnoresTinySizes) {
  HWND vista = Vistas[1].Hwnd;
  const std::uint32_t antes = PixelVista(1, 10, 10);
  // A width of 1 rejects the whole change, so the acceptable height of 500 is not taken over
  // either.
  SetWindowPos(vista, nullptr, 0, 0, 1, 500, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(TamVista(1).x, 300);
  EXPECT_EQ(TamVista(1).y, 270);
  // Mark a pixel, grow: it stays at the same top-down place; the new part is composed.
  BYTE* p = Vistas[1].Imagen.get() + (Vistas[1].AltoMenos1 - 10) * Vistas[1].Stride + 30;
  // Bytes in blue, green, red order, read back as 0x030201.
  p[0] = 1;
  p[1] = 2;
  p[2] = 3;
  // Growing from 270 to 290 rows moves y = 10 from stored row 259 to 279, so the old contents must
  // be shifted and not merely copied to the same offset.
  SetWindowPos(vista, nullptr, 0, 0, 350, 290, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(TamVista(1).x, 350);
  EXPECT_EQ(PixelVista(1, 10, 10), 0x030201u);
  // x = 340 lies beyond the old width of 300, and y = 285 below beyond the old height of 270, so
  // both show newly composed texture.
  EXPECT_EQ(PixelVista(1, 340, 5), Textura(340, 5));
  EXPECT_EQ(PixelVista(1, 5, 285), Textura(5, 285));
  EXPECT_NE(antes, 0x030201u);
}

TEST_F(VistasTest, TextureChecksReportAndKeepTheInstalledTexture) {
  struct Caso {
    int ancho, alto, bits;
    const char* mensaje;
  };
  // Each case breaks a single requirement, so its message can come only from that check.
  const Caso casos[] = {{100, 100, 16, "solo se soportan mosaicos de paleta indexada"},
                        {100, 99, 8, "el alto del mosaico difiere del declarado en MOSAICO_TAMY"},
                        {99, 100, 8, "el ancho del mosaico difiere del declarado en MOSAICO_TAMX"}};
  for (const Caso& c : casos) {
    // Zero-filled and large enough for 100 x 100 pixels of two bytes, the biggest case here.
    HIMAGE mala = static_cast<HIMAGE>(GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + 100 * 100 * 2));
    BITMAPINFOHEADER& h = *ImageHeader(mala);
    h.biSize = sizeof h;
    h.biWidth = c.ancho;
    h.biHeight = c.alto;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(c.bits);
    LimpiarLog();
    MosaicoPuzzle(mala);
    EXPECT_NE(Log().find(c.mensaje), std::string::npos) << c.mensaje;
    // The rejected image was not installed, so it can be freed right after this.
    EXPECT_EQ(TexturaMesa, textura);
    GlobalFree(mala);
  }
  MosaicoPuzzle(nullptr);
  EXPECT_NE(Log().find("handle al image invalido"), std::string::npos);
}

TEST_F(VistasTest, ShowPuzzleBoxRefusesABoxNumberOutOfRange) {
  // Boxes are numbered from 0, which makes NUMBOXS itself the first invalid number.
  EXPECT_EQ(ShowPuzzleBox(marcos[0], NUMBOXS, 0, 0, 10, 10, nullptr), nullptr);
  EXPECT_NE(Log().find("Valor de Id invalido, supera el numero de boxs especificado"), std::string::npos);
}

}  // namespace
}  // namespace puzzle_test
