// The clips on the real program: the intro and what ends it, a missing or damaged clip, the frames
// on screen against the asset tool's own drawings, the completion chain, the framed clip's buttons
// and its web link, and the music paused around a clip.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/background_window.h"
#include "AppFixture.h"
#include "base/Clock.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "mci/MciLog.h"
#include "media/CairoCanvas.h"
#include "media/ClipScenes.h"
#include "media/music.h"
#include "media/PictureDetail.h"
#include "media/PictureRenderer.h"
#include "media/web_site.h"
#include "puzzle/avisos.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/video_window.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "win32/kernel.h"
#include "win32/mmsystem.h"
#include "wm/Input.h"

namespace app_test {
namespace {

using plat::mci::LogEntry;

std::uint64_t Ahora() { return plat::Clock::instance().now_ms(); }

class VideoTest : public AppTest {
 protected:
  static bool Activa(const char* clase) {
    HWND h = Ventana(clase);
    return h && IsWindowEnabled(h) && GetActiveWindow() == h;
  }
  // The clip's window at the end of a puzzle, then what the finished picture leads to.
  static HWND TrasElClip() {
    if (HWND info = Ventana("CWNDPREVIEWINFO")) return info;
    return Ventana("CWNDMENSAJE");
  }
  // The framed clip's buttons in creation order: close, play again, web site.
  static HWND BotonVideo(int n) { return Hijo(Ventana("CWNDVIDEO"), "CZRCOMMAND", n); }
};

// --- what ends the intro

struct Fin {
  const char* nombre;
  void (*accion)(plat::HeadlessBackend& hb);
  bool termina;
};

class IntroTest : public VideoTest, public ::testing::WithParamInterface<Fin> {};

TEST_P(IntroTest, EndsOnACharacterOrAReleaseButNotOnKeysWithoutText) {
  const Fin f = GetParam();
  ConIntro();
  Ejecutar({[&] {
              ASSERT_NE(Ventana("CWNDVIDEO"), nullptr);
              EXPECT_EQ(Ventana("CWNDBACK"), nullptr) << "the main screen waits for the clip";
              EXPECT_EQ(ModoVideo(), 2);
              f.accion(hb());
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDVIDEO") == nullptr, f.termina) << f.nombre;
              EXPECT_EQ(Activa("CWNDBACK"), f.termina) << f.nombre;
              if (!f.termina) SendMessage(Ventana("CWNDVIDEO"), WM_CHAR, 'x', 0);
            }});
}

INSTANTIATE_TEST_SUITE_P(
    Input, IntroTest,
    ::testing::Values(Fin{"key x", [](plat::HeadlessBackend& hb) { hb.text("x"); }, true},
                      Fin{"click", [](plat::HeadlessBackend& hb) { hb.click(400, 300); }, true},
                      Fin{"button up", [](plat::HeadlessBackend& hb) { hb.release(10, 10); }, true},
                      Fin{"Left", [](plat::HeadlessBackend& hb) { hb.key(VK_LEFT); }, false},
                      Fin{"F1", [](plat::HeadlessBackend& hb) { hb.key(VK_F1); }, false}),
    [](const auto& info) {
      std::string n = info.param.nombre;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST_F(IntroTest, EndsOnItsNoticeAfterFiveSeconds) {
  ConIntro();
  std::uint64_t inicio = 0;
  Ejecutar({[&] {
              inicio = Ahora();
              Esperar(4990);
            },
            [&] {
              EXPECT_NE(Ventana("CWNDVIDEO"), nullptr) << "still playing at 4.99 s";
              Esperar(20);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr);
              EXPECT_TRUE(Activa("CWNDBACK"));
              // The notice came at the clip's end, 5.0 s after the start.
              const auto& log = plat::mci::log();
              auto fin = std::find_if(log.begin(), log.end(), [](const LogEntry& e) {
                return e.kind == LogEntry::Kind::Notice && e.code == MCI_NOTIFY_SUCCESSFUL;
              });
              ASSERT_NE(fin, log.end());
              EXPECT_EQ(fin->time_ms - inicio, 5000u);
            }});
}

// The desktop's close request during the intro ends the program; the main screen is never built.
TEST_F(IntroTest, TheDesktopsCloseEndsTheProgram) {
  ConIntro();
  bool despues = false;
  TerminaEnElPaso(1);
  Ejecutar({[&] {
              ASSERT_NE(Ventana("CWNDVIDEO"), nullptr);
              plat::post_quit();
            },
            [&] { despues = true; }});
  EXPECT_FALSE(despues) << "the program ran on after the close";
  for (const LogEntry& e : plat::mci::log()) EXPECT_NE(e.command, MCI_SET) << "the music, opened with the main screen, never was";
}

// A run folder without the clip, or with a damaged one, starts at the main screen.
class IntroSinClipTest : public VideoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IntroSinClipTest, GoesStraightToTheMainScreen) {
  CarpetaSinClip("2.avi", GetParam());
  ConIntro();
  Ejecutar({[&] {
    EXPECT_EQ(Ahora(), plat::Clock::VIRTUAL_START_TICK) << "no time spent on a clip";
    EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr);
    EXPECT_TRUE(Activa("CWNDBACK"));
    EXPECT_EQ(DispositivoVideo(), 0u);
  }});
}

INSTANTIATE_TEST_SUITE_P(Clip, IntroSinClipTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Damaged" : "Missing"); });

// --- frames on screen

struct Clip {
  int modo;
  mkassets::ClipFormat formato;
  int dibujo;  // the puzzle picture the clip shows
  void (*dibujar)(const mkassets::CairoCanvas&, const mkassets::CairoCanvas&, double);
};

const Clip CLIPS[] = {
    {2, mkassets::INTRO_CLIP, 2, mkassets::draw_intro_frame},
    {1, mkassets::COMPLETION_CLIP, 7, mkassets::draw_completion_frame},
    {0, mkassets::FRAMED_CLIP, 1, mkassets::draw_framed_frame},
};

// PSNR in dB of the screen's rectangle at (x, y) against the drawing of the frame (RGB).
double Psnr(plat::HeadlessBackend& hb, int x, int y, const mkassets::CairoCanvas& frame) {
  const std::vector<uint8_t> rgba = frame.rgba();
  double error = 0;
  for (int j = 0; j < frame.height(); ++j) {
    for (int i = 0; i < frame.width(); ++i) {
      const std::uint32_t p = hb.pixel(x + i, y + j);
      const uint8_t* q = &rgba[(static_cast<std::size_t>(j) * frame.width() + i) * 4];
      const int d[3] = {static_cast<int>((p >> 16) & 0xFF) - q[0], static_cast<int>((p >> 8) & 0xFF) - q[1],
                        static_cast<int>(p & 0xFF) - q[2]};
      for (int c : d) error += c * c;
    }
  }
  const double mse = error / (3.0 * frame.width() * frame.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

bool NegroFuera(plat::HeadlessBackend& hb, int ancho, int alto, int x, int y, int w, int h) {
  for (int j = 0; j < alto; j += 3)
    for (int i = 0; i < ancho; i += 3)
      if ((i < x || i >= x + w || j < y || j >= y + h) && hb.pixel(i, j) != 0) return false;
  return true;
}

struct Fidelidad {
  int clip;  // index in CLIPS
  int ancho, alto;
};

class FrameTest : public VideoTest, public ::testing::WithParamInterface<Fidelidad> {};

TEST_P(FrameTest, FramesAtTheirTimesMatchTheDrawingsCentredOnBlack) {
  const Fidelidad p = GetParam();
  const Clip& c = CLIPS[p.clip];
  mkassets::CairoCanvas dibujo(mkassets::PICTURE_WIDTH, mkassets::PICTURE_HEIGHT);
  std::string error;
  ASSERT_TRUE(mkassets::render_picture(VELMORA_ASSETS_DIR, c.dibujo, dibujo, &error)) << error;
  const int w = c.formato.width, h = c.formato.height;
  const int x = (p.ancho - w) / 2, y = (p.alto - h) / 2;
  const int cuadros[] = {0, c.formato.frames / 2, c.formato.frames - 1};
  std::uint64_t inicio = 0;
  std::vector<Paso> pasos;
  if (c.modo == 2) {
    ConIntro();
    pasos.push_back([&] { inicio = Ahora(); });
  } else {
    pasos.push_back([&] {
      PlayVideo(c.modo);
      inicio = Ahora();
    });
  }
  for (int k : cuadros) {
    pasos.push_back([&, k] { Esperar(inicio + k * 1000 / c.formato.fps + 1 - Ahora()); });
    pasos.push_back([&, k] {
      mkassets::CairoCanvas cuadro(w, h);
      cairo_save(cuadro.cr());
      c.dibujar(cuadro, dibujo, static_cast<double>(k) / c.formato.fps);
      cairo_restore(cuadro.cr());
      EXPECT_GE(Psnr(hb(), x, y, cuadro), 30.0) << "frame " << k;
      if (c.modo != 0) {
        EXPECT_TRUE(NegroFuera(hb(), p.ancho, p.alto, x, y, w, h)) << "frame " << k;
      }
    });
  }
  pasos.push_back([&] { SendMessage(Ventana("CWNDVIDEO"), WM_CLOSE, 0, 0); });
  Ejecutar(p.ancho, p.alto, 32, pasos);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameTest,
                         ::testing::Values(Fidelidad{0, 800, 600}, Fidelidad{0, 1024, 768}, Fidelidad{1, 800, 600},
                                           Fidelidad{1, 1024, 768}, Fidelidad{2, 800, 600}, Fidelidad{2, 1024, 768}),
                         [](const auto& info) {
                           return "Mode" + std::to_string(CLIPS[info.param.clip].modo) + "_" +
                                  std::to_string(info.param.ancho) + "x" + std::to_string(info.param.alto);
                         });

// --- the completion chain

struct Indice {
  const char* ruta;
  int indice;
};

class IndiceTest : public VideoTest, public ::testing::WithParamInterface<Indice> {};

TEST_P(IndiceTest, WholeBaseNameInDigitsWithItsStrings) {
  const Indice p = GetParam();
  Ejecutar({[&] { EXPECT_EQ(IndiceInfoDeRuta(p.ruta), p.indice) << p.ruta; }});
}

INSTANTIATE_TEST_SUITE_P(Names, IndiceTest,
                         ::testing::Values(Indice{"C:\\VELMORA\\Image\\12.bmp", 11}, Indice{"C:\\VELMORA\\Image\\7.bmp", 6},
                                           Indice{"C:\\VELMORA\\image\\1.BMP", 0}, Indice{"Z:\\tmp\\15.bmp", 14},
                                           Indice{"C:\\VELMORA\\Image\\Sunset.bmp", -1},
                                           Indice{"C:\\VELMORA\\Image\\100.bmp", -1},
                                           Indice{"C:\\VELMORA\\Image\\.BMP", -1}, Indice{"C:\\VELMORA\\Image\\0.bmp", -1},
                                           Indice{"C:\\VELMORA\\Image\\16.bmp", -1}, Indice{"C:\\Pictures\\a12.bmp", -1},
                                           Indice{"C:\\VELMORA\\Image\\12.jpg", -1}, Indice{"", -1}));


TEST_F(VideoTest, FinishedPuzzlePlaysTheCompletionClipThenThePicturesInformation) {
  std::uint64_t inicio = 0;
  Ejecutar({[&] {
              ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\12.bmp"));
              NotificarFinPuzzle();
              inicio = Ahora();
              EXPECT_EQ(ModoVideo(), 1);
              EXPECT_FALSE(IsWindowEnabled(HwndPrincipal)) << "the main screen waits under the clip";
              Esperar(3400);
            },
            [&] {
              EXPECT_NE(Ventana("CWNDVIDEO"), nullptr) << "1.avi lasts 3.5 s";
              EXPECT_EQ(TrasElClip(), nullptr);
              Esperar(200);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr);
              EXPECT_NE(TrasElClip(), nullptr) << "after " << Ahora() - inicio << " ms";
            }});
}

// --- the framed clip

void Pulsar(HWND boton) { SendMessage(GetParent(boton), WM_ZRMESSAGE, ZRCOMMAND_CLICK, reinterpret_cast<LPARAM>(boton)); }

std::vector<UINT> ComandosClip(std::size_t desde) {
  std::vector<UINT> comandos;
  const auto& log = plat::mci::log();
  for (std::size_t i = desde; i < log.size(); ++i)
    if (log[i].kind == LogEntry::Kind::Command && log[i].device == DispositivoVideo()) comandos.push_back(log[i].command);
  return comandos;
}

TEST_F(VideoTest, FramedClipPlaysAgainOnlyOnceStopped) {
  std::size_t marca = 0;
  HWND otra_vez = nullptr;
  Ejecutar({[&] {
              PlayVideo(0);
              ASSERT_NE(Ventana("CWNDVIDEO"), nullptr);
              EXPECT_EQ(ModoVideo(), 0);
              otra_vez = BotonVideo(1);
              ASSERT_NE(otra_vez, nullptr);
              Esperar(1000);
            },
            [&] {
              marca = plat::mci::log().size();
              Pulsar(otra_vez);
              EXPECT_EQ(ComandosClip(marca), (std::vector<UINT>{MCI_STATUS})) << "playing: only the question";
              Esperar(2000);
            },
            [&] {
              EXPECT_NE(Ventana("CWNDVIDEO"), nullptr) << "the framed clip stays after its end";
              EXPECT_NE(DispositivoVideo(), 0u);
              marca = plat::mci::log().size();
              Pulsar(otra_vez);
              EXPECT_EQ(ComandosClip(marca), (std::vector<UINT>{MCI_STATUS, MCI_SEEK, MCI_PLAY}));
              Esperar(100);
            },
            [&] {
              SendMessage(Ventana("CWNDVIDEO"), WM_CHAR, 'x', 0);
              EXPECT_NE(Ventana("CWNDVIDEO"), nullptr) << "characters do not close the framed clip";
              Pulsar(BotonVideo(0));
              EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr) << "its close button does";
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
            }});
}

// The tab below the box buttons, on every screen size above the options bar, opens the framed clip.
class TabTest : public VideoTest, public ::testing::WithParamInterface<int> {};

TEST_P(TabTest, TheClipTabBelowTheBoxButtonsOpensTheFramedClip) {
  const int alto = GetParam();
  const int ancho = alto * 4 / 3;
  Ejecutar(ancho, alto, 32, {[&] {
                               const int y = VideoTabY(alto);
                               EXPECT_LE(y + 90, alto - ALTO_BARRA_OPC) << "clear of the options bar";
                               EXPECT_GT(y, alto / 2 - 112 + 46 * NUM_BOTONES_BOX) << "below the last box button";
                               hb().click(ancho - 12, y + 45);
                             },
                             [&] {
                               EXPECT_EQ(ModoVideo(), 0);
                               EXPECT_NE(Ventana("CWNDVIDEO"), nullptr);
                               Pulsar(BotonVideo(0));
                               EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr);
                             }});
}

INSTANTIATE_TEST_SUITE_P(Screens, TabTest, ::testing::Values(600, 768));

// The web button stops the clip and asks; yes opens the address through the shell as one argument.
struct Web {
  const char* ini;  // key Web of section Velmora, or null
  bool si;
  const char* abierta;  // the address the shell is asked to open, or null for none
};

class WebTest : public VideoTest, public ::testing::WithParamInterface<Web> {};

TEST_P(WebTest, StopsAsksAndOpensOnlyAValidAddress) {
  const Web p = GetParam();
  Ejecutar({[&] {
              if (p.ini) {
                ASSERT_TRUE(WritePrivateProfileString("Velmora", "Web", p.ini, "Velmora.ini"));
              }
              PlayVideo(0);
              Esperar(500);
            },
            [&] {
              const std::size_t marca = plat::mci::log().size();
              Pulsar(BotonVideo(2));
              EXPECT_EQ(ComandosClip(marca), (std::vector<UINT>{MCI_STATUS, MCI_STOP}));
              HWND pregunta = Ventana("CWNDMENSAJE");
              ASSERT_NE(pregunta, nullptr);
              // OK is the message window's first button, Cancel its second.
              HWND boton = Hijo(pregunta, "CZRCOMMAND", p.si ? 0 : 1);
              ASSERT_NE(boton, nullptr);
              SendMessage(pregunta, WM_ZRMESSAGE, ZRCOMMAND_CLICK, reinterpret_cast<LPARAM>(boton));
              Esperar(200);
            },
            [&] {
              const auto& abiertos = hb().shell_requests();
              if (!p.abierta) {
                EXPECT_TRUE(abiertos.empty());
              } else {
                ASSERT_EQ(abiertos.size(), 1u);
                EXPECT_EQ(abiertos[0], (std::vector<std::string>{"xdg-open", p.abierta}));
              }
              SendMessage(Ventana("CWNDVIDEO"), WM_CLOSE, 0, 0);
            }});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WebTest,
    ::testing::Values(Web{nullptr, true, VELMORA_WEB_SITE}, Web{nullptr, false, nullptr},
                      Web{"https://example.org/a;b$(x)", true, "https://example.org/a;b$(x)"},
                      Web{"http://example.org/", true, "http://example.org/"},
                      Web{"ftp://example.org/", true, nullptr}, Web{"https://example.org/a b", true, nullptr},
                      Web{"file:///etc/passwd", true, nullptr}, Web{"https://", true, nullptr}));

TEST(WebAddressTest, OnlyHttpAddressesOfPrintableAscii) {
  EXPECT_TRUE(DireccionWebValida("https://velmora.example/"));
  EXPECT_TRUE(DireccionWebValida("HTTP://velmora.example/path?q=1"));
  EXPECT_FALSE(DireccionWebValida(nullptr));
  EXPECT_FALSE(DireccionWebValida("velmora.example"));
  EXPECT_FALSE(DireccionWebValida("https://velmora.example/\tx"));
  EXPECT_FALSE(DireccionWebValida("https://velmora.example/\x7f"));
  EXPECT_FALSE(DireccionWebValida("https://velmora.example/\xe9"));
  EXPECT_FALSE(DireccionWebValida(("https://" + std::string(MAX_PATH, 'a')).c_str()));
}

TEST(WebAddressTest, AnAddressNamesAHost) {
  struct Caso {
    const char* direccion;
    bool valida;
  };
  for (const Caso& c : {Caso{"https:///path", false}, Caso{"http://?q=1", false}, Caso{"https://#top", false},
                        Caso{"https://user@/x", false}, Caso{"https://:443/", false}, Caso{"https://[]/", false},
                        Caso{"https://[::1]:8080/", true}, Caso{"https://user@velmora.example:8080/x", true},
                        Caso{"http://a", true}, Caso{"https://velmora.example?q", true}})
    EXPECT_EQ(DireccionWebValida(c.direccion), c.valida) << c.direccion;
}

// --- the music around a clip

std::size_t Primero(std::size_t desde, MCIDEVICEID device, UINT command) {
  const auto& log = plat::mci::log();
  for (std::size_t i = desde; i < log.size(); ++i)
    if (log[i].kind == LogEntry::Kind::Command && log[i].device == device && log[i].command == command) return i;
  return log.size();
}

TEST_F(VideoTest, MusicPausesForTheClipAndGoesOnAfterIt) {
  MCIDEVICEID clip = 0;
  Ejecutar({[&] {
              ASSERT_NE(IdCdTrack, 0u) << "the run folder has its disc";
              PlayVideo(1);
              clip = DispositivoVideo();
              ASSERT_NE(clip, 0u);
              hb().text("x");
            },
            [&] {
              const std::size_t pausa = Primero(0, IdCdTrack, MCI_PAUSE);
              const std::size_t play = Primero(0, clip, MCI_PLAY);
              const std::size_t cierre = Primero(0, clip, MCI_CLOSE);
              const std::size_t sigue = Primero(cierre, IdCdTrack, MCI_PLAY);
              EXPECT_LT(pausa, play);
              EXPECT_LT(cierre, plat::mci::log().size());
              EXPECT_LT(sigue, plat::mci::log().size()) << "the music goes on after the clip";
            }});
}

TEST_F(VideoTest, MusicGoesOnWhenTheClipWillNotPlayAfterThePause) {
  CarpetaSinClip("1.avi", true);
  Ejecutar({[&] {
    ASSERT_NE(IdCdTrack, 0u);
    const std::size_t marca = plat::mci::log().size();
    PlayVideo(1);
    EXPECT_EQ(Ventana("CWNDVIDEO"), nullptr);
    // The clip opened, its play failed: the music had been paused, and is resumed.
    const std::size_t pausa = Primero(marca, IdCdTrack, MCI_PAUSE);
    ASSERT_LT(pausa, plat::mci::log().size());
    const auto& log = plat::mci::log();
    auto abierto = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(marca), log.end(), [](const LogEntry& e) {
      return e.kind == LogEntry::Kind::Command && e.command == MCI_OPEN && e.result == 0;
    });
    ASSERT_NE(abierto, log.end()) << "the damaged clip opens";
    EXPECT_LT(static_cast<std::size_t>(abierto - log.begin()), pausa);
    EXPECT_LT(Primero(pausa, IdCdTrack, MCI_PLAY), plat::mci::log().size()) << "paused, then resumed";
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    ASSERT_EQ(mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
    EXPECT_EQ(status.dwReturn, MCI_MODE_PLAY);
    // The chain still went on to the finished picture's next step.
    EXPECT_NE(TrasElClip(), nullptr);
  }});
}

}  // namespace
}  // namespace app_test
