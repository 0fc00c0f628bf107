// The saved-puzzle file: its bytes, a restore of everything it holds, the files it refuses without
// touching the game in progress, a save that cannot finish, and the table picture it carries.

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "PuzzleFixture.h"
#include "puzzle/guardar.h"
#include "puzzle/puzzle_file.h"
#include "puzzle/reloj.h"
#include "win32/kernel.h"

namespace puzzle_test {
namespace {

// The path as the puzzle code takes it; Posix() names the same file for the host's own file
// functions.
constexpr const char* RUTA = "C:\\VELMORA\\partida.vpf";

std::vector<BYTE> Leer(const std::string& posix) {
  std::ifstream in(posix, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void Escribir(const std::string& posix, const std::vector<BYTE>& bytes) {
  std::ofstream(posix, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
DWORD U32(const std::vector<BYTE>& b, std::size_t at) {
  DWORD v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void Poner32(std::vector<BYTE>& b, std::size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }
void PonerRuta(std::vector<BYTE>& b, const char* ruta) {
  std::memset(b.data() + 40, 0, MAX_PATH);
  std::memcpy(b.data() + 40, ruta, std::strlen(ruta));
}

// Everything a saved file restores, to compare a game before and after.
struct Estado {
  std::vector<DWORD> lista;
  std::vector<DWORD> cuentas;
  // Indexed by piece number, while `lista` keeps the stacking order within the views; a restore
  // has to get both right.
  std::vector<std::tuple<DWORD, int, LONG, LONG>> piezas;
  int filas, columnas, hints;
  double escala;
  DWORD segundos;
  bool terminado;
  bool operator==(const Estado&) const = default;
};
// Without a game every field stays zero, so two snapshots taken with no puzzle compare equal.
Estado Tomar() {
  Estado e{};
  if (!PuzzleExiste()) return e;
  const DWORD n = NumPiezas();
  e.lista.assign(ListaVistas.get(), ListaVistas.get() + n);
  e.cuentas.assign(VistaCuenta, VistaCuenta + NUMVISTAS);
  for (DWORD i = 0; i < n; ++i) e.piezas.emplace_back(Piezas[i].Grupo, Piezas[i].Seleccion, Piezas[i].Pos.x, Piezas[i].Pos.y);
  e.filas = NumFilas;
  e.columnas = NumColumnas;
  e.hints = HintsUsados;
  e.escala = Escala;
  e.segundos = SegundosJuego;
  e.terminado = Terminado;
  return e;
}

class GuardarTest : public PuzzleTest {
 protected:
  std::string Posix(const char* nombre = "partida.vpf") const { return Programa() + "/" + nombre; }

  // A 3 x 4 game with pieces 3 and 7 in box 1 (7 on top), piece 0 in box 4, a group on the table,
  // one piece selected, one hint used and 2 min 5 s on the clock.
  void Preparar34() {
    ASSERT_TRUE(CortarCeldas(3, 4, 60));
    const DWORD lista[12] = {7, 3, 0, 11, 1, 2, 4, 5, 6, 8, 9, 10};
    std::copy(std::begin(lista), std::end(lista), ListaVistas.get());
    // The counts cut the list into views, table last: box 1 takes entries 0 and 1, box 4 entry 2
    // and the table entries 3 to 11. The starts therefore come out as 0, 0, 2, 2, 2, 3, 3.
    const DWORD cuentas[NUMVISTAS] = {0, 2, 0, 0, 1, 0, 9};
    DWORD inicio = 0;
    for (int v = 0; v < NUMVISTAS; ++v) {
      VistaInicio[v] = inicio;
      VistaCuenta[v] = cuentas[v];
      inicio += cuentas[v];
    }
    // Each piece gets a place of its own, from (5, 200) for piece 0 to (335, 123) for piece 11, so
    // records restored in the wrong order would show.
    for (DWORD i = 0; i < 12; ++i) Piezas[i].Pos = POINT{static_cast<LONG>(5 + 30 * i), static_cast<LONG>(200 - 7 * i)};
    Piezas[5].Grupo = Piezas[6].Grupo = 7;
    Piezas[9].Seleccion = 0;
    HintsUsados = 1;
    SegundosJuego = 125;
    SetWindowText(marcos[1], "Edges of the sky");
    SetWindowText(marcos[4], "A title longer than twenty-three");
    ASSERT_TRUE(ListasValidas());
    // The lists and positions were written directly, which leaves the views' pictures stale. They
    // are recomposed here because the saved preview is compared with the table's picture.
    for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, false);
  }
};

TEST_F(GuardarTest, TheFileIsTheFormulaLongWithTheDistanceAt476) {
  Preparar34();
  Modificado = true;
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  EXPECT_FALSE(Modificado);
  const std::vector<BYTE> b = Leer(Posix());
  // The table is 723 x 472 on 800 x 600: a 103 x 67 picture with rows of 208 bytes.
  EXPECT_EQ(b.size(), 488u + 28 + 20 * 12 + 67 * 208);
  EXPECT_EQ(U32(b, 476), 28u + 20 * 12);
  EXPECT_EQ(U32(b, 480), 103u);
  EXPECT_EQ(U32(b, 484), 67u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "ZRPF10");
  for (int i = 6; i < 28; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(U32(b, 28), 2u);
  EXPECT_EQ(U32(b, 32), 2u);
  EXPECT_EQ(U32(b, 36), 5000u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 40), "C:\\VELMORA\\Image\\imagen.bmp");
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 300 + 24), "Edges of the sky");
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 300 + 4 * 24), "A title longer than twe");
  EXPECT_EQ(U32(b, 444), 3u);
  EXPECT_EQ(U32(b, 448), 4u);
  double escala = 0;
  std::memcpy(&escala, b.data() + 456, 8);
  EXPECT_EQ(escala, 1.0);
  EXPECT_EQ(U32(b, 464), 1u);
  EXPECT_EQ(U32(b, 468), 125u);
  EXPECT_EQ(b[472], 0);
  EXPECT_EQ(b[473], 1);
  // The counts, the lists from box 0 to the table, the records byte for byte.
  EXPECT_EQ(U32(b, 488 + 4), 2u);
  EXPECT_EQ(U32(b, 488 + 16), 1u);
  EXPECT_EQ(U32(b, 488 + 24), 9u);
  EXPECT_EQ(U32(b, 516), 7u);
  EXPECT_EQ(U32(b, 516 + 4), 3u);
  EXPECT_EQ(std::memcmp(b.data() + 516 + 48, Piezas.get(), 16 * 12), 0);
  // A preview pixel is the table pixel under it in 5-5-5.
  const std::size_t preview = 488 + 28 + 20 * 12;
  const double f = 104.0 / 723;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{50, 30}, std::pair{102, 66}}) {
    const int sx = static_cast<int>(x / f), sy = static_cast<int>(y / f);
    const std::uint32_t rgb = PixelVista(VISTA_MESA, sx, 471 - sy);
    const WORD esperado = static_cast<WORD>(((rgb >> 19) & 31) << 10 | ((rgb >> 11) & 31) << 5 | ((rgb >> 3) & 31));
    WORD pixel = 0;
    std::memcpy(&pixel, b.data() + preview + 208 * y + 2 * x, 2);
    EXPECT_EQ(pixel, esperado) << x << "," << y;
  }
}

TEST_F(GuardarTest, PreviewSizesFollowTheTable) {
  struct Caso {
    POINT mesa, preview;
    int stride;
  };
  // Rows are two bytes a pixel rounded up to a multiple of 4: 103 pixels take 206, stored as 208,
  // and 41 take 82, stored as 84. In exact arithmetic 723 x 104 / 723 is 104, yet 103 is expected,
  // so a formula that rounds differently fails here. A table without width has to give an empty
  // preview.
  for (const Caso& c : {Caso{{723, 472}, {103, 67}, 208}, Caso{{947, 640}, {104, 70}, 208},
                        Caso{{200, 600}, {41, 122}, 84}, Caso{{0, 10}, {0, 0}, 0}}) {
    const POINT p = TamPreviewArchivo(c.mesa);
    EXPECT_EQ(p.x, c.preview.x) << c.mesa.x;
    EXPECT_EQ(p.y, c.preview.y) << c.mesa.x;
    EXPECT_EQ(StridePreview(p.x), c.stride) << c.mesa.x;
  }
}

TEST_F(GuardarTest, ARoundTripRestoresBoxesTitlesStackingGroupsAndClock) {
  Preparar34();
  ShowWindow(marcos[1], SW_SHOW);
  const Estado antes = Tomar();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  // Another game in between, with other titles.
  CerrarPuzzle(false);
  ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\imagen.bmp"));
  ASSERT_TRUE(Cortar(2, 2));
  SetWindowText(marcos[1], "x");
  avisos().clear();
  IniciarReloj();
  Pausado = true;
  Modificado = true;
  bool mas = false;
  MotivoRechazo motivo = MotivoRechazo::Danado;
  ASSERT_TRUE(AbrirPuzzle(RUTA, &mas, &motivo));
  EXPECT_EQ(motivo, MotivoRechazo::Ninguno);
  EXPECT_TRUE(mas);
  EXPECT_TRUE(Tomar() == antes);
  EXPECT_TRUE(ListasValidas());
  char titulo[40];
  GetWindowText(marcos[1], titulo, sizeof titulo);
  EXPECT_STREQ(titulo, "Edges of the sky");
  GetWindowText(marcos[4], titulo, sizeof titulo);
  EXPECT_STREQ(titulo, "A title longer than twe");
  for (int b = 0; b < NUMBOXS; ++b) {
    EXPECT_FALSE(IsWindowVisible(marcos[b])) << b;
    bool avisado = false;
    for (const Aviso& a : avisos()) {
      if (a.marco != marcos[b] || a.vista != Vistas[b].Hwnd || (a.codigo != PZ_VACIO && a.codigo != PZ_OCUPADO)) continue;
      avisado = true;
      EXPECT_EQ(a.codigo, (b == 1 || b == 4) ? PZ_OCUPADO : PZ_VACIO) << b;
    }
    EXPECT_TRUE(avisado) << b;
  }
  EXPECT_TRUE(RelojPendiente);
  EXPECT_FALSE(Pausado);
  EXPECT_FALSE(Modificado);
  EXPECT_EQ(TimerReloj, 0u);
  const DWORD conteo[4] = {125, 0, 2, 5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Llamadas().ultimo_conteo[k], conteo[k]) << k;
  // The restored table shows the pieces where they were.
  const DWORD pieza = 11;
  const POINT dentro = PixelDentro(pieza);
  EXPECT_EQ(PixelVista(VISTA_MESA, Piezas[pieza].Pos.x + dentro.x, Piezas[pieza].Pos.y + dentro.y),
            ColorImagen(3 * 60 + dentro.x - TamPestana.x, 2 * 60 + dentro.y - TamPestana.y));
}

TEST_F(GuardarTest, HintsAtTheLimitDisableTheButtonAfterLoading) {
  ASSERT_TRUE(CortarCeldas(3, 4, 60));
  // Exactly at the limit counts as used up. `mas` starts as true below, so the load has to clear
  // it.
  HintsUsados = LimiteHints();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  bool mas = true;
  ASSERT_TRUE(AbrirPuzzle(RUTA, &mas));
  EXPECT_FALSE(mas);
}

TEST_F(GuardarTest, AFinishedGameLoadsWithTheClockStopped) {
  ASSERT_TRUE(CortarCeldas(2, 3, 60));
  IniciarReloj();
  hb->advance(2000);
  Rendirse();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  CerrarPuzzle(false);
  ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\imagen.bmp"));
  ASSERT_TRUE(Cortar(2, 2));
  IniciarReloj();
  ResueltoJugando = true;  // the game in progress was just completed by its player
  bool mas = false;
  ASSERT_TRUE(AbrirPuzzle(RUTA, &mas));
  EXPECT_TRUE(Terminado);
  EXPECT_FALSE(ResueltoJugando) << "a finished game from a file earns no place on the honour roll";
  EXPECT_FALSE(RelojPendiente);
  EXPECT_EQ(TimerReloj, 0u);
  EXPECT_EQ(SegundosJuego, 2u);
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 6u);
}

TEST_F(GuardarTest, AMovedPictureCannotBeLoadedAndTheGameStays) {
  Preparar34();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  const Estado antes = Tomar();
  ilActual.CloseImageFile();
  std::filesystem::rename(Programa() + "/Image/imagen.bmp", Programa() + "/Image/otra.bmp");
  ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\otra.bmp"));
  bool mas = false;
  MotivoRechazo motivo = MotivoRechazo::Ninguno;
  EXPECT_FALSE(AbrirPuzzle(RUTA, &mas, &motivo));
  EXPECT_EQ(motivo, MotivoRechazo::SinImagen);
  EXPECT_TRUE(PuzzleExiste());
  EXPECT_TRUE(Tomar() == antes);
  EXPECT_EQ(ComprobarPuzzle(RUTA), MotivoRechazo::SinImagen);
  EXPECT_EQ(ComprobarPuzzle("C:\\VELMORA\\nada.vpf"), MotivoRechazo::NoSeAbre);
}

// Each check of a load, on a real saved file damaged in one way.
TEST_F(GuardarTest, DamagedFilesAreRefusedAndTheGameStays) {
  Preparar34();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  const std::vector<BYTE> bueno = Leer(Posix());
  const std::size_t cuentas = 488, lista = 516, piezas = 516 + 48;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto escala = [](double v) {
    return [v](std::vector<BYTE>& b) { std::memcpy(b.data() + 456, &v, 8); };
  };
  auto u32 = [](std::size_t at, DWORD v) { return [at, v](std::vector<BYTE>& b) { Poner32(b, at, v); }; };
  struct Caso {
    const char* que;
    std::function<void(std::vector<BYTE>&)> danar;
  };
  const Caso casos[] = {
      {"one byte short", [](std::vector<BYTE>& b) { b.pop_back(); }},
      {"one byte more", [](std::vector<BYTE>& b) { b.push_back(0); }},
      {"only a header", [](std::vector<BYTE>& b) { b.resize(488); }},
      {"shorter than a header", [](std::vector<BYTE>& b) { b.resize(100); }},
      {"ZRPF10 then a letter", [](std::vector<BYTE>& b) { b[6] = 'X'; }},
      {"another magic", [](std::vector<BYTE>& b) { b[0] = 'z'; }},
      {"path flag set", [](std::vector<BYTE>& b) { b[26] = 1; }},
      {"distance at 476 off", u32(476, 28 + 20 * 12 + 4)},
      {"counts add up to more", u32(cuentas + 24, 10)},
      {"counts add up to less", u32(cuentas + 4, 1)},
      {"a count wraps the sum", u32(cuentas, 0xFFFFFFFFu)},
      {"a piece listed twice", u32(lista + 4, 7)},
      {"a piece number too big", u32(lista, 12)},
      {"a group beyond N", u32(piezas + 16 * 3, 13)},
      {"no rows", u32(444, 0)},
      {"negative columns", u32(448, 0xFFFFFFFFu)},
      {"rows and columns beyond the file", [](std::vector<BYTE>& b) { Poner32(b, 444, 65536); Poner32(b, 448, 65536); }},
      {"a scale that is not a number", escala(nan)},
      {"a zero scale", escala(0.0)},
      {"a huge scale", escala(1e9)},
      {"a scale below the smallest piece", escala(0.1)},
      {"an unknown die", u32(36, 4999)},
      {"a die of other rows", u32(28, 3)},
      {"no die columns", u32(32, 0)},
      {"a position far off", u32(piezas + 8, 1 << 20)},
      {"a position far above", u32(piezas + 12, static_cast<DWORD>(-(1 << 16) - 1))},
      {"a position far left", u32(piezas + 8, static_cast<DWORD>(-(1 << 20)))},
      {"finer than the count selector offers",
       [](std::vector<BYTE>& b) {
         // Half the scale: 4 x 3 cells of 30 pixels, where the selector offers at most 2 x 2.
         double e = 0;
         std::memcpy(&e, b.data() + 456, 8);
         e /= 2;
         std::memcpy(b.data() + 456, &e, 8);
       }},
      {"a clock past 99:59:59", u32(468, 99 * 3600 + 59 * 60 + 60)},
      {"a clock at its last value", u32(468, 0xFFFFFFFFu)},
      {"a picture outside the game's folder", [](std::vector<BYTE>& b) { PonerRuta(b, "Z:\\tmp\\Image\\imagen.bmp"); }},
      {"a picture beside the game's folder", [](std::vector<BYTE>& b) { PonerRuta(b, "C:\\VELMORA\\imagen.bmp"); }},
      {"a picture up from the game's folder", [](std::vector<BYTE>& b) { PonerRuta(b, "C:\\VELMORA\\Image\\..\\imagen.bmp"); }},
      {"a picture below the game's folder", [](std::vector<BYTE>& b) { PonerRuta(b, "C:\\VELMORA\\Image\\x\\imagen.bmp"); }},
      {"negative hints", u32(464, 0xFFFFFFFFu)},
      {"a preview too wide", u32(480, 105)},
      {"a preview without rows", u32(484, 0)},
      {"preview flag 2", [](std::vector<BYTE>& b) { b[473] = 2; }},
  };
  const Estado antes = Tomar();
  for (const Caso& c : casos) {
    std::vector<BYTE> b = bueno;
    c.danar(b);
    Escribir(Posix("danado.vpf"), b);
    bool mas = false;
    MotivoRechazo motivo = MotivoRechazo::Ninguno;
    EXPECT_FALSE(AbrirPuzzle("C:\\VELMORA\\danado.vpf", &mas, &motivo)) << c.que;
    EXPECT_EQ(motivo, MotivoRechazo::Danado) << c.que;
    EXPECT_TRUE(Tomar() == antes) << c.que;
    EXPECT_TRUE(ListasValidas()) << c.que;
  }
  // The undamaged file still loads, so the cases above failed for their damage alone.
  Escribir(Posix("danado.vpf"), bueno);
  bool mas = false;
  EXPECT_TRUE(AbrirPuzzle("C:\\VELMORA\\danado.vpf", &mas));
}

// Where play puts pieces, a file must take them back: a group hanging off the table's left and top
// edges far beyond a tile, a give-up of an enlarged picture laid out from negative positions, the
// farthest any scaled picture reaches, and the clock at the most it shows.
TEST_F(GuardarTest, EveryPlaceAndTimePlayReachesLoadsAgain) {
  Preparar34();
  ASSERT_LT(TamTile.x, 200);
  const POINT lugares[] = {{-461, 30}, {-2 * TamTile.x, -2 * TamTile.y}, {-274, -249}, {-(1 << 15), -(1 << 15)},
                           {(1 << 16), (1 << 16)}, {-(1 << 16), 5}};
  SegundosJuego = MAX_SEGUNDOS_JUEGO;
  for (const POINT& lugar : lugares) {
    Piezas[11].Pos = lugar;
    Piezas[2].Pos = POINT{lugar.y, lugar.x};
    ASSERT_TRUE(GuardarPuzzle(RUTA, true));
    const Estado antes = Tomar();
    bool mas = false;
    MotivoRechazo motivo = MotivoRechazo::Danado;
    EXPECT_TRUE(AbrirPuzzle(RUTA, &mas, &motivo)) << lugar.x << "," << lugar.y;
    EXPECT_EQ(motivo, MotivoRechazo::Ninguno);
    EXPECT_TRUE(Tomar() == antes) << lugar.x << "," << lugar.y;
  }
}

TEST_F(GuardarTest, TheClockStopsAtTheMostItShows) {
  Preparar34();
  SegundosJuego = MAX_SEGUNDOS_JUEGO - 1;
  Pausado = false;
  RelojPuzzle(nullptr, 0, 0, 0);
  RelojPuzzle(nullptr, 0, 0, 0);
  EXPECT_EQ(SegundosJuego, MAX_SEGUNDOS_JUEGO);
}

TEST_F(GuardarTest, ASaveThatFailsHalfWayLeavesTheOldFileByteIdentical) {
  Preparar34();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  const std::vector<BYTE> viejo = Leer(Posix());
  // The game is changed so that the new file would differ from the old one; otherwise identical
  // bytes would prove nothing. The length stays the same, so half the old size is also half the
  // new.
  Piezas[0].Pos.x += 40;
  SegundosJuego = 999;
  Modificado = true;
  // The disk takes only half of the new file.
  struct sigaction ignorar {}, anterior {};
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error that the save can report.
  ignorar.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignorar, &anterior);
  rlimit limite{}, previo{};
  getrlimit(RLIMIT_FSIZE, &previo);
  limite.rlim_cur = viejo.size() / 2;
  // Only the soft limit is lowered. A lowered hard limit could not be raised again without
  // privileges.
  limite.rlim_max = previo.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limite);
  // The result is kept and checked only after the limit and the signal are restored, because the
  // limit holds for every file the process writes, the test's own output included.
  const bool guardado = GuardarPuzzle(RUTA, true);
  setrlimit(RLIMIT_FSIZE, &previo);
  sigaction(SIGXFSZ, &anterior, nullptr);
  EXPECT_FALSE(guardado);
  // A failed save must leave the game marked as unsaved, or its changes could be dropped without a
  // question.
  EXPECT_TRUE(Modificado);
  EXPECT_EQ(Leer(Posix()), viejo);
  // The failed attempt may not leave a temporary file behind either.
  for (const auto& e : std::filesystem::directory_iterator(Programa()))
    EXPECT_EQ(e.path().extension().string() == ".tmp", false) << e.path();
  // Places that cannot take a file: nothing is written.
  EXPECT_FALSE(GuardarPuzzle("C:\\VELMORA\\no_folder\\a.vpf", true));
  EXPECT_FALSE(std::filesystem::exists(Programa() + "/no_folder"));
  // 11 + 300 + 4 = 315 characters, longer than MAX_PATH, which is 260.
  const std::string largo = "C:\\VELMORA\\" + std::string(300, 'a') + ".vpf";
  EXPECT_FALSE(GuardarPuzzle(largo.c_str(), true));
  EXPECT_TRUE(Modificado);
}

TEST_F(GuardarTest, WithoutAPuzzleNothingIsWritten) {
  // Loads a picture but cuts no pieces, so there is something open and still no game to save.
  CargarImagen(120, 120);
  LimpiarLog();
  EXPECT_FALSE(GuardarPuzzle(RUTA, true));
  EXPECT_FALSE(std::filesystem::exists(Posix()));
  EXPECT_NE(Log().find("esta funcion no se puede llamar ahora"), std::string::npos);
}

TEST_F(GuardarTest, TheThumbnailIsTheStoredPictureInAnImageBlock) {
  Preparar34();
  ASSERT_TRUE(GuardarPuzzle(RUTA, true));
  const std::vector<BYTE> b = Leer(Posix());
  HIMAGE imagen = GetThumbnailImage(RUTA);
  ASSERT_NE(imagen, nullptr);
  const BITMAPINFOHEADER* h = ImageHeader(imagen);
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 103);
  EXPECT_EQ(h->biHeight, 67);
  EXPECT_EQ(h->biPlanes, 1);
  EXPECT_EQ(h->biBitCount, 16);
  EXPECT_EQ(h->biCompression, 0u);
  EXPECT_EQ(h->biSizeImage, 67u * 208);
  // 1064 is the 40-byte header plus 256 palette entries of 4 bytes, space the block has even
  // though a 16-bit picture needs no palette. The pixels add 13936.
  EXPECT_EQ(GlobalSize(imagen), 1064u + 67 * 208);
  EXPECT_EQ(std::memcmp(ImagePixels(imagen), b.data() + 488 + 28 + 240, 67 * 208), 0);
  // The block belongs to the caller, who has to free it.
  GlobalFree(imagen);
  // A header that would ask for more than the file holds allocates nothing.
  for (const auto& [at, v] : {std::pair<std::size_t, DWORD>{480, 105}, {484, 0x7FFFFFFF}, {476, 0x7FFFFFF0}}) {
    std::vector<BYTE> d = b;
    Poner32(d, at, v);
    Escribir(Posix("danado.vpf"), d);
    EXPECT_EQ(GetThumbnailImage("C:\\VELMORA\\danado.vpf"), nullptr) << at;
  }
  // One byte short, with the header intact: the size has to be checked against the file's real
  // length, not only against the header's own fields.
  std::vector<BYTE> corto(b.begin(), b.end() - 1);
  Escribir(Posix("danado.vpf"), corto);
  EXPECT_EQ(GetThumbnailImage("C:\\VELMORA\\danado.vpf"), nullptr);
  EXPECT_EQ(GetThumbnailImage("C:\\VELMORA\\nada.vpf"), nullptr);
}

}  // namespace
}  // namespace puzzle_test
