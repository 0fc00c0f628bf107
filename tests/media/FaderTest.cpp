// Fader percentages over the layer's mixer: every range a fader may report, every percentage at and
// around the edges, the value written and the percentage read back; and the lines on a system mixer,
// a scripted one whose elements' raw values the test sets as the player's desktop would.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "media/mixer.h"
#include "mixer/Mixer.h"
#include "mixer/SystemMixer.h"
#include "win32/user.h"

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

using plat::mixer::SystemMixer;

struct Elemento final : SystemMixer::Element {
  Elemento(long minimo, long maximo) : minimo(minimo), maximo(maximo), valor(maximo) {}
  void range(long& minimum, long& maximum) const override {
    minimum = minimo;
    maximum = maximo;
  }
  long volume() const override { return valor; }
  bool set_volume(long value) override {
    valor = value;
    return true;
  }
  long minimo, maximo, valor;
};

// The desktop's mixer: it outlives each attachment of the layer's mixer.
struct Sistema {
  std::map<std::string, Elemento> elementos;
  bool cambio_fuera = false;
  int abiertos = 0;
};

class MixerGuionado final : public SystemMixer {
 public:
  explicit MixerGuionado(Sistema& sistema) : m_sistema(sistema) { ++m_sistema.abiertos; }
  Element* find(const std::string& name) override {
    auto it = m_sistema.elementos.find(name);
    return it == m_sistema.elementos.end() ? nullptr : &it->second;
  }
  bool take_events() override { return std::exchange(m_sistema.cambio_fuera, false); }

 private:
  Sistema& m_sistema;
};

class SystemMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CapaNueva();
    hb = plat::HeadlessBackend::current();
    ventana = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ventana, nullptr);
  }
  void TearDown() override {
    Mixer::instance().reset_for_testing();
    hb->set_system_mixer({});
  }

  void ConSistema() {
    hb->set_system_mixer([this] { return std::make_unique<MixerGuionado>(sistema); });
  }

  // The one control of the line of that type.
  static DWORD Control(DWORD tipo) {
    DWORD linea = 0, control = 0;
    EXPECT_TRUE(BuscarIdComponente(tipo, linea));
    EXPECT_TRUE(BuscarIdControl(linea, MIXERCONTROL_CONTROLTYPE_VOLUME, control));
    return control;
  }
  static int Porcentaje(DWORD control) {
    int porcentaje = -1;
    EXPECT_TRUE(BuscarPorcentajeFader(control, porcentaje));
    return porcentaje;
  }
  // The change notices the window has been sent, by control.
  std::map<LPARAM, int> AvisosDelMotor() {
    std::map<LPARAM, int> avisos;
    MSG msg;
    while (PeekMessage(&msg, ventana, MM_MIXM_CONTROL_CHANGE, MM_MIXM_CONTROL_CHANGE, PM_REMOVE)) ++avisos[msg.lParam];
    return avisos;
  }

  plat::HeadlessBackend* hb = nullptr;
  Sistema sistema;
  HWND ventana = nullptr;
};

TEST_F(SystemMixerTest, ALineOnTheSystemKeepsWhatWasWrittenAndFollowsOutsideChanges) {
  // Eight raw values: 37 % becomes 3, which alone would read back as 43 %.
  sistema.elementos.emplace("Master", Elemento{0, 7});
  // An earlier run without a system mixer left the program's own master gain at 40 %.
  ASSERT_TRUE(AbrirMixer(ventana));
  ASSERT_TRUE(CambiarPorcentajeFader(Control(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), 40));
  ASSERT_TRUE(CerrarMixer());
  ASSERT_DOUBLE_EQ(hb->recorded_audio().gain(plat::OutputGain::Master), 0.4);
  (void)AvisosDelMotor();

  ConSistema();
  ASSERT_TRUE(AbrirMixer(ventana));
  EXPECT_EQ(sistema.abiertos, 1);
  EXPECT_NE(Mixer::instance().line_by_type(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS)->system, nullptr);
  EXPECT_EQ(Mixer::instance().line_by_type(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT)->system, nullptr);
  EXPECT_DOUBLE_EQ(hb->recorded_audio().gain(plat::OutputGain::Master), 1.0) << "the system's volume alone";
  const DWORD general = Control(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
  EXPECT_EQ(Porcentaje(general), 100);

  ASSERT_TRUE(CambiarPorcentajeFader(general, 37));
  EXPECT_EQ(sistema.elementos.at("Master").valor, 3);
  EXPECT_EQ(Porcentaje(general), 37);
  EXPECT_EQ((AvisosDelMotor()), (std::map<LPARAM, int>{{static_cast<LPARAM>(general), 1}}));

  // The desktop moves it: the window hears of it on the next look at the queue, and the value
  // read is the nearest step of the new raw value.
  ASSERT_TRUE(Mixer::instance().next_deadline().has_value()) << "outside changes are looked for";
  sistema.elementos.at("Master").valor = 5;
  sistema.cambio_fuera = true;
  EXPECT_EQ((AvisosDelMotor()), (std::map<LPARAM, int>{{static_cast<LPARAM>(general), 1}}));
  EXPECT_EQ(Porcentaje(general), 71);

  // The wave line is the program's own gain all along.
  const DWORD onda = Control(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  ASSERT_TRUE(CambiarPorcentajeFader(onda, 40));
  EXPECT_DOUBLE_EQ(hb->recorded_audio().gain(plat::OutputGain::Wave), 0.4);
  EXPECT_EQ(sistema.elementos.at("Master").valor, 5);
  EXPECT_TRUE(CerrarMixer());
}

TEST_F(SystemMixerTest, ASystemMixerWithoutTheLinesElementsLeavesEveryLineTheProgramsOwn) {
  sistema.elementos.emplace("Headphone", Elemento{0, 100});
  ConSistema();
  ASSERT_TRUE(AbrirMixer(ventana));
  EXPECT_EQ(sistema.abiertos, 1);
  for (DWORD tipo : {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT,
                     MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC})
    EXPECT_EQ(Mixer::instance().line_by_type(tipo)->system, nullptr);
  EXPECT_FALSE(Mixer::instance().next_deadline().has_value()) << "nothing outside to wait for";
  const DWORD cd = Control(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  ASSERT_TRUE(CambiarPorcentajeFader(cd, 25));
  EXPECT_DOUBLE_EQ(hb->recorded_audio().gain(plat::OutputGain::Music), 0.25);
  EXPECT_EQ(Porcentaje(cd), 25);
  EXPECT_EQ(sistema.elementos.at("Headphone").valor, 100);
  EXPECT_TRUE(CerrarMixer());
}

}  // namespace
