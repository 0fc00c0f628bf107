// The game in progress while a new one is prepared: the question before the new-game window opens,
// the game put aside while it is open and given back by Cancel, and the older way behind the setting.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/zr_objects.h"
#include "NewGameFixture.h"
#include "puzzle/guardar.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/partida_aparte.h"
#include "puzzle/puzzle.h"
#include "screens/common/message_window.h"
#include "screens/newgame/new_game_start.h"
#include "screens/newgame/new_game_window.h"
#include "screens/saved/resume_game.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace newgame_test {
namespace {

// Everything of a game that the player can see or take back.
struct Estado {
  std::vector<Pieza> piezas;
  std::vector<DWORD> lista;
  std::vector<DWORD> cuentas;
  std::vector<std::vector<BYTE>> vistas;  // every view's picture
  std::string imagen;
  double escala = 0;
  DWORD troquel = 0;
  DWORD segundos = 0;
  int hints = 0;
  bool modificado = false, pendiente = false, reloj = false;
  std::size_t historia = 0;

  static Estado Tomar() {
    Estado e;
    const DWORD n = NumPiezas();
    e.piezas.assign(Piezas.get(), Piezas.get() + n);
    e.lista.assign(ListaVistas.get(), ListaVistas.get() + n);
    e.cuentas.assign(VistaCuenta, VistaCuenta + NUMVISTAS);
    for (const Vista& v : Vistas) {
      const std::size_t bytes = static_cast<std::size_t>(v.Stride) * static_cast<std::size_t>(v.AltoMenos1 + 1);
      e.vistas.emplace_back(v.Imagen.get(), v.Imagen.get() + bytes);
    }
    char ruta[MAX_PATH] = {};
    ilActual.GetImageFileName(ruta, sizeof ruta);
    e.imagen = ruta;
    e.escala = Escala;
    e.troquel = TroquelId;
    e.segundos = SegundosJuego;
    e.hints = HintsUsados;
    e.modificado = Modificado;
    e.pendiente = RelojPendiente;
    e.reloj = TimerReloj != 0;
    e.historia = BytesHistoria();
    return e;
  }
  bool operator==(const Estado& o) const {
    return std::memcmp(piezas.data(), o.piezas.data(), piezas.size() * sizeof(Pieza)) == 0 &&
           piezas.size() == o.piezas.size() && lista == o.lista && cuentas == o.cuentas && vistas == o.vistas &&
           imagen == o.imagen && escala == o.escala && troquel == o.troquel && segundos == o.segundos &&
           hints == o.hints && modificado == o.modificado && pendiente == o.pendiente && reloj == o.reloj &&
           historia == o.historia;
  }
};

class NewGameKeepsTest : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    ASSERT_TRUE(RegistrarMensaje(GetModuleHandle(nullptr)));
    // As the program's start does: this copy keeps its game in the resume file.
    OfrecerContinuacion();
  }
  void TearDown() override {
    if (HWND mensaje = Mensaje()) DestroyWindow(mensaje);
    OlvidarPartidaAparte();
    GuardarAlSalir();
    NewGameTest::TearDown();
  }
  // A 3 x 4 game of picture 4 with a shape of its own, played a little: spread, its edges gathered
  // into box 2 (two steps to undo), a minute on the running clock and a hint used.
  void Jugar() {
    CargarImagen("Image/4.bmp");
    NumFilas = 3;
    NumColumnas = 4;
    Escala = 1.0;
    ASSERT_TRUE(NuevoPuzzle(2, 2, 5001));
    ASSERT_TRUE(EsparcirPiezas());
    ASSERT_TRUE(RecogerBordes(2));
    SegundosJuego = 61;
    HintsUsados = 1;
    RelojPendiente = false;
    IniciarReloj();
    hb->run_until_idle();
  }
  void Abrir() {
    PedirNuevoJuego();
    hb->run_until_idle();
  }
  void Contestar(bool si) {
    HWND mensaje = Mensaje();
    ASSERT_NE(mensaje, nullptr);
    if (si) Click(mensaje, 18 + 10, 255 + 10);
    else Click(mensaje, 413 + 10, 257 + 10);
    hb->advance(100);
    hb->run_until_idle();
  }
  void Cancelar() { Click(HwndNew, 514 + 10, 257 + 10); }
  void Aceptar() { Click(HwndNew, 119 + 10, 255 + 10); }
};

TEST_F(NewGameKeepsTest, CancelGivesTheGameBackAsItWas) {
  Jugar();
  const Estado antes = Estado::Tomar();
  ASSERT_TRUE(PuedeDeshacer());
  ShowNew();
  hb->run_until_idle();
  ASSERT_NE(HwndNew, nullptr);
  // The selectors work on the pictures being chosen: no puzzle while the window is open.
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_TRUE(HayPartidaAparte());
  Click(HwndMiniatura[2], 40, 60);  // another picture, another scale and grid
  ASSERT_EQ(ImagenSeleccionada, 2);
  hb->advance(3000);  // the clock does not run while the game is aside
  Cancelar();
  ASSERT_EQ(HwndNew, nullptr);
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_TRUE(ListasValidas());
  EXPECT_TRUE(Estado::Tomar() == antes);
  EXPECT_FALSE(HayPartidaAparte());
  // The clock runs on from where it was, and the steps can be undone.
  hb->advance(1000);
  EXPECT_EQ(SegundosJuego, 62u);
  ASSERT_TRUE(Deshacer());
  EXPECT_EQ(VistaCuenta[2], 0u);
  EXPECT_TRUE(ListasValidas());
}

TEST_F(NewGameKeepsTest, OkReplacesTheGameAndAFailedCutGivesItBack) {
  Jugar();
  ShowNew();
  hb->run_until_idle();
  Aceptar();
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_FALSE(HayPartidaAparte());
  EXPECT_EQ(NumFilas, 10);  // picture 1 at the fit scale, the most pieces
  EXPECT_FALSE(PuedeDeshacer());
  EXPECT_EQ(SegundosJuego, 0u);

  CerrarPuzzle(false);
  Jugar();
  const Estado antes = Estado::Tomar();
  ShowNew();
  hb->run_until_idle();
  // A grid finer than the picture cannot be cut: the game in progress stays.
  NumColumnas = 100000;
  Aceptar();
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_TRUE(Estado::Tomar() == antes);
}

TEST_F(NewGameKeepsTest, TheQuestionIsAskedOnlyForAChangedUnfinishedGame) {
  struct Caso {
    const char* que;
    bool jugar, terminado, modificado;
    bool pregunta;
  };
  const Caso casos[] = {
      {"no game", false, false, false, false},
      {"changed, unfinished", true, false, true, true},
      {"unchanged", true, false, false, false},
      {"finished", true, true, true, false},
  };
  for (const Caso& c : casos) {
    CerrarPuzzle(false);
    if (c.jugar) {
      Jugar();
      Terminado = c.terminado;
      Modificado = c.modificado;
    }
    Abrir();
    EXPECT_EQ(Mensaje() != nullptr, c.pregunta) << c.que;
    EXPECT_EQ(HwndNew != nullptr, !c.pregunta) << c.que;
    EXPECT_EQ(HayPartidaAparte(), c.jugar && !c.pregunta) << c.que;
    if (HwndNew != nullptr) Cancelar();
    if (HWND mensaje = Mensaje()) DestroyWindow(mensaje);
    hb->advance(100);
    hb->run_until_idle();
    EXPECT_EQ(PuzzleExiste(), c.jugar) << c.que;
  }
}

TEST_F(NewGameKeepsTest, NoKeepsTheGameAndYesKeepsItForTheNextStartAndOpensTheWindow) {
  Jugar();
  const Estado antes = Estado::Tomar();
  Abrir();
  Contestar(false);
  EXPECT_EQ(HwndNew, nullptr);
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_TRUE(Estado::Tomar() == antes);
  EXPECT_EQ(ComprobarPuzzle(RutaContinuacion().c_str()), MotivoRechazo::NoSeAbre);

  Abrir();
  Contestar(true);
  ASSERT_NE(HwndNew, nullptr);
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_TRUE(HayPartidaAparte());
  EXPECT_EQ(ComprobarPuzzle(RutaContinuacion().c_str()), MotivoRechazo::Ninguno);
  Cancelar();
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_EQ(NumPiezas(), 12u);
}

TEST_F(NewGameKeepsTest, TheSettingKeepsTheOlderWayWithoutQuestionOrGivingBack) {
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "KeepGame", "0", "Velmora.ini"));
  EXPECT_FALSE(NuevoJuegoGuardaPartida());
  Jugar();
  Abrir();
  EXPECT_EQ(Mensaje(), nullptr);
  ASSERT_NE(HwndNew, nullptr);
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_FALSE(HayPartidaAparte());
  Cancelar();
  EXPECT_FALSE(PuzzleExiste());
  // The game left is still kept for the next start.
  EXPECT_EQ(ComprobarPuzzle(RutaContinuacion().c_str()), MotivoRechazo::Ninguno);
}

TEST_F(NewGameKeepsTest, ThePictureOfTheGamePutAsideCannotBeRemoved) {
  std::filesystem::remove(raiz + "/program/Image/5.bmp");
  EscribirImagen("Image/gato.bmp", 200, 150);  // a picture of the player's own, the fifth thumbnail
  CargarImagen("Image/gato.bmp");
  NumFilas = 3;
  NumColumnas = 4;
  Escala = 1.0;
  ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  for (const bool aparte : {true, false}) {
    if (!aparte) CerrarPuzzle(false);
    ShowNew();
    hb->run_until_idle();
    ASSERT_EQ(HayPartidaAparte(), aparte);
    Click(HwndMiniatura[4], 40, 60);
    SendMessage(HwndNew, WM_KEYDOWN, VK_DELETE, 0);
    hb->run_until_idle();
    EXPECT_EQ(Mensaje() != nullptr, !aparte);
    if (HWND mensaje = Mensaje()) DestroyWindow(mensaje);
    Cancelar();
    hb->advance(100);
    hb->run_until_idle();
    EXPECT_EQ(PuzzleExiste(), aparte);
  }
}

}  // namespace
}  // namespace newgame_test
