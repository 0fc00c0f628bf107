// The picture-information windows in the real program: the fit of a picture into 450 x 288 with its
// name and description placed after it, the index's buttons and pages, and the windows' closing with
// and without the wallpaper question.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "gdi/TextLog.h"
#include "kernel/Cp1252.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/video_window.h"
#include "screens/info/info_window.h"
#include "TestImages.h"
#include "util/app_path.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace app_test {
namespace {

constexpr std::uint32_t ROJO = 0xFF0000;

struct Escrito {
  std::string texto;
  int x, y, alto;
  COLORREF color;
};

class InfoTest : public AppTest {
 protected:
  void SetUp() override {
    plat::set_text_observer([this](const plat::TextRecord& r) {
      m_textos.push_back({r.text, r.x, r.y, r.height, r.color});
    });
  }
  void TearDown() override {
    plat::set_text_observer({});
    AppTest::TearDown();
  }

  // A solid red 8-bit picture as a .bmp file of this test; its Windows-style path.
  std::string Imagen(const std::string& nombre, int w, int h) {
    HIMAGE imagen = test_support::MakePalettedImage(
        w, h, [](int i) { return i == 1 ? ROJO : test_support::PaletteColor(i); }, [](int, int) { return 1; });
    const std::vector<std::uint8_t> bytes = test_support::BmpFile(imagen);
    GlobalFree(imagen);
    const std::string ruta = Carpeta() + "/" + nombre;
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return "Z:" + ruta;
  }

  // The white (not shadow) text records that begin with `inicio`.
  std::vector<Escrito> Blancos(const std::string& inicio) const {
    std::vector<Escrito> out;
    for (const Escrito& t : m_textos)
      if (t.color == RGB(255, 255, 255) && t.texto.rfind(inicio, 0) == 0) out.push_back(t);
    return out;
  }

  std::vector<Escrito> m_textos;
};

POINT Origen() { return {(ScreenTam.x - 800) / 2, (ScreenTam.y - 600) / 2}; }

void Clic(plat::HeadlessBackend& hb, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  hb.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

struct Encaje {
  int pantalla_w, pantalla_h;
  int w, h;      // the picture
  int pw, ph;    // as shown
};

TEST_F(InfoTest, PicturesFitIn450By288WithNameBesideAndDescriptionBelow) {
  const Encaje casos[] = {
      {800, 600, 640, 480, 384, 288}, {800, 600, 900, 300, 450, 150}, {800, 600, 100, 200, 144, 288},
      {1024, 768, 640, 480, 384, 288}, {1024, 768, 900, 300, 450, 150}, {1024, 768, 100, 200, 144, 288},
  };
  for (const Encaje& c : casos) {
    SCOPED_TRACE(std::to_string(c.pantalla_w) + " x " + std::to_string(c.pantalla_h) + ", picture " +
                 std::to_string(c.w) + " x " + std::to_string(c.h));
    m_textos.clear();
    const std::string ruta = Imagen("p.bmp", c.w, c.h);
    Ejecutar(c.pantalla_w, c.pantalla_h, 32, {
        [&] { EXPECT_TRUE(ShowPreviewInfo(HwndPrincipal, 2, ruta.c_str(), false)); },
        [&] {
          HWND ventana = Ventana("CWNDPREVIEWINFO");
          ASSERT_NE(ventana, nullptr);
          EXPECT_FALSE(IsWindowEnabled(HwndPrincipal));
          const POINT o = Origen();
          const int x0 = o.x + 20, y0 = o.y + 20;
          EXPECT_EQ(hb().pixel(x0, y0), ROJO);
          EXPECT_EQ(hb().pixel(x0 + c.pw - 1, y0 + c.ph - 1), ROJO);
          EXPECT_NE(hb().pixel(x0 + c.pw, y0 + c.ph - 1), ROJO);
          EXPECT_NE(hb().pixel(x0 + c.pw - 1, y0 + c.ph), ROJO);
          EXPECT_NE(hb().pixel(x0 - 1, y0), ROJO);
          EXPECT_NE(hb().pixel(x0, y0 - 1), ROJO);
          const std::vector<Escrito> nombre = Blancos("Jaguar");
          ASSERT_FALSE(nombre.empty());
          EXPECT_EQ(nombre.back().x, o.x + c.pw + 40);
          EXPECT_EQ(nombre.back().y, o.y + 40);
          EXPECT_EQ(nombre.back().alto, 23);
          const std::vector<Escrito> descripcion = Blancos("The jaguar");
          ASSERT_FALSE(descripcion.empty());
          EXPECT_EQ(descripcion.back().x, o.x + 20);
          EXPECT_EQ(descripcion.back().y, o.y + c.ph + 40);
          EXPECT_EQ(descripcion.back().alto, 19);
          // Print, then close, on the content area's bottom right.
          const RECT imprimir = Rect(Hijo(ventana, "CZRANIM", 0));
          const RECT cerrar = Rect(Hijo(ventana, "CZRANIM", 1));
          EXPECT_EQ(imprimir.left, o.x + 589);
          EXPECT_EQ(imprimir.top, o.y + 496);
          EXPECT_EQ(cerrar.left, o.x + 669);
          EXPECT_EQ(cerrar.top, o.y + 496);
          EXPECT_EQ(cerrar.right - cerrar.left, 70);
        },
    });
  }
}

// The animal's name and description come in the interface language.
TEST_F(InfoTest, TheNameAndTheDescriptionSpeakTheInterfaceLanguage) {
  struct Caso {
    int idioma;
    const char* nombre;
    const char* descripcion;
  };
  const Caso casos[] = {{0, "Jaguar", "El jaguar es"}, {1, "Jaguar", "The jaguar is"},
                        {2, "Onça-pintada", "A onça-pintada"}, {3, "Giaguaro", "Il giaguaro"},
                        {4, "Jaguar", "Le jaguar est"}, {5, "Jaguar", "Der Jaguar ist"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idioma);
    m_textos.clear();
    const std::string nombre = plat::utf8_to_cp1252(c.nombre);
    const std::string descripcion = plat::utf8_to_cp1252(c.descripcion);
    const std::string ruta = Imagen("p.bmp", 640, 480);
    Ejecutar({
        [&] {
          Idioma = c.idioma;
          EXPECT_TRUE(ShowPreviewInfo(HwndPrincipal, 2, ruta.c_str(), false));
        },
        [&] {
          EXPECT_FALSE(Blancos(nombre).empty());
          EXPECT_FALSE(Blancos(descripcion).empty());
          Idioma = 1;
        },
    });
  }
}

TEST_F(InfoTest, TheIndexOpensPicturesByNumberOnThreePagesAndAsksNothingOnClosing) {
  HWND indice = nullptr;
  const auto abrir = [&](int k, const char* nombre) {
    return std::vector<Paso>{
        [&, k] {
          indice = Ventana("CWNDINFO");
          ASSERT_NE(indice, nullptr);
          m_textos.clear();
          Clic(hb(), Hijo(indice, "CZRCOMMAND", k));
        },
        [&, nombre] {
          HWND ventana = Ventana("CWNDPREVIEWINFO");
          ASSERT_NE(ventana, nullptr);
          EXPECT_EQ(GetWindow(ventana, GW_OWNER), indice);
          EXPECT_FALSE(IsWindowEnabled(indice));
          EXPECT_FALSE(Blancos(nombre).empty()) << nombre;
          Clic(hb(), Hijo(ventana, "CZRANIM", 1));
        },
        [&] {
          EXPECT_EQ(Ventana("CWNDPREVIEWINFO"), nullptr);
          EXPECT_TRUE(IsWindowEnabled(indice));
          EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr);
        },
    };
  };
  std::vector<Paso> pasos = {[&] {
    // The information button on the screen's right edge.
    hb().click(ScreenTam.x - 12, 120);
  }};
  for (Paso p : abrir(2, "Jaguar")) pasos.push_back(p);
  // Next page: picture 6; previous twice from there goes round to the last page: picture 15.
  pasos.push_back([&] { Clic(hb(), Hijo(indice, "CZRANIM", 2)); });
  for (Paso p : abrir(0, "Kangaroo")) pasos.push_back(p);
  pasos.push_back([&] { Clic(hb(), Hijo(indice, "CZRANIM", 1)); });
  pasos.push_back([&] { Clic(hb(), Hijo(indice, "CZRANIM", 1)); });
  for (Paso p : abrir(4, "Gazelle")) pasos.push_back(p);
  pasos.push_back([&] {
    // The close button is told of the click after its window is gone.
    Clic(hb(), Hijo(indice, "CZRANIM", 0));
  });
  pasos.push_back([&] {
    EXPECT_EQ(Ventana("CWNDINFO"), nullptr);
    EXPECT_FALSE(IsWindow(indice));
  });
  Ejecutar(pasos);
}

TEST_F(InfoTest, AMissingPictureOpensNothingAndLeavesTheIndexEnabled) {
  ImagenesPrivadas({"4.bmp"});
  Ejecutar({
      [&] { ShowInfo(HwndPrincipal); },
      [&] { Clic(hb(), Hijo(Ventana("CWNDINFO"), "CZRCOMMAND", 3)); },
      [&] {
        EXPECT_EQ(Ventana("CWNDPREVIEWINFO"), nullptr);
        EXPECT_TRUE(IsWindowEnabled(Ventana("CWNDINFO")));
        Clic(hb(), Hijo(Ventana("CWNDINFO"), "CZRCOMMAND", 2));
      },
      [&] { EXPECT_NE(Ventana("CWNDPREVIEWINFO"), nullptr); },
  });
}

TEST_F(InfoTest, AfterAFinishedPuzzleClosingAsksTheWallpaperQuestionOverTheBackground) {
  Ejecutar({
      [&] {
        const std::string ruta = std::string(AppPath.ptr()) + "Image\\1.bmp";
        EXPECT_TRUE(ShowPreviewInfo(HwndPrincipal, 0, ruta.c_str(), true));
      },
      [&] {
        EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr);
        m_textos.clear();
        Clic(hb(), Hijo(Ventana("CWNDPREVIEWINFO"), "CZRANIM", 1));
      },
      [&] {
        HWND mensaje = Ventana("CWNDMENSAJE");
        ASSERT_NE(mensaje, nullptr);
        EXPECT_EQ(GetWindow(mensaje, GW_OWNER), HwndPrincipal);
        // The wallpaper question (140 + a language), as drawn line by line.
        std::string visto;
        for (const Escrito& t : m_textos)
          for (char c : t.texto)
            if (c != ' ') visto += c;
        bool pregunta_vista = false;
        for (UINT id = 140; id < 146; ++id) {
          char pregunta[256] = "";
          LoadString(GetModuleHandle(nullptr), id, pregunta, sizeof pregunta);
          std::string esperado;
          for (const char* c = pregunta; *c; ++c)
            if (*c != '\n' && *c != ' ') esperado += *c;
          pregunta_vista = pregunta_vista || (esperado.size() > 10 && visto.find(esperado) != std::string::npos);
        }
        EXPECT_TRUE(pregunta_vista) << visto;
      },
  });
}

// A picture window that cannot be opened leaves its owner usable; after a finished puzzle the chain
// still goes on to the wallpaper question, and so to the honour roll.
TEST_F(InfoTest, FailuresLeaveTheOwnerEnabledAndStillAskAfterAFinishedPuzzle) {
  struct Caso {
    const char* que;
    bool sin_clase;
    bool ofrecer;
  };
  const Caso casos[] = {
      {"missing picture", false, false}, {"missing picture, offered", false, true},
      {"no window class", true, false},  {"no window class, offered", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Ejecutar({
        [&] {
          if (c.sin_clase) UnregisterClass("CWNDPREVIEWINFO", GetModuleHandle(nullptr));
          const std::string ruta =
              c.sin_clase ? std::string(AppPath.ptr()) + "Image\\1.bmp" : std::string("Z:\\no\\such\\9.bmp");
          EXPECT_FALSE(ShowPreviewInfo(HwndPrincipal, 0, ruta.c_str(), c.ofrecer));
        },
        [&] {
          EXPECT_EQ(Ventana("CWNDPREVIEWINFO"), nullptr);
          HWND mensaje = Ventana("CWNDMENSAJE");
          EXPECT_EQ(mensaje != nullptr, c.ofrecer);
          // The message window disables its owner while it shows; nothing else may.
          EXPECT_EQ(IsWindowEnabled(HwndPrincipal) != FALSE, !c.ofrecer);
        },
    });
  }
}

// The player quits while the closing screens of a finished puzzle show: the background window's
// destruction takes them down, and none of them opens the next screen over the dying window, which
// would outlive the program (the fixture fails a run that leaves a window).
TEST_F(InfoTest, QuittingDuringTheClosingScreensLeavesNoWindowBehind) {
  struct Caso {
    const char* que;
    bool clip;            // the completion clip plays, instead of the information window showing
    bool con_informacion; // the finished picture has an information window
  };
  for (const Caso c : {Caso{"information window", false, true}, Caso{"clip of a numbered picture", true, true},
                       Caso{"clip of a picture without information", true, false}}) {
    SCOPED_TRACE(c.que);
    const std::string ruta = c.con_informacion ? std::string("C:\\VELMORA\\Image\\1.bmp") : Imagen("foto.bmp", 40, 30);
    Ejecutar({[&] {
                ASSERT_TRUE(ilActual.OpenImageFile(ruta.c_str()));
                if (c.clip) PlayVideo(1);
                else EXPECT_TRUE(ShowPreviewInfo(HwndPrincipal, 0, ruta.c_str(), true));
              },
              [&] { EXPECT_NE(Ventana(c.clip ? "CWNDVIDEO" : "CWNDPREVIEWINFO"), nullptr); }});
    ilActual.CloseImageFile();
  }
}

TEST(NumeroDeImagen, OnlyAllDigitBaseNamesAreNumbers) {
  const struct {
    const char* nombre;
    int numero;
  } casos[] = {
      {"3.bmp", 3}, {"15.BMP", 15}, {"03.bmp", 3}, {"3", 3}, {"3abc.bmp", 0}, {"abc.bmp", 0},
      {".bmp", 0},  {"", 0},        {"-3.bmp", 0}, {"3.5.bmp", 0}, {" 3.bmp", 0}, {"99999999999.bmp", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroDeImagen(c.nombre), c.numero) << c.nombre;
}

}  // namespace
}  // namespace app_test
