#include "AppFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Intro.h"

#include "base/Clock.h"
#include "base/globals.h"
#include "entry/ProgramResources.h"
#include "kernel/Folders.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace app_test {

namespace {

// A program that does not end after this many idle moments once asked to close has failed.
constexpr int MAX_REPOSOS_AL_CERRAR = 200;

}  // namespace

// The first call empties and creates the folder; later calls return the stored path and leave the
// contents alone, so files survive from one run to the next within a test. It needs a running
// test, whose name it uses.
std::string AppTest::Carpeta() {
  if (m_carpeta.empty()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process: the same test may run in another build on this machine at once.
    std::string nombre = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(nombre.begin(), nombre.end(), '/', '_');  // parameterised names hold slashes
    m_carpeta =
        (std::filesystem::temp_directory_path() / ("velmora_app_tests." + std::to_string(::getpid())) / nombre).string();
    std::filesystem::remove_all(m_carpeta);
    std::filesystem::create_directories(m_carpeta);
  }
  return m_carpeta;
}

std::string AppTest::ProgramaPrivado() {
  m_programa = Carpeta() + "/program";
  // A folder already built is kept as it stands, since linking a name a second time would throw.
  if (std::filesystem::exists(m_programa)) return m_programa;
  std::filesystem::create_directories(m_programa);
  for (const auto& entrada : std::filesystem::directory_iterator(VELMORA_GAME_DIR)) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre != "folder" && nombre != "Records.zrr")
      std::filesystem::create_symlink(entrada.path(), m_programa + "/" + nombre);
  }
  return m_programa;
}

void AppTest::ImagenesPrivadas(const std::vector<std::string>& sin,
                               const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& con) {
  namespace fs = std::filesystem;
  const fs::path imagenes = fs::path(ProgramaPrivado()) / "Image";
  // Image is at first a link to the run folder's pictures. remove_all deletes the link without
  // following it, and a real folder takes its place, so the changes below stay in the test's copy.
  fs::remove_all(imagenes);
  fs::create_directories(imagenes);
  for (const auto& entrada : fs::directory_iterator(fs::path(VELMORA_GAME_DIR) / "Image")) {
    const std::string nombre = entrada.path().filename().string();
    if (std::find(sin.begin(), sin.end(), nombre) == sin.end()) fs::create_symlink(entrada.path(), imagenes / nombre);
  }
  for (const auto& [nombre, bytes] : con) {
    // The name may be a link made above, and opening it for writing would overwrite the run
    // folder's picture through it. Removing a name that is not there does nothing.
    fs::remove(imagenes / nombre);
    std::ofstream(imagenes / nombre, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

void AppTest::TearDown() {
  // An empty path means no folder was made; asking Carpeta() here would create one.
  if (m_carpeta.empty()) return;
  std::filesystem::remove_all(m_carpeta);
  // The process's folder goes with its last test (a folder still in use is not empty, and stays).
  std::error_code ignorado;
  std::filesystem::remove(std::filesystem::path(m_carpeta).parent_path(), ignorado);
}

int AppTest::Ejecutar(int ancho, int alto, int profundidad, std::vector<Paso> pasos) {
  m_hb = &plat::HeadlessBackend::install({ancho, alto}, profundidad);
  plat::res::install(velmora_program_resources());
  const std::string carpeta = Carpeta();
  std::filesystem::create_directories(carpeta + "/config");
  std::filesystem::create_directories(carpeta + "/data");
  plat::set_folders({m_programa.empty() ? std::string(VELMORA_GAME_DIR) : m_programa, carpeta + "/config",
                     carpeta + "/data"});
  // Start-up takes the desktop's language while no language has been chosen: the same for every run.
  ::setenv("LC_ALL", m_locale.c_str(), 1);
  // The screen size is read when the program is loaded; each run here loads it anew.
  ScreenTam = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HwndPrincipal = nullptr;
  m_pasos = std::move(pasos);
  m_siguiente = 0;
  m_espera = 0;
  m_reposos_al_cerrar = 0;
  m_intro_pasada = m_con_intro;
  m_hb->set_idle_handler([this] { EnReposo(); });
  if (m_antes) m_antes();
  static char linea[] = "";
  const int codigo = WinMain(GetModuleHandle(nullptr), nullptr, linea, SW_SHOWNORMAL);
  m_hb->set_idle_handler({});
  ComprobarFin(codigo);
  m_codigo_esperado = 0;
  m_ultimo_paso.reset();
  return codigo;
}

void AppTest::ComprobarFin(int codigo) const {
  EXPECT_EQ(codigo, m_codigo_esperado) << "the program's exit code";
  if (m_ultimo_paso) {
    EXPECT_EQ(m_siguiente, *m_ultimo_paso) << "the program was to end by itself in step " << *m_ultimo_paso << " of "
                                           << m_pasos.size();
    EXPECT_EQ(m_reposos_al_cerrar, 0) << "the program ran on after its step " << *m_ultimo_paso << " until asked to close";
    return;
  }
  // Ending during the last step is ending in time; with no steps, the program must have got as far
  // as being asked to close.
  EXPECT_EQ(m_siguiente, m_pasos.size()) << "the program ended before step " << m_siguiente + 1 << " of "
                                         << m_pasos.size() << " ran";
  if (m_pasos.empty()) {
    EXPECT_GT(m_reposos_al_cerrar, 0) << "the program ended before it was idle";
  }
  // Whatever the program opened went with its loop; a window left now would outlive WinMain.
  EXPECT_EQ(GetTopWindow(nullptr), nullptr) << "a window outlived the program";
}

void AppTest::EnReposo() {
  if (!m_intro_pasada) {
    m_intro_pasada = true;
    test_support::SaltarIntro(*m_hb);
    return;
  }
  if (m_espera > 0) {
    plat::Clock& reloj = plat::Clock::instance();
    const std::uint64_t ahora = reloj.now_ms();
    std::uint64_t paso = m_espera;
    // Time advances no further than the next deadline, so timers fire one by one. With 100 ms to
    // wait and a deadline 30 ms ahead, this call advances 30 and leaves 70. A deadline already
    // reached still gives 1 ms; with 0 the wait would never shrink.
    if (auto due = m_hb->deadline(); due) paso = std::min(paso, *due > ahora ? *due - ahora : std::uint64_t{1});
    reloj.advance(paso);
    m_espera -= paso;
    return;
  }
  if (m_siguiente < m_pasos.size()) {
    // The index moves on before the step runs, so if a step makes the program idle again from
    // within, the nested call takes the next step and not the same one.
    m_pasos[m_siguiente++]();
    return;
  }
  Cerrar();
}

// Called on every idle moment after the last step. The first call asks the program to close, calls
// 2 to 200 advance 50 ms each (9950 ms in all), and call 201 records a failure and forces the loop
// to quit.
void AppTest::Cerrar() {
  if (++m_reposos_al_cerrar > MAX_REPOSOS_AL_CERRAR) {
    ADD_FAILURE() << "the program did not end when asked to close";
    PostQuitMessage(99);
    return;
  }
  if (m_reposos_al_cerrar > 1) {
    // Still running: let its timers run (a pending answer, a closing window).
    plat::Clock::instance().advance(50);
    return;
  }
  // With no main window, as when the program is still starting, the topmost window gets the
  // request; with no window at all, the message loop is told to quit.
  HWND ventana = IsWindow(HwndPrincipal) ? HwndPrincipal : GetTopWindow(nullptr);
  if (ventana) PostMessage(ventana, WM_CLOSE, 0, 0);
  else PostQuitMessage(0);
}

// This must be the call that builds the program folder, because linking throws on names already
// there. A later ProgramaPrivado() returns this same folder.
std::string AppTest::CarpetaSinClip(const char* clip, bool danado) {
  namespace fs = std::filesystem;
  m_programa = Carpeta() + "/program";
  fs::create_directories(m_programa + "/Video");
  for (const auto& entrada : fs::directory_iterator(VELMORA_GAME_DIR)) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre != "Video" && nombre != "Records.zrr" && nombre != "folder")
      fs::create_symlink(entrada.path(), m_programa + "/" + nombre);
  }
  for (const auto& entrada : fs::directory_iterator(std::string(VELMORA_GAME_DIR) + "/Video")) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre != clip) fs::create_symlink(entrada.path(), m_programa + "/Video/" + nombre);
  }
  if (danado) {
    // The file's headers up to its frames, and nothing after: it opens, and has no frame to show.
    std::ifstream origen(std::string(VELMORA_GAME_DIR) + "/Video/" + clip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(origen)), std::istreambuf_iterator<char>());
    const std::size_t frames = bytes.find("movi");
    // The cut falls just after the four letters of the tag: found at offset 2048, it keeps 2052
    // bytes. If the tag is missing, the file is written empty.
    const std::string cabecera = bytes.substr(0, frames == std::string::npos ? 0 : frames + 4);
    std::ofstream(m_programa + "/Video/" + clip, std::ios::binary)
        .write(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  }
  return m_programa;
}

bool AppTest::ArchivoAbierto() {
  HIMAGE imagen = LoadResourceImage(6000);
  if (imagen == nullptr) return false;
  GlobalFree(imagen);
  return true;
}

RECT AppTest::Rect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT AppTest::RectEnPadre(HWND hwnd) {
  RECT r = Rect(hwnd);
  // The rectangle is converted as two points, its top left and bottom right corners. A child at
  // screen (66, 115) in a parent whose client area starts at (60, 78) gives (6, 37).
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string AppTest::Texto(HWND hwnd) {
  char texto[512] = {};
  GetWindowText(hwnd, texto, sizeof texto);
  return texto;
}

HWND AppTest::Ventana(const char* clase) {
  char nombre[64];
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetClassName(h, nombre, sizeof nombre) > 0 && std::string(nombre) == clase) return h;
  return nullptr;
}

HWND AppTest::Hijo(HWND padre, const char* clase, int n) {
  // Children come from GW_CHILD in Z order; the earliest created lies on top.
  char nombre[64];
  int i = 0;
  for (HWND h = GetWindow(padre, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    // n counts from 0. The counter moves only when the class has matched, so children of other
    // classes take no place.
    if (GetClassName(h, nombre, sizeof nombre) > 0 && std::string(nombre) == clase && i++ == n) return h;
  }
  return nullptr;
}

}  // namespace app_test
