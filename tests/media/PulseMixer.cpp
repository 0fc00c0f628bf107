// The music window's slides on the system mixer: alsa-lib's default device is a private PulseAudio
// server started by pulse_mixer.sh, whose "Master" element is the null sink's volume. Run only
// through that script (NoSystemMixerTest after the server is gone).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "mixer/Mixer.h"
#include "screens/settings/music_window.h"
#include "win32/mmsystem.h"

namespace app_test {
namespace {

// The null sink's volume in percent, as pactl reports it, or -1.
int VolumenDelServidor() {
  FILE* salida = popen("pactl get-sink-volume @DEFAULT_SINK@", "r");
  if (!salida) return -1;
  char linea[512] = {};
  const std::size_t leidos = std::fread(linea, 1, sizeof linea - 1, salida);
  pclose(salida);
  const std::string texto(linea, leidos);
  const std::size_t barra = texto.find('/');
  return barra == std::string::npos ? -1 : std::atoi(texto.c_str() + barra + 1);
}

class SlidesOnTheSystem : public AppTest {
 protected:
  static plat::mixer::Line& Linea(DWORD tipo) { return *plat::mixer::Mixer::instance().line_by_type(tipo); }
  static HWND SlideGeneral() { return Hijo(HwndMusica, "CZRSLIDE", 0); }
  static int Valor(HWND slide) { return static_cast<int>(SendMessage(slide, ZRSLIDE_GETVALUE, 0, 0)); }
  // The screen point of the master slide's knob centre at value v.
  static POINT Knob(int v) {
    POINT p{69, 236 - 136 * v / 99};
    ClientToScreen(HwndMusica, &p);
    return p;
  }
};

class PulseMixerTest : public SlidesOnTheSystem {};

TEST_F(PulseMixerTest, TheMasterSlideIsTheServersVolumeBothWays) {
  ASSERT_EQ(std::system("pactl set-sink-volume @DEFAULT_SINK@ 100%"), 0);
  int intentos = 0;
  std::vector<Paso> pasos = {
      [&] {
        hb().allow_system_mixer(true);
        ShowMusica(HwndPrincipal);
      },
      [&] {
        EXPECT_NE(Linea(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS).system, nullptr) << "Master is the server's";
        EXPECT_EQ(Linea(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT).system, nullptr) << "no PCM: the program's own gain";
        EXPECT_EQ(Valor(SlideGeneral()), 99);
        const POINT p = Knob(99);
        hb().press(p.x, p.y);
      },
      [&] {
        const POINT p = Knob(50);
        hb().move(p.x, p.y);
      },
      [&] {
        const POINT p = Knob(50);
        hb().release(p.x, p.y);
      },
      [&] {
        EXPECT_EQ(Valor(SlideGeneral()), 50);
        EXPECT_EQ(VolumenDelServidor(), 50) << "the slide moved the server's volume";
        hb().clear_trace();
        ASSERT_EQ(std::system("pactl set-sink-volume @DEFAULT_SINK@ 30%"), 0);
      }};
  // The server's event comes in its own time; the loop reads it on a wake.
  for (int i = 0; i < 40; ++i)
    pasos.push_back([&] {
      if (Valor(SlideGeneral()) == 30) return;
      ++intentos;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      Esperar(100);
    });
  pasos.push_back([&] {
    EXPECT_EQ(Valor(SlideGeneral()), 30) << "a volume changed outside moved the slide";
    bool aviso = false;
    for (const auto& e : hb().trace()) aviso |= e.hwnd == HwndMusica && e.message == MM_MIXM_CONTROL_CHANGE;
    EXPECT_TRUE(aviso);
    EXPECT_LT(intentos, 40);
  });
  Ejecutar(pasos);
}

class NoSystemMixerTest : public SlidesOnTheSystem {};

TEST_F(NoSystemMixerTest, WithoutAServerTheLinesAreTheProgramsOwn) {
  Ejecutar({[&] {
              hb().allow_system_mixer(true);
              ShowMusica(HwndPrincipal);
            },
            [&] {
              for (DWORD tipo : {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT,
                                 MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC})
                EXPECT_EQ(Linea(tipo).system, nullptr);
              EXPECT_EQ(Valor(SlideGeneral()), 99);
            }});
}

}  // namespace
}  // namespace app_test
