// The language window and the language kept between runs: the window as the options panel opens
// it, the pending choice and its colours, what OK and Cancel change on the open screens and in the
// settings file, and the language start-up takes.

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "AppFixture.h"
#include "base/globals.h"
#include "base/idioma.h"
#include "controls/zr_objects.h"
#include "puzzle/preview_window.h"
#include "screens/settings/language_window.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"
#include "util/ayuda.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace app_test {
namespace {

const char* const NOMBRES[NUM_IDIOMAS] = {"Espa\xF1ol", "English", "Portugu\xEAs", "Italiano", "Fran\347ais",
                                          "Deutsch"};
// String 120 + language, as Windows-1252.
const char* const VISTA_PREVIA[NUM_IDIOMAS] = {"Vista previa", "Preview", "Pr\xE9-visualiza\xE7\xE3o", "Anteprima",
                                               "Aper\xE7u", "Vorschau"};

class LanguageTest : public AppTest {
 protected:
  std::string Ini() { return Carpeta() + "/config/Velmora.ini"; }
  std::optional<std::string> LeerIni() {
    if (!std::filesystem::exists(Ini())) return std::nullopt;
    std::ifstream in(Ini(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void EscribirIni(const std::string& texto) {
    std::filesystem::create_directories(Carpeta() + "/config");
    std::ofstream(Ini(), std::ios::binary) << texto;
  }

  static POINT Centro(HWND hwnd) {
    const RECT r = Rect(hwnd);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Pulsar(HWND hwnd) {
    const POINT p = Centro(hwnd);
    hb().click(p.x, p.y);
  }
  static HWND Nombre(int i) { return Hijo(HwndCambioIdioma, "CZRTXT", i); }
  static HWND Aceptar() { return Hijo(HwndCambioIdioma, "CZRCOMMAND", 0); }
  static HWND Cancelar() { return Hijo(HwndCambioIdioma, "CZRCOMMAND", 1); }
  static COLORREF Color(int i) { return static_cast<COLORREF>(SendMessage(Nombre(i), ZRTXT_GETFORECOLOR, 0, 0)); }
  // The language each name's colour marks as chosen, or -1 when not exactly one is.
  static int Marcado() {
    int marcado = -1;
    for (int i = 0; i < NUM_IDIOMAS; ++i) {
      const COLORREF c = Color(i);
      if (c != FontColorResalt && c != FontColor) return -1;
      if (c == FontColorResalt) {
        if (marcado != -1) return -1;
        marcado = i;
      }
    }
    return marcado;
  }

  // The control shows exactly archive picture `id`.
  static bool Muestra(HWND control, DWORD id) {
    auto* mostrada = reinterpret_cast<HIMAGE>(SendMessage(control, ZR_GETDC, 0, 0));
    HIMAGE esperada = LoadResourceImage(id);
    const bool igual = mostrada && esperada && GlobalSize(mostrada) == GlobalSize(esperada) &&
                       std::memcmp(mostrada, esperada, GlobalSize(esperada)) == 0;
    GlobalFree(esperada);
    return igual;
  }
  static void EsperaPantallaEn(int idioma) {
    SCOPED_TRACE(testing::Message() << "language " << idioma);
    EXPECT_EQ(Idioma, idioma);
    EXPECT_TRUE(Muestra(HwndTituloNuevo, 2060 + idioma)) << "new-game button";
    EXPECT_TRUE(Muestra(HwndEtiquetaBarrHer, 2110 + idioma)) << "tool bar label";
    EXPECT_TRUE(Muestra(HwndEtiquetaBarrOpc, 2120 + idioma)) << "options bar label";
    EXPECT_EQ(Texto(HwndPrevLupa), VISTA_PREVIA[idioma]);
  }
};

TEST_F(LanguageTest, TheOptionsPanelOpensTheWindowCentredOverADisabledScreen) {
  Ejecutar({[&] { ShowWindow(HwndBox[0], SW_SHOW); ShowWindow(HwndPrevLupa, SW_SHOW); },
            [&] { hb().move(400, 590); Esperar(300); },
            [&] {
              HWND boton = Hijo(HwndOpciones, "CZRANIM", 6);
              EXPECT_EQ(RectEnPadre(boton).left, BotonIdiomaX(800));
              EXPECT_EQ(BotonIdiomaX(800), 665);
              EXPECT_TRUE(IsWindowVisible(boton));
              Pulsar(boton);
            },
            [&] {
              HWND w = Ventana("CWNDCAMBIOIDIOMA");
              ASSERT_NE(w, nullptr);
              EXPECT_EQ(w, HwndCambioIdioma);
              EXPECT_EQ(GetWindow(w, GW_OWNER), HwndPrincipal);
              EXPECT_FALSE(IsWindowEnabled(HwndPrincipal));
              EXPECT_FALSE(IsWindowVisible(HwndBox[0]));
              EXPECT_FALSE(IsWindowVisible(HwndPrevLupa));
              RECT cliente{};
              GetClientRect(w, &cliente);
              EXPECT_EQ(cliente.right, 260);
              EXPECT_EQ(cliente.bottom, 306);
              const RECT r = Rect(w);
              EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
              EXPECT_EQ(r.top, (600 - (r.bottom - r.top)) / 2);
              EXPECT_EQ(RectEnPadre(Aceptar()).left, 0);
              EXPECT_EQ(RectEnPadre(Aceptar()).top, 256);
              EXPECT_EQ(RectEnPadre(Cancelar()).left, 177);
              EXPECT_EQ(RectEnPadre(Cancelar()).top, 256);
              for (int i = 0; i < NUM_IDIOMAS; ++i) {
                SCOPED_TRACE(i);
                char texto[32] = {};
                SendMessage(Nombre(i), ZRTXT_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
                EXPECT_STREQ(texto, NOMBRES[i]);
                EXPECT_EQ(RectEnPadre(Nombre(i)).left, 50);
                EXPECT_EQ(RectEnPadre(Nombre(i)).top, 60 + 30 * i);
                EXPECT_EQ(SendMessage(Nombre(i), ZRTXT_GETFONTSIZE, 0, 0), 30);
                EXPECT_EQ(SendMessage(Nombre(i), ZRTXT_GETLETRASOMB, 0, 0), 1);
              }
              EXPECT_EQ(Marcado(), 1);
              Pulsar(Cancelar());
            },
            [&] {
              EXPECT_EQ(HwndCambioIdioma, nullptr);
              EXPECT_EQ(Ventana("CWNDCAMBIOIDIOMA"), nullptr);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
            }});
}

TEST_F(LanguageTest, ClickingTheChosenLanguageChangesNoColours) {
  Ejecutar({[&] { ShowCambioIdioma(); },
            [&] { Pulsar(Nombre(1)); },
            [&] {
              EXPECT_EQ(Marcado(), 1);
              Pulsar(Nombre(5));
            },
            [&] { EXPECT_EQ(Marcado(), 5); Pulsar(Nombre(5)); },
            [&] {
              EXPECT_EQ(Marcado(), 5);
              EXPECT_EQ(Idioma, 1) << "nothing is applied before OK";
            }});
}

TEST_F(LanguageTest, CancelLeavesTheLanguageAndTheFileAsTheyWere) {
  const std::string antes = "; the player's own notes\n[Velmora]\nTrack=3\n";
  EscribirIni(antes);
  Ejecutar({[&] { ShowCambioIdioma(); },
            [&] { Pulsar(Nombre(1)); },
            [&] { Pulsar(Nombre(0)); },
            [&] { EXPECT_EQ(Marcado(), 0); Pulsar(Cancelar()); },
            [&] {
              EXPECT_EQ(HwndCambioIdioma, nullptr);
              EsperaPantallaEn(1);
            }});
  EXPECT_EQ(LeerIni(), antes);
}

TEST_F(LanguageTest, OkWithoutAChangeWritesNothing) {
  Ejecutar({[&] { ShowCambioIdioma(); },
            [&] { Pulsar(Nombre(3)); },
            [&] { Pulsar(Nombre(1)); },
            [&] { Pulsar(Aceptar()); },
            [&] {
              EXPECT_EQ(HwndCambioIdioma, nullptr);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
              EsperaPantallaEn(1);
            }});
  EXPECT_EQ(LeerIni(), std::nullopt);
}

TEST_F(LanguageTest, OkAppliesEachLanguageToTheOpenScreensAndTheFile) {
  EscribirIni("; the player's own notes\r\n[Velmora]\r\nTrack=3\r\n");
  std::vector<Paso> pasos;
  // Every language from the one before it, ending back in English.
  for (int idioma : {0, 2, 3, 4, 5, 1}) {
    pasos.push_back([&] { ShowCambioIdioma(); });
    pasos.push_back([&, idioma] { Pulsar(Nombre(idioma)); });
    pasos.push_back([&] { Pulsar(Aceptar()); });
    pasos.push_back([&, idioma] {
      EsperaPantallaEn(idioma);
      EXPECT_EQ(LeerIni(), "; the player's own notes\r\n[Velmora]\r\nTrack=3\r\nIdioma=" + std::to_string(idioma) +
                               "\r\n");
      char ayuda[MAX_PATH];
      RutaAyuda(ayuda, sizeof ayuda);
      EXPECT_EQ(std::string(ayuda), "C:\\VELMORA\\Help\\" + std::to_string(idioma) + "\\Index.htm");
      // A window opened afterwards speaks it.
      ShowCambioIdioma();
    });
    pasos.push_back([&, idioma] {
      EXPECT_EQ(Marcado(), idioma);
      Pulsar(Cancelar());
    });
  }
  Ejecutar(std::move(pasos));
}

// A box still under its first name takes the new language's; one the player renamed keeps its name.
TEST_F(LanguageTest, TheBoxesFirstNamesFollowTheLanguage) {
  const auto nombre = [](int i) {
    char texto[MAX_BOXNAME_LENGTH] = {};
    GetWindowText(HwndBox[i], texto, sizeof texto);
    return std::string(texto);
  };
  Ejecutar({[&] {
              EXPECT_EQ(nombre(0), "Box1 ");
              SetWindowText(HwndBox[2], "Mine");
              AplicarIdioma(0);
              EXPECT_EQ(nombre(0), "Caja1 ");
              EXPECT_EQ(nombre(5), "Caja6 ");
              EXPECT_EQ(nombre(2), "Mine");
              AplicarIdioma(4);
              EXPECT_EQ(nombre(0), "Bo\xeete1 ");
              AplicarIdioma(5);
              EXPECT_EQ(nombre(1), "Kiste2 ");
              SetWindowText(HwndBox[3], "Kiste ");  // not a first name: no number
              AplicarIdioma(1);
              EXPECT_EQ(nombre(0), "Box1 ");
              EXPECT_EQ(nombre(1), "Box2 ");
              EXPECT_EQ(nombre(2), "Mine");
              EXPECT_EQ(nombre(3), "Kiste ");
            }});
}

TEST_F(LanguageTest, TheWindowMovesByItsBackground) {
  Ejecutar({[&] { ShowCambioIdioma(); },
            [&] {
              const RECT r = Rect(HwndCambioIdioma);
              // The title band has no control: a press there holds the window.
              hb().press(r.left + 20, r.top + 20);
            },
            [&] { hb().move(Rect(HwndCambioIdioma).left + 60, Rect(HwndCambioIdioma).top + 45); },
            [&] {
              hb().release(Rect(HwndCambioIdioma).left + 20, Rect(HwndCambioIdioma).top + 20);
            },
            [&] {
              const RECT r = Rect(HwndCambioIdioma);
              const int ancho = r.right - r.left, alto = r.bottom - r.top;
              EXPECT_EQ(r.left, (800 - ancho) / 2 + 40);
              EXPECT_EQ(r.top, (600 - alto) / 2 + 25);
              EXPECT_EQ(GetCapture(), nullptr);
            }});
}

struct Arranque {
  const char* que;
  std::optional<std::string> ini;  // nullopt: no settings file yet
  const char* locale;
  int idioma;
};

TEST_F(LanguageTest, StartUpTakesTheKeptLanguageElseTheDesktopsElseEnglish) {
  const Arranque casos[] = {
      {"first start, English desktop", std::nullopt, "en_GB.UTF-8", 1},
      {"first start, French desktop", std::nullopt, "fr_FR.UTF-8", 4},
      {"first start, Spanish desktop", std::nullopt, "es_AR.UTF-8", 0},
      {"first start, a language the game does not speak", std::nullopt, "ja_JP.UTF-8", 1},
      {"first start, C locale", std::nullopt, "C", 1},
      {"kept language", "[Velmora]\nIdioma=5\n", "fr_FR.UTF-8", 5},
      {"the first of the six", "[Velmora]\nIdioma=0\n", "de_DE.UTF-8", 0},
      {"kept language in any case", "[VELMORA]\nidioma = 2\n", "C", 2},
      {"no key yet", "[Velmora]\nTrack=2\n", "it_IT.UTF-8", 3},
      {"outside the six", "[Velmora]\nIdioma=6\n", "de_DE.UTF-8", 5},
      {"negative", "[Velmora]\nIdioma=-1\n", "pt_PT.UTF-8", 2},
      {"not a number", "[Velmora]\nIdioma=1x\n", "es_ES.UTF-8", 0},
      {"a damaged file", std::string("[Velmora]\nIdioma=5\n\0\0\0", 22), "it_IT.UTF-8", 3},
  };
  for (const Arranque& c : casos) {
    SCOPED_TRACE(c.que);
    std::filesystem::remove_all(Carpeta() + "/config");
    if (c.ini) EscribirIni(*c.ini);
    Escritorio(c.locale);
    Ejecutar({[&] { EsperaPantallaEn(c.idioma); }});
    // Start-up only reads.
    EXPECT_EQ(LeerIni(), c.ini);
  }
}

TEST_F(LanguageTest, TheNextStartRemembersTheChoice) {
  Escritorio("fr_FR.UTF-8");
  Ejecutar({[&] { EsperaPantallaEn(4); ShowCambioIdioma(); },
            [&] { Pulsar(Nombre(5)); },
            [&] { Pulsar(Aceptar()); },
            [&] { EsperaPantallaEn(5); }});
  Ejecutar({[&] { EsperaPantallaEn(5); }});
}

}  // namespace
}  // namespace app_test
