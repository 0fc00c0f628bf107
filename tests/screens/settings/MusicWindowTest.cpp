// The music window and the music player inside the real program on the headless layer: opening from
// the tool bar, OK and Cancel, the track selectors and the remembered track, the slides against the
// mixer's notices, and the music's own loop.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <strings.h>

#include "AppFixture.h"
#include "automation/Dump.h"
#include "base/Clock.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "mci/MciLog.h"
#include "media/music.h"
#include "mixer/Mixer.h"
#include "screens/settings/music_window.h"
#include "screens/table/tool_bar.h"
#include "win32/mmsystem.h"

namespace app_test {
namespace {

constexpr int SLIDE_Y_CERO = 236;
constexpr int SLIDE_RECORRIDO = 136;

class MusicWindowTest : public AppTest {
 protected:
  void EscribirIni(const std::string& texto) {
    std::filesystem::create_directories(Carpeta() + "/config");
    std::ofstream(Carpeta() + "/config/Velmora.ini", std::ios::binary) << texto;
  }
  // The settings file, whatever the case of its name.
  std::string LeerIni() {
    for (const auto& entrada : std::filesystem::directory_iterator(Carpeta() + "/config")) {
      if (strcasecmp(entrada.path().filename().c_str(), "velmora.ini") != 0) continue;
      std::ifstream in(entrada.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return "";
  }
  static DWORD ModoCd() {
    MCI_STATUS_PARMS s{};
    s.dwItem = MCI_STATUS_MODE;
    if (mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&s))) return 0;
    return static_cast<DWORD>(s.dwReturn);
  }
  static DWORD PistaCd() {
    MCI_STATUS_PARMS s{};
    s.dwItem = MCI_STATUS_CURRENT_TRACK;
    if (mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&s))) return 0;
    return static_cast<DWORD>(s.dwReturn);
  }
  // A CD track's length as the device reports it; the device goes back to tracks and minutes.
  static DWORD LargoPistaMs(DWORD pista) {
    MCI_SET_PARMS formato{};
    formato.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommand(IdCdTrack, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&formato));
    MCI_STATUS_PARMS s{};
    s.dwItem = MCI_STATUS_LENGTH;
    s.dwTrack = pista;
    EXPECT_EQ(mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK, reinterpret_cast<DWORD_PTR>(&s)), 0u);
    formato.dwTimeFormat = MCI_FORMAT_TMSF;
    mciSendCommand(IdCdTrack, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&formato));
    return static_cast<DWORD>(s.dwReturn);
  }
  static HWND SlideGeneral() { return Hijo(HwndMusica, "CZRSLIDE", 0); }
  static HWND Selector(int k) { return Hijo(HwndMusica, "CZRTXT", k); }
  static int Valor(HWND slide) { return static_cast<int>(SendMessage(slide, ZRSLIDE_GETVALUE, 0, 0)); }
  // The screen point of the master slide's knob centre at value v.
  static POINT Knob(int v) {
    POINT p{69, SLIDE_Y_CERO - SLIDE_RECORRIDO * v / 99};
    ClientToScreen(HwndMusica, &p);
    return p;
  }
  static void Clic(HWND control) {
    RECT r = Rect(control);
    plat::HeadlessBackend::current()->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A change made outside the program: another handle of the mixer sets the master line.
  static void CambioExterno(int porcentaje) {
    HMIXER otro = nullptr;
    ASSERT_EQ(mixerOpen(&otro, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    plat::mixer::Line* linea = plat::mixer::Mixer::instance().line_by_type(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    ASSERT_TRUE(plat::mixer::Mixer::instance().set_value(*linea, static_cast<DWORD>(porcentaje) * 655));
    mixerClose(otro);
  }
};

TEST_F(MusicWindowTest, TheToolBarOpensItCentredOverTheDisabledBackground) {
  Ejecutar({[&] { hb().move(10, 300); },
            [&] { Esperar(300); },
            [&] {
              ASSERT_TRUE(HerramientasAbierto);
              RECT r = Rect(Hijo(HwndHerramientas, "CZRANIM", 2));
              hb().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            },
            [&] {
              ASSERT_NE(HwndMusica, nullptr);
              const RECT r = Rect(HwndMusica);
              EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
              EXPECT_EQ(r.top, (600 - (r.bottom - r.top)) / 2);
              EXPECT_EQ(GetWindow(HwndMusica, GW_OWNER), HwndPrincipal);
              EXPECT_FALSE(IsWindowEnabled(HwndPrincipal));
              // The track playing is shown in the selected colour.
              EXPECT_EQ(SendMessage(Selector(0), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColorResalt));
              EXPECT_EQ(SendMessage(Selector(4), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColor));
              Clic(Hijo(HwndMusica, "CZRCOMMAND", 0));
            },
            [&] {
              EXPECT_EQ(HwndMusica, nullptr);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
              EXPECT_EQ(ModoCd(), MCI_MODE_PLAY) << "OK keeps the music";
            }});
}

TEST_F(MusicWindowTest, CancelStopsTheMusicAndTheNextStartStaysSilent) {
  Ejecutar({[&] {
              EXPECT_EQ(ModoCd(), MCI_MODE_PLAY) << "the music starts by itself";
              ShowMusica(HwndPrincipal);
            },
            [&] { Clic(Hijo(HwndMusica, "CZRCOMMAND", 1)); },
            [&] {
              EXPECT_EQ(HwndMusica, nullptr);
              EXPECT_EQ(IdCdTrack, 0u);
            }});
  EXPECT_NE(LeerIni().find("Music=0"), std::string::npos);
  Ejecutar({[&] { EXPECT_EQ(IdCdTrack, 0u); }});
}

TEST_F(MusicWindowTest, ChoosingATrackPlaysItAndRemembersIt) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] { Clic(Selector(2)); },
            [&] {
              EXPECT_EQ(NumTrack, 2);
              EXPECT_EQ(PistaCd(), 3u);
              EXPECT_EQ(SendMessage(Selector(2), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColorResalt));
              EXPECT_EQ(SendMessage(Selector(0), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColor));
              // Back to the first track, which four selectors could never reach again.
              Clic(Selector(0));
            },
            [&] {
              EXPECT_EQ(NumTrack, 0);
              EXPECT_EQ(PistaCd(), 1u);
              EXPECT_EQ(SendMessage(Selector(2), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColor));
              Clic(Selector(4));
            }});
  const std::string ini = LeerIni();
  EXPECT_NE(ini.find("Track=4"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Music=1"), std::string::npos) << ini;
  // The next start plays the remembered track.
  Ejecutar({[&] {
    EXPECT_EQ(NumTrack, 4);
    EXPECT_EQ(PistaCd(), 5u);
  }});
}

TEST_F(MusicWindowTest, AfterCancelTheHighlightedTrackStartsTheMusicToo) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] { Clic(Selector(3)); },
            [&] { Clic(Hijo(HwndMusica, "CZRCOMMAND", 1)); },
            [&] {
              ASSERT_EQ(IdCdTrack, 0u);
              ShowMusica(HwndPrincipal);
            },
            [&] {
              ASSERT_EQ(NumTrack, 3);
              EXPECT_EQ(SendMessage(Selector(3), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColorResalt));
              Clic(Selector(3));
            },
            [&] {
              EXPECT_NE(IdCdTrack, 0u);
              EXPECT_EQ(ModoCd(), MCI_MODE_PLAY);
              EXPECT_EQ(PistaCd(), 4u);
              EXPECT_EQ(SendMessage(Selector(3), ZRTXT_GETFORECOLOR, 0, 0), static_cast<LRESULT>(FontColorResalt));
              // The track playing plays on when it is chosen again: no restart from its beginning.
              plat::mci::clear_log();
              Clic(Selector(3));
            },
            [&] {
              for (const auto& e : plat::mci::log())
                EXPECT_FALSE(e.kind == plat::mci::LogEntry::Kind::Command && e.command == MCI_PLAY);
            }});
  EXPECT_NE(LeerIni().find("Music=1"), std::string::npos) << LeerIni();
}

TEST_F(MusicWindowTest, TheSettingsFileIsSpelledOneWay) {
  // Cancel writes first to a folder without the file: the name it creates is the one the README gives.
  Ejecutar({[&] { ShowMusica(HwndPrincipal); }, [&] { Clic(Hijo(HwndMusica, "CZRCOMMAND", 1)); }});
  std::vector<std::string> nombres;
  for (const auto& entrada : std::filesystem::directory_iterator(Carpeta() + "/config"))
    if (strcasecmp(entrada.path().filename().c_str(), "velmora.ini") == 0) nombres.push_back(entrada.path().filename());
  EXPECT_EQ(nombres, std::vector<std::string>{"Velmora.ini"});
}

struct ClaveTrack {
  const char* ini;  // null: no file
  int numTrack;
};

class TrackKeyTest : public MusicWindowTest, public ::testing::WithParamInterface<ClaveTrack> {};

TEST_P(TrackKeyTest, TheWindowReadsTheTrackAtEachOpening) {
  if (GetParam().ini) EscribirIni(GetParam().ini);
  Ejecutar({[&] {
              NumTrack = 1;
              ShowMusica(HwndPrincipal);
            },
            [&] { EXPECT_EQ(NumTrack, GetParam().numTrack); }});
}

INSTANTIATE_TEST_SUITE_P(Valores, TrackKeyTest,
                         ::testing::Values(ClaveTrack{nullptr, 0}, ClaveTrack{"[Velmora]\nIdioma=1\n", 0},
                                           ClaveTrack{"[Velmora]\nTrack=3\n", 3}, ClaveTrack{"[velmora]\ntrack=7\n", 0},
                                           ClaveTrack{"[Velmora]\nTrack=x\n", 0}, ClaveTrack{"[Velmora]\nTrack=\n", 0},
                                           // The edges of the five selectors, and one past each.
                                           ClaveTrack{"[Velmora]\nTrack=0\n", 0}, ClaveTrack{"[Velmora]\nTrack=4\n", 4},
                                           ClaveTrack{"[Velmora]\nTrack=5\n", 0}, ClaveTrack{"[Velmora]\nTrack=-1\n", 0}));

TEST_F(MusicWindowTest, AHeldSlideIgnoresTheMixerAndStaysWhereItWasDropped) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] {
              EXPECT_EQ(Valor(SlideGeneral()), 99) << "a full volume shows as 99";
              const POINT p = Knob(99);
              hb().press(p.x, p.y);
            },
            [&] {
              const POINT p = Knob(50);
              hb().move(p.x, p.y);
            },
            [&] {
              EXPECT_EQ(Valor(SlideGeneral()), 50);
              CambioExterno(20);  // while held: the knob stays under the hand
            },
            [&] {
              EXPECT_EQ(Valor(SlideGeneral()), 50);
              const POINT p = Knob(50);
              CambioExterno(50);
              hb().release(p.x, p.y);
            },
            [&] { Esperar(500); },
            [&] {
              // The fader reads back the 50 it was given: no notice moves the knob afterwards.
              EXPECT_EQ(Valor(SlideGeneral()), 50);
              plat::mixer::Line* linea =
                  plat::mixer::Mixer::instance().line_by_type(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
              EXPECT_EQ(linea->value, 50u * 655);
            }});
}

TEST_F(MusicWindowTest, ReleasingASlideShowsAChangeMadeWhileItWasHeld) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] {
              const POINT p = Knob(99);
              hb().press(p.x, p.y);
            },
            [&] {
              const POINT p = Knob(60);
              hb().move(p.x, p.y);
            },
            [&] { CambioExterno(20); },
            [&] { EXPECT_EQ(Valor(SlideGeneral()), 60) << "not under the hand"; },
            [&] {
              const POINT p = Knob(60);
              hb().release(p.x, p.y);
            },
            [&] {
              EXPECT_EQ(Valor(SlideGeneral()), 20) << "the fader as it is now";
              plat::mixer::Line* linea =
                  plat::mixer::Mixer::instance().line_by_type(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
              EXPECT_EQ(linea->value, 20u * 655) << "the release itself sets nothing";
            }});
}

TEST_F(MusicWindowTest, AChangeMadeOutsideMovesTheSlide) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] {
              SendMessage(SlideGeneral(), ZRSLIDE_SETCUADRO, 0, 0);
              CambioExterno(30);
            },
            [&] {
              EXPECT_EQ(Valor(SlideGeneral()), 30);
              EXPECT_EQ(SendMessage(SlideGeneral(), ZRSLIDE_GETCUADRO, 0, 0), 0);
              CambioExterno(100);
            },
            [&] { EXPECT_EQ(Valor(SlideGeneral()), 99); }});
}

TEST_F(MusicWindowTest, EachSuccessPlaysTheRangeAgain) {
  Ejecutar({[&] {
              plat::mci::clear_log();
              ShowMusica(HwndPrincipal);
            },
            [&] { Clic(Selector(1)); },
            [&] { Clic(Hijo(HwndMusica, "CZRCOMMAND", 0)); },
            [&] { Esperar(114'286 + 100); },
            [&] {
              EXPECT_EQ(ModoCd(), MCI_MODE_PLAY);
              EXPECT_EQ(PistaCd(), 2u);
              int exitos = 0, juegos = 0;
              for (const auto& e : plat::mci::log()) {
                if (e.kind == plat::mci::LogEntry::Kind::Notice && e.code == MCI_NOTIFY_SUCCESSFUL) ++exitos;
                if (e.kind == plat::mci::LogEntry::Kind::Command && e.command == MCI_PLAY) {
                  ++juegos;
                  EXPECT_EQ(e.from, MCI_MAKE_TMSF(2, 0, 0, 0));
                  EXPECT_EQ(e.to, MCI_MAKE_TMSF(3, 0, 0, 0));
                }
              }
              EXPECT_EQ(exitos, 1);
              EXPECT_EQ(juegos, 2);
            }});
}

// The five selectors' ranges as a CD player plays them: selector 3 runs on through track 5; each
// range ends with a success, on which the background window starts it again.
TEST_F(MusicWindowTest, EachSelectorPlaysItsOwnTracksAndStartsThemAgainAtTheirEnd) {
  struct Rango {
    int num_track;
    DWORD primera, ultima;  // CD tracks heard
  };
  for (const Rango r : {Rango{0, 1, 1}, Rango{1, 2, 2}, Rango{2, 3, 3}, Rango{3, 4, 5}, Rango{4, 5, 5}}) {
    SCOPED_TRACE(r.num_track);
    std::uint64_t fin = 0;
    Ejecutar({[&] {
                NumTrack = r.num_track;
                OpenMusic();
                plat::mci::clear_log();
                EXPECT_EQ(PistaCd(), r.primera);
                fin = plat::Clock::instance().now_ms();
                for (DWORD pista = r.primera; pista <= r.ultima; ++pista) fin += LargoPistaMs(pista);
                Esperar(fin - plat::Clock::instance().now_ms() - 1);
              },
              [&] {
                EXPECT_EQ(PistaCd(), r.ultima) << "the range's last track plays until its last moment";
                EXPECT_EQ(ModoCd(), MCI_MODE_PLAY);
                Esperar(1);
              },
              [&] {
                std::vector<std::uint64_t> exitos;
                for (const auto& e : plat::mci::log())
                  if (e.kind == plat::mci::LogEntry::Kind::Notice && e.code == MCI_NOTIFY_SUCCESSFUL) exitos.push_back(e.time_ms);
                EXPECT_EQ(exitos, std::vector<std::uint64_t>{fin});
                EXPECT_EQ(PistaCd(), r.primera) << "started again";
                EXPECT_EQ(ModoCd(), MCI_MODE_PLAY);
              }});
  }
}

TEST_F(MusicWindowTest, TheDumpShowsTheMusicAndTheVolumes) {
  Ejecutar({[&] { ShowMusica(HwndPrincipal); },
            [&] { Clic(Selector(2)); },
            [&] {
              CambioExterno(40);
              Esperar(2'000);
            },
            [&] {
              const std::string json = plat::automation::dump_json();
              EXPECT_NE(json.find(R"("cd": {"open": true, "mode": "playing", "track": 2, "position": "03:00:02:00"})"),
                        std::string::npos)
                  << json;
              EXPECT_NE(json.find(R"("mixer": {"master": 40, "wave": 100, "cd": 100})"), std::string::npos) << json;
              Clic(Hijo(HwndMusica, "CZRCOMMAND", 1));
            },
            [&] {
              const std::string json = plat::automation::dump_json();
              EXPECT_NE(json.find(R"("cd": {"open": false, "mode": null, "track": 2, "position": null})"),
                        std::string::npos)
                  << json;
            }});
}

}  // namespace
}  // namespace app_test
