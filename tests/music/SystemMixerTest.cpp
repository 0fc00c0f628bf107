// The mixer's lines on a system mixer given by the backend: a scripted one whose elements' raw values
// the test writes and reads, as the player's desktop would change them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "media/mixer.h"
#include "mixer/Mixer.h"
#include "mixer/SystemMixer.h"
#include "win32/user.h"

namespace {

using plat::mixer::Mixer;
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

LRESULT CALLBACK Receptor(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

class SystemMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hb = &plat::HeadlessBackend::install();
    const auto carpeta = std::filesystem::temp_directory_path() / "velmora_music_tests" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta / "config");
    plat::set_folders({VELMORA_GAME_DIR, (carpeta / "config").string(), (carpeta / "data").string()});
    Mixer::instance().reset_for_testing();
    WNDCLASS wc{};
    wc.lpfnWndProc = Receptor;
    wc.lpszClassName = "CWNDRECEPTOR";
    RegisterClass(&wc);
    ventana = CreateWindowEx(0, "CWNDRECEPTOR", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    Mixer::instance().reset_for_testing();
    hb->set_system_mixer({});
  }

  void ConSistema() {
    hb->set_system_mixer([this] { return std::make_unique<MixerGuionado>(sistema); });
  }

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
  std::map<LPARAM, int> Avisos() {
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
  (void)Avisos();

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
  EXPECT_EQ((Avisos()), (std::map<LPARAM, int>{{static_cast<LPARAM>(general), 1}}));

  // The desktop moves it: the window hears of it on the next look at the queue, and the value
  // read is the nearest step of the new raw value.
  ASSERT_TRUE(Mixer::instance().next_deadline().has_value()) << "outside changes are looked for";
  sistema.elementos.at("Master").valor = 5;
  sistema.cambio_fuera = true;
  EXPECT_EQ((Avisos()), (std::map<LPARAM, int>{{static_cast<LPARAM>(general), 1}}));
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
