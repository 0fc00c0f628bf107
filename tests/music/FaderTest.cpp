// Fader percentages over the layer's mixer: every range a fader may report, every percentage at and
// around the edges, the value written and the percentage read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "media/mixer.h"
#include "mixer/Mixer.h"

namespace {

// A fresh layer whose Windows folder is a scratch folder of the test.
void CapaNueva() {
  plat::HeadlessBackend::install();
  const auto carpeta = std::filesystem::temp_directory_path() / "velmora_music_tests" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta / "config");
  plat::set_folders({VELMORA_GAME_DIR, (carpeta / "config").string(), (carpeta / "data").string()});
  plat::mixer::Mixer::instance().reset_for_testing();
}

using plat::mixer::FaderRange;
using plat::mixer::Mixer;

struct Caso {
  FaderRange rango;
  int porcentaje;
  bool exito;
  DWORD escrito;  // the fader's value afterwards (its minimum when untouched)
  int leido;      // the percentage read back
};

class FaderTest : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override { CapaNueva(); }

  static DWORD IdVolumenGeneral() {
    DWORD linea = 0, control = 0;
    EXPECT_TRUE(BuscarIdComponente(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, linea));
    EXPECT_TRUE(BuscarIdControl(linea, MIXERCONTROL_CONTROLTYPE_VOLUME, control));
    return control;
  }
};

TEST_P(FaderTest, WritesThePercentageOnTheStepsAndReadsItBack) {
  const Caso& c = GetParam();
  Mixer::instance().configure_line_for_testing(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, c.rango);
  ASSERT_TRUE(AbrirMixer(nullptr));
  const DWORD control = IdVolumenGeneral();
  EXPECT_EQ(CambiarPorcentajeFader(control, c.porcentaje), c.exito);
  EXPECT_EQ(Mixer::instance().line_by_control(control)->value, c.escrito);
  int leido = -1;
  EXPECT_TRUE(BuscarPorcentajeFader(control, leido));
  EXPECT_EQ(leido, c.leido);
  EXPECT_TRUE(CerrarMixer());
}

constexpr FaderRange CAPA{0, 65500, 101};
constexpr FaderRange ANCHO{0, 65535, 65536};
constexpr FaderRange VACIO{5, 5, 2};
constexpr FaderRange CORTO{0, 87, 88};
constexpr FaderRange SIN_PASOS{0, 100, 0};
constexpr FaderRange UN_PASO{0, 100, 1};

INSTANTIATE_TEST_SUITE_P(
    Rangos, FaderTest,
    ::testing::Values(
        // The layer's own range: every percentage is a value of its own and reads back as written.
        Caso{CAPA, -1, false, 0, 0}, Caso{CAPA, 0, true, 0, 0}, Caso{CAPA, 1, true, 655, 1},
        Caso{CAPA, 49, true, 32095, 49}, Caso{CAPA, 50, true, 32750, 50}, Caso{CAPA, 99, true, 64845, 99},
        Caso{CAPA, 100, true, 65500, 100}, Caso{CAPA, 101, false, 0, 0},
        // A 16-bit range loses a point on the way back, as the formula does.
        Caso{ANCHO, -1, false, 0, 0}, Caso{ANCHO, 0, true, 0, 0}, Caso{ANCHO, 1, true, 655, 0},
        Caso{ANCHO, 49, true, 32112, 48}, Caso{ANCHO, 50, true, 32767, 49}, Caso{ANCHO, 99, true, 64879, 98},
        Caso{ANCHO, 100, true, 65535, 100}, Caso{ANCHO, 101, false, 0, 0},
        // An empty range reads 50 and cannot be set.
        Caso{VACIO, -1, false, 5, 50}, Caso{VACIO, 0, false, 5, 50}, Caso{VACIO, 50, false, 5, 50},
        Caso{VACIO, 100, false, 5, 50}, Caso{VACIO, 101, false, 5, 50},
        Caso{CORTO, 0, true, 0, 0}, Caso{CORTO, 1, true, 0, 0}, Caso{CORTO, 49, true, 42, 48},
        Caso{CORTO, 50, true, 43, 49}, Caso{CORTO, 99, true, 86, 98}, Caso{CORTO, 100, true, 87, 100},
        Caso{CORTO, 101, false, 0, 0},
        // Fewer than two steps: the value unsnapped, within the bounds.
        Caso{SIN_PASOS, 0, true, 0, 0}, Caso{SIN_PASOS, 49, true, 49, 49}, Caso{SIN_PASOS, 100, true, 100, 100},
        Caso{UN_PASO, 1, true, 1, 1}, Caso{UN_PASO, 99, true, 99, 99}, Caso{UN_PASO, 101, false, 0, 0}));

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CapaNueva();
    plat::clear_debug_output_log();
  }
};

TEST_F(MixerTest, CallsBeforeTheMixerIsOpenedReportItAndFail) {
  DWORD linea = 7;
  int porcentaje = -1;
  EXPECT_FALSE(BuscarIdComponente(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, linea));
  EXPECT_EQ(linea, 0u);
  EXPECT_FALSE(BuscarPorcentajeFader(1, porcentaje));
  EXPECT_FALSE(CambiarPorcentajeFader(1, 50));
  EXPECT_FALSE(CerrarMixer());
  EXPECT_EQ(plat::debug_output_log(), std::string("se debe inicializar el mixer primero\r\n"
                                          "se debe inicializar el mixer primero\r\n"
                                          "se debe inicializar el mixer primero\r\n"
                                          "se debe inicializar el mixer primero\r\n"));
}

TEST_F(MixerTest, AClosedMixerFailsCleanlyAndWritesNothing) {
  ASSERT_TRUE(AbrirMixer(nullptr));
  DWORD linea = 0, control = 0;
  ASSERT_TRUE(BuscarIdComponente(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, linea));
  ASSERT_TRUE(BuscarIdControl(linea, MIXERCONTROL_CONTROLTYPE_VOLUME, control));
  ASSERT_TRUE(CambiarPorcentajeFader(control, 30));
  ASSERT_TRUE(CerrarMixer());
  EXPECT_FALSE(CerrarMixer());
  EXPECT_FALSE(CambiarPorcentajeFader(control, 80));
  int porcentaje = -1;
  EXPECT_FALSE(BuscarPorcentajeFader(control, porcentaje));
  EXPECT_EQ(porcentaje, -1);
  EXPECT_EQ(Mixer::instance().line_by_control(control)->value, 30u * 655);
  EXPECT_EQ(plat::debug_output_log(), "");
}

TEST_F(MixerTest, AMissingLineIsNotFound) {
  Mixer::instance().configure_line_for_testing(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, std::nullopt);
  ASSERT_TRUE(AbrirMixer(nullptr));
  DWORD linea = 9;
  EXPECT_FALSE(BuscarIdComponente(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, linea));
  EXPECT_EQ(linea, 0u);
  EXPECT_TRUE(CerrarMixer());
}

TEST_F(MixerTest, TheProgramsOwnGainsFollowTheFadersAndOutliveTheRun) {
  auto* hb = plat::HeadlessBackend::current();
  ASSERT_TRUE(AbrirMixer(nullptr));
  DWORD linea = 0, control = 0;
  ASSERT_TRUE(BuscarIdComponente(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, linea));
  ASSERT_TRUE(BuscarIdControl(linea, MIXERCONTROL_CONTROLTYPE_VOLUME, control));
  ASSERT_TRUE(CambiarPorcentajeFader(control, 40));
  EXPECT_DOUBLE_EQ(hb->recorded_audio().gain(plat::OutputGain::Music), 0.4);
  EXPECT_TRUE(CerrarMixer());
  // A new run in the same Windows folder finds the volume where it was left.
  Mixer::instance().reset_for_testing();
  EXPECT_DOUBLE_EQ(Mixer::instance().output_gain(plat::OutputGain::Music), 0.4);
  EXPECT_DOUBLE_EQ(Mixer::instance().output_gain(plat::OutputGain::Master), 1.0);
}

}  // namespace
