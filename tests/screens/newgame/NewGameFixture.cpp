#include "NewGameFixture.h"

#include <ArchiveLayout.h>
#include <ArchiveWriter.h>
#include <dies/Dies.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/background_window.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "resources/ResourceTable.h"
#include "screens/newgame/image_preview_window.h"
#include "screens/newgame/mosaic_window.h"
#include "screens/newgame/new_game_window.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/tool_bar.h"
#include "util/app_path.h"
#include "util/ayuda.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

// The main screen's services, as doubles: the values it owns and recorders for its calls.
HWND HwndPrincipal = nullptr;
POINT ScreenTam{800, 600};
int Idioma = 1;
char FontName[32] = "";
COLORREF FontColor = RGB(0, 0, 0);
void RunHelp() { ++newgame_test::Llamadas().ayuda; }
void QuitarVentanas(HWND except) {
  ++newgame_test::Llamadas().quitar;
  newgame_test::Llamadas().quitar_excepto = except;
}
HWND HwndHint = nullptr;
std::unique_ptr<ControlDC> AyudaDc;
std::unique_ptr<ControlDC> PreviewDc;

namespace newgame_test {

namespace {

// The own-picture notices in English, one word each, that their tests look for.
const plat::res::StringResource TEXTOS[] = {{51, "Rows: "},      {61, "Columns: "},  {71, "Pieces: "},
                                            {7711, "chooser"},   {7721, "format"},   {7731, "small"},
                                            {7761, "unopened"},  {7771, "large"},    {7781, "long"},
                                            {7791, "damaged"}};
const std::uint32_t PUNTERO[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
// The selectors' cursors: 240 over them, 241 while dragging.
const plat::res::CursorResource CURSORES[] = {{240, 2, 2, 0, 0, PUNTERO}, {241, 2, 2, 1, 1, PUNTERO}};

void Agregar(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

BITMAPINFOHEADER Cabecera(int ancho, int alto, int bits, int colores) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = ancho;
  h.biHeight = alto;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biSizeImage = static_cast<DWORD>(((ancho * bits + 31) / 32) * 4 * alto);
  h.biClrUsed = static_cast<DWORD>(colores);
  return h;
}

// An 8-bit record of the archive, every pixel index id & 255 (a die: its labels).
rfpack::Record Registro(std::uint32_t id, int ancho, int alto, const std::vector<std::uint8_t>* etiquetas) {
  rfpack::Record r{id, {}};
  const BITMAPINFOHEADER h = Cabecera(ancho, alto, 8, 256);
  Agregar(r.dib, &h, sizeof h);
  for (int k = 0; k < 256; ++k) {
    const std::uint32_t c = ColorIndice(k);
    const std::uint8_t q[4] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                               static_cast<std::uint8_t>(c >> 16), 0};
    Agregar(r.dib, q, 4);
  }
  const int fila = (ancho + 3) & ~3;
  for (int y = alto - 1; y >= 0; --y) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fila), static_cast<std::uint8_t>(id & 255));
    if (etiquetas != nullptr) std::copy_n(etiquetas->data() + static_cast<std::size_t>(y) * ancho, ancho, bytes.begin());
    r.dib.insert(r.dib.end(), bytes.begin(), bytes.end());
  }
  return r;
}

std::vector<rfpack::Record> Archivo() {
  std::vector<rfpack::Record> registros;
  for (const mkassets::ui::ArchiveEntry& e : mkassets::ui::archive_layout()) {
    for (int i = 0; i < e.count; ++i) {
      const std::uint32_t id = e.id + static_cast<std::uint32_t>(i);
      if (e.layout == mkassets::ui::Layout::Die) {
        const std::vector<std::uint8_t> etiquetas = mkassets::make_die(i);
        registros.push_back(Registro(id, e.width, e.height, &etiquetas));
      } else {
        registros.push_back(Registro(id, e.width, e.height, nullptr));
      }
    }
  }
  return registros;
}

LRESULT CALLBACK PrincipalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

}  // namespace

Dobles& Llamadas() {
  static Dobles dobles;
  return dobles;
}

HWND Mensaje() {
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    char clase[32] = {};
    GetClassName(h, clase, sizeof clase);
    if (std::string(clase) == "CWNDMENSAJE") return h;
  }
  return nullptr;
}

std::uint32_t ColorIndice(int k) {
  return (static_cast<std::uint32_t>(k) << 16) | (static_cast<std::uint32_t>(255 - k) << 8) |
         static_cast<std::uint32_t>((k * 37) & 255);
}

void NewGameTest::Preparar(int ancho, int alto) {
  hb = &plat::HeadlessBackend::install({ancho, alto}, 32);
  ScreenTam = POINT{ancho, alto};
  Idioma = 1;
  char patron[] = "/tmp/velmora_newgame_XXXXXX";
  ASSERT_NE(mkdtemp(patron), nullptr);
  raiz = patron;
  std::filesystem::create_directories(raiz + "/program/Image");
  plat::set_folders(plat::Folders{raiz + "/program", raiz + "/config", raiz + "/data"});
  plat::res::install({TEXTOS, {}, CURSORES, {}});
  AppPath = "C:\\VELMORA\\";
  Llamadas() = Dobles{};
  for (const Imagen& im : IMAGENES) EscribirImagen(std::string("Image/") + im.nombre, im.ancho, im.alto);

  std::string error;
  ASSERT_TRUE(rfpack::write_archive(raiz + "/program/Velmora.rf", Archivo(), &error)) << error;
  OpenResourceFile("C:\\VELMORA\\Velmora.rf");

  ASSERT_TRUE(InitZrObjects());
  HINSTANCE instancia = GetModuleHandle(nullptr);
  ASSERT_TRUE(RegistrarPuzzle(instancia));
  ASSERT_TRUE(RegistrarNew(instancia));
  ASSERT_TRUE(RegistrarImgPrev(instancia));
  ASSERT_TRUE(RegistrarMosaic(instancia));
  WNDCLASS wc{};
  wc.lpfnWndProc = PrincipalProc;
  wc.lpszClassName = "NEWGAMETESTMAIN";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ASSERT_NE(RegisterClass(&wc), 0);

  AyudaDc = std::make_unique<ControlDC>();
  AyudaDc->LoadResBitmap(115);
  PreviewDc = std::make_unique<ControlDC>();
  PreviewDc->LoadResBitmap(126);
  IndiceMosaico = 0;
  MosaicoDc.LoadResBitmap(6000);
  MosaicoPuzzle(static_cast<HIMAGE>(MosaicoDc));

  principal = CreateWindowEx(0, "NEWGAMETESTMAIN", "Velmora", WS_POPUP | WS_VISIBLE, 0, 0, ancho, alto, nullptr,
                             nullptr, instancia, nullptr);
  HwndPrincipal = principal;
  for (int b = 0; b < NUMBOXS; ++b) {
    HWND marco = CreateWindowEx(0, "NEWGAMETESTMAIN", "", WS_POPUP, 60, 100, 300, 300, principal, nullptr, instancia,
                                nullptr);
    ShowPuzzleBox(marco, b, 0, 30, 300, 270, nullptr);
  }
  ShowPuzzle(principal);
  hb->run_until_idle();
  LimpiarLog();
}

void NewGameTest::TearDown() {
  if (HwndNew != nullptr) DestroyWindow(HwndNew);
  if (HwndImageTam != nullptr) DestroyWindow(HwndImageTam);
  if (HwndImageCant != nullptr) DestroyWindow(HwndImageCant);
  CerrarPuzzle(false);
  ilActual.CloseImageFile();
  DestroyWindow(principal);
  HwndPrincipal = nullptr;
  HwndHint = nullptr;
  TexturaMesa = nullptr;
  AyudaDc.reset();
  PreviewDc.reset();
  CloseResourceFile();
  std::error_code ignorado;
  std::filesystem::remove_all(raiz, ignorado);
}

void NewGameTest::EscribirImagen(const std::string& nombre, int ancho, int alto) {
  const int fila = ((ancho * 24 + 31) / 32) * 4;
  std::vector<std::uint8_t> bmp;
  const std::uint32_t offset = 14 + 40;
  const std::uint32_t tamano = offset + static_cast<std::uint32_t>(fila * alto);
  const std::uint8_t cabecera[14] = {'B', 'M', static_cast<std::uint8_t>(tamano), static_cast<std::uint8_t>(tamano >> 8),
                                     static_cast<std::uint8_t>(tamano >> 16), static_cast<std::uint8_t>(tamano >> 24),
                                     0, 0, 0, 0, static_cast<std::uint8_t>(offset), 0, 0, 0};
  Agregar(bmp, cabecera, sizeof cabecera);
  const BITMAPINFOHEADER h = Cabecera(ancho, alto, 24, 0);
  Agregar(bmp, &h, sizeof h);
  for (int y = alto - 1; y >= 0; --y) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fila), 0);
    for (int x = 0; x < ancho; ++x) {
      bytes[3 * x] = 0x40;
      bytes[3 * x + 1] = static_cast<std::uint8_t>(y);
      bytes[3 * x + 2] = static_cast<std::uint8_t>(x);
    }
    bmp.insert(bmp.end(), bytes.begin(), bytes.end());
  }
  std::ofstream(raiz + "/program/" + nombre, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

void NewGameTest::CargarImagen(const std::string& nombre) {
  std::string ruta = "C:\\VELMORA\\" + nombre;
  for (char& c : ruta)
    if (c == '/') c = '\\';
  ASSERT_TRUE(ilActual.OpenImageFile(ruta.c_str()));
}

POINT NewGameTest::EnPantalla(HWND hwnd, int x, int y) const {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

void NewGameTest::Click(HWND hwnd, int x, int y) {
  const POINT p = EnPantalla(hwnd, x, y);
  hb->click(p.x, p.y);
  hb->run_until_idle();
}

std::string NewGameTest::Log() { return plat::debug_output_log(); }
void NewGameTest::LimpiarLog() { plat::clear_debug_output_log(); }

}  // namespace newgame_test
