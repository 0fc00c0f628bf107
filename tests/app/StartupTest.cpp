// Start-up: the display checks and their error dialog, the screen the game builds, the loop's end.

#include "AppFixture.h"
#include "base/globals.h"
#include "base/resource.h"
#include "kernel/DebugOutput.h"
#include "puzzle/puzzle_window.h"
#include "util/app_path.h"
#include "util/ayuda.h"
#include "win32/kernel.h"

namespace app_test {
namespace {

struct Pantalla {
  int ancho, alto, profundidad;
  UINT texto;  // the dialog's string, 0 when the game starts
};

class StartupTest : public AppTest, public ::testing::WithParamInterface<Pantalla> {};

std::string Cadena(UINT id) {
  char texto[256] = {};
  LoadString(GetModuleHandle(nullptr), id, texto, sizeof texto);
  return texto;
}

TEST_P(StartupTest, ShowsTheErrorDialogOrTheGame) {
  const Pantalla p = GetParam();
  bool visto = false;
  // A refused start ends with a failure code.
  SaleCon(p.texto == 0 ? 0 : 1);
  Ejecutar(p.ancho, p.alto, p.profundidad, {[&] {
    visto = true;
    HWND dialogo = Ventana("#32770");
    if (p.texto == 0) {
      EXPECT_EQ(dialogo, nullptr);
      ASSERT_NE(Ventana("CWNDBACK"), nullptr);
      // Maximised: the frame lies outside the screen, the client area is the screen.
      RECT r{};
      GetClientRect(HwndPrincipal, &r);
      MapWindowPoints(HwndPrincipal, nullptr, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, 0);
      EXPECT_EQ(r.top, 0);
      EXPECT_EQ(r.right, p.ancho);
      EXPECT_EQ(r.bottom, p.alto);
      EXPECT_EQ(Texto(HwndPrincipal), "Velmora");
      EXPECT_TRUE(ArchivoAbierto()) << "the archive is open";
      return;
    }
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(Texto(dialogo), "Velmora Puzzle");
    char texto[256] = {};
    GetDlgItemText(dialogo, 1000, texto, sizeof texto);
    EXPECT_EQ(std::string(texto), Cadena(p.texto));
    EXPECT_EQ(Ventana("CWNDBACK"), nullptr);
    EXPECT_FALSE(ArchivoAbierto()) << "no archive before the checks pass";
    // OK closes the dialog, which ends the program.
    SendMessage(dialogo, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialogo, IDOK)));
  }});
  EXPECT_TRUE(visto);
  EXPECT_FALSE(ArchivoAbierto()) << "the archive is closed after the loop";
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupTest,
                         ::testing::Values(Pantalla{800, 600, 8, 161},   // 256 colours
                                           Pantalla{640, 480, 8, 161},   // both: the colour test first
                                           Pantalla{799, 600, 32, 201},  // one pixel too narrow
                                           Pantalla{800, 599, 16, 201},  // one pixel too low
                                           Pantalla{800, 600, 32, 0},    // exactly the minimum
                                           Pantalla{1024, 768, 16, 0}));

TEST_F(StartupTest, QuitButtonEndsTheLoopAndClosesTheArchive) {
  bool abierto = false;
  // The program ends of itself; the second step is there to be missed.
  TerminaEnElPaso(1);
  Ejecutar({[&] {
              abierto = ArchivoAbierto();
              // The title strip's quit button, at the right edge.
              hb().click(800 - 36 + 10, 10);
            },
            [&] { ADD_FAILURE() << "the program still runs after its quit button"; }});
  EXPECT_TRUE(abierto);
  EXPECT_FALSE(IsWindow(HwndPrincipal));
  EXPECT_FALSE(ArchivoAbierto());
}

// A window whose posted message ends the program with code 7 while one of its repaints is pending,
// so that the quit message comes out of the paint drain.
LRESULT CALLBACK SalidaProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1) {
    InvalidateRect(hwnd, nullptr, FALSE);
    PostQuitMessage(7);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(StartupTest, QuitComingOutOfThePaintDrainEndsTheLoop) {
  SaleCon(7);
  TerminaEnElPaso(1);
  Ejecutar({[&] {
              WNDCLASS wc{};
              wc.lpfnWndProc = SalidaProc;
              wc.lpszClassName = "CWNDPRUEBASALIDA";
              RegisterClass(&wc);
              HWND w = CreateWindowEx(0, "CWNDPRUEBASALIDA", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
              PostMessage(w, WM_USER + 1, 0, 0);
            },
            [&] { ADD_FAILURE() << "the loop went on after the quit message"; }});
  EXPECT_FALSE(ArchivoAbierto());
  // The loop ended with the main screen still up; take it down as the process exit would.
  DestroyWindow(HwndPrincipal);
}

bool Registrada(const char* clase) {
  WNDCLASS wc{};
  return GetClassInfo(GetModuleHandle(nullptr), clase, &wc) != 0;
}

TEST_F(StartupTest, RegistrarPuzzleRegistersItsFourClassesInOrderAndStopsAtTheFirstFailure) {
  plat::HeadlessBackend::install({800, 600}, 32);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "CWNDIMAGETAM";
  ASSERT_NE(RegisterClass(&wc), 0);
  plat::clear_debug_output_log();
  EXPECT_FALSE(RegistrarPuzzle(GetModuleHandle(nullptr)));
  EXPECT_TRUE(Registrada("CWNDPUZZLE"));
  EXPECT_TRUE(Registrada("CWNDIMAGECANT"));
  EXPECT_FALSE(Registrada("CWNDPREVLUPA")) << "registered after the failure";
  EXPECT_EQ(plat::debug_output_log(), "no se pudieron registrar las clases del puzzle\r\n");

  plat::HeadlessBackend::install({800, 600}, 32);
  EXPECT_TRUE(RegistrarPuzzle(GetModuleHandle(nullptr)));
  for (const char* clase : {"CWNDPUZZLE", "CWNDIMAGECANT", "CWNDIMAGETAM", "CWNDPREVLUPA"})
    EXPECT_TRUE(Registrada(clase)) << clase;
}

TEST_F(StartupTest, AFailedRegistrationIsAStartUpFault) {
  // A class of the program's already taken: its registration fails.
  AntesDeArrancar([] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CWNDBOX";
    RegisterClass(&wc);
  });
  bool visto = false;
  SaleCon(1);
  Ejecutar({[&] {
    visto = true;
    HWND dialogo = Ventana("#32770");
    ASSERT_NE(dialogo, nullptr);
    char texto[256] = {};
    GetDlgItemText(dialogo, 1000, texto, sizeof texto);
    EXPECT_EQ(std::string(texto), Cadena(IDS_ERROR_CLASES + 1));
    EXPECT_EQ(Ventana("CWNDBACK"), nullptr);
    SendMessage(dialogo, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialogo, IDOK)));
  }});
  EXPECT_TRUE(visto);
}

TEST_F(StartupTest, HelpPageOfTheLanguage) {
  Ejecutar({[&] {
    EXPECT_EQ(AppPath, "C:\\VELMORA\\");
    char ruta[MAX_PATH];
    RutaAyuda(ruta, sizeof ruta);
    EXPECT_STREQ(ruta, "C:\\VELMORA\\Help\\1\\Index.htm");
    Idioma = 0;
    RutaAyuda(ruta, sizeof ruta);
    EXPECT_STREQ(ruta, "C:\\VELMORA\\Help\\0\\Index.htm");
    Idioma = 1;

    // The page goes to the desktop's opener as a real path (recorded, not started, headless).
    RunHelp();
    ASSERT_EQ(hb().shell_requests().size(), 1u);
    const auto& argv = hb().shell_requests()[0];
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], "xdg-open");
    EXPECT_TRUE(argv[1].ends_with("/Help/1/Index.htm")) << argv[1];
  }});
}

}  // namespace
}  // namespace app_test
