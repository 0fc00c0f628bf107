#include "PuzzleFixture.h"

#include <ArchiveWriter.h>
#include <TestImages.h>
#include <dies/Dies.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "controls/zr_objects.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/preview_window.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace puzzle_test {

namespace {

// Lives outside the fixture because a window procedure is a plain function with no access to the
// test object.
std::vector<Aviso> s_avisos;

// What the engine tells the screens, recorded instead of drawn.
void Conteo(DWORD total, DWORD horas, DWORD minutos, DWORD segundos) {
  auto& l = Llamadas();
  ++l.conteo;
  const DWORD v[4] = {total, horas, minutos, segundos};
  std::memcpy(l.ultimo_conteo, v, sizeof v);
}
void Pegada() { ++Llamadas().pegadas; }
void Fin() {
  auto& l = Llamadas();
  ++l.fin;
  if (l.al_terminar) l.al_terminar();
}
void Historia() { ++Llamadas().historia; }

// Serves the main window, the buttons and the box frames alike, so the stored hwnd is what tells a
// test which of them was notified.
LRESULT CALLBACK MarcoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ZRMESSAGE) s_avisos.push_back({hwnd, wp, reinterpret_cast<HWND>(lp)});
  return DefWindowProc(hwnd, msg, wp, lp);
}

// An archive record of a die: its labels as the indices of an 8-bit picture.
rfpack::Record RecordTroquel(DWORD id, int forma) {
  const std::vector<std::uint8_t> etiquetas = mkassets::make_die(forma);
  const int lado = mkassets::DIE_SIZE;
  // Palette entry i holds 7i in the green byte and 20i in the blue one, so index 3 is 0x00153C.
  HIMAGE troquel = test_support::MakePalettedImage(
      lado, lado, [](int i) { return static_cast<std::uint32_t>(((i * 7) & 0xFF) << 8 | ((i * 20) & 0xFF)); },
      [&](int x, int y) { return etiquetas[static_cast<std::size_t>(y) * lado + x]; });
  rfpack::Record r{id, test_support::DibRecord(troquel)};
  GlobalFree(troquel);
  return r;
}

}  // namespace

ScreenCalls& Llamadas() {
  static ScreenCalls llamadas;
  return llamadas;
}

std::vector<Aviso>& PuzzleTest::avisos() { return s_avisos; }

// Red and green take the low bytes of x and y, and blue packs bits 8 to 11 of both. For (300,
// 517), or 0x12C and 0x205, the result is 0x2C0521.
std::uint32_t ColorImagen(int x, int y) {
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
         static_cast<std::uint32_t>(((x >> 8) & 0xF) | ((y >> 8) & 0xF) << 4);
}

void PuzzleTest::Preparar(int depth) {
  profundidad = depth;
  hb = &plat::HeadlessBackend::install({800, 600}, depth);
  char pattern[] = "/tmp/velmora_puzzle_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_root = pattern;
  std::filesystem::create_directories(m_root + "/program");
  plat::set_folders(plat::Folders{m_root + "/program", m_root + "/config", m_root + "/data"});
  Llamadas() = ScreenCalls{};
  AvisosDelMotor() = AvisosPuzzle{Conteo, Pegada, Fin, Historia};
  s_avisos.clear();
  // The exact pixels these tests expect are the flat look's; the relief's tests turn it on.
  Relieve = false;

  std::string error;
  ASSERT_TRUE(rfpack::write_archive(m_root + "/program/Velmora.rf",
                                    {RecordTroquel(5000, 0), RecordTroquel(5001, 1), RecordTroquel(5002, 2)}, &error))
      << error;
  OpenResourceFile("C:\\VELMORA\\Velmora.rf");
  InitAppPath(nullptr);

  // The texture: colour index (x + y) mod 7 of a palette far from the pictures' colours.
  textura = test_support::MakePalettedImage(
      MOSAICO_TAMX, MOSAICO_TAMY, [](int i) { return i < 7 ? 0x10C800u + static_cast<std::uint32_t>(40 + 8 * i) : 0u; },
      [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 7); });
  MosaicoPuzzle(textura);

  ASSERT_TRUE(RegistrarPuzzle(nullptr));
  WNDCLASS wc{};
  wc.lpfnWndProc = MarcoProc;
  wc.lpszClassName = "PUZZLETESTFRAME";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ASSERT_NE(RegisterClass(&wc), 0);
  principal = CreateWindowEx(0, "PUZZLETESTFRAME", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
  for (int b = 0; b < NUMBOXS; ++b) {
    botones[b] = CreateWindowEx(0, "PUZZLETESTFRAME", "", WS_CHILD | WS_VISIBLE, 772, 80 + 60 * b, 28, 50, principal,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_VISTA + b)), nullptr, nullptr);
    marcos[b] = CreateWindowEx(0, "PUZZLETESTFRAME", "", WS_POPUP, 60 + 20 * b, 100, 300, 300, principal, nullptr,
                               nullptr, nullptr);
    ShowPuzzleBox(marcos[b], b, 0, 30, 300, 270, botones[b]);
  }
  ShowPuzzle(principal);
  hb->run_until_idle();
  s_avisos.clear();
  LimpiarLog();
}

void PuzzleTest::TearDown() {
  CerrarPuzzle(false);
  AvisosDelMotor() = AvisosPuzzle{};
  for (HWND& w : marcos) {
    DestroyWindow(w);
    w = nullptr;
  }
  DestroyWindow(principal);
  TexturaMesa = nullptr;
  GlobalFree(textura);
  CloseResourceFile();
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

void PuzzleTest::CargarImagen(int ancho, int alto, int bits) {
  HIMAGE imagen = test_support::MakeImage(
      ancho, alto, bits, bits == 8 ? 256 : 0,
      [](int i) { return static_cast<std::uint32_t>((i / 2) << 16 | (255 - i) << 8 | i); },
      [bits](int x, int y) { return bits == 8 ? static_cast<std::uint32_t>(x * 7 + y * 3) : ColorImagen(x, y); });
  const std::vector<std::uint8_t> bmp = test_support::BmpFile(imagen);
  GlobalFree(imagen);
  // In the game's picture folder, where saved games take their pictures from.
  std::filesystem::create_directories(m_root + "/program/Image");
  std::ofstream(m_root + "/program/Image/imagen.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\imagen.bmp"));
}

bool PuzzleTest::Cortar(int filas, int columnas, double escala, int forma) {
  // NuevoPuzzle receives neither the grid nor the scale as arguments, so these globals must be set
  // before the call.
  NumFilas = filas;
  NumColumnas = columnas;
  Escala = escala;
  const bool hecho = NuevoPuzzle(2, 2, 5000 + forma);
  hb->run_until_idle();
  s_avisos.clear();
  return hecho;
}

bool PuzzleTest::CortarCeldas(int filas, int columnas, int celda, int forma) {
  CargarImagen(celda * columnas, celda * filas);
  return Cortar(filas, columnas, 1.0, forma);
}

// Only list order and piece fields are written, not the view counts, so call it while all pieces
// are on the table. Seleccion is 0 for a selected piece and 1 for an unselected one. Piece 13 goes
// to column 1, row 2, at (120, 190).
void PuzzleTest::Separar() {
  const DWORD n = NumPiezas();
  for (DWORD i = 0; i < n; ++i) {
    ListaVistas[i] = i;
    Piezas[i].Grupo = 0;
    Piezas[i].Seleccion = 1;
    // Far from each other and from any snap distance.
    Piezas[i].Pos = POINT{static_cast<LONG>(10 + (i % 6) * 110), static_cast<LONG>(10 + (i / 6) * 90)};
  }
}

void PuzzleTest::Apilar(DWORD pieza, DWORD k) {
  // MoverBloque takes positions in the shared list, hence the table's start is added to both; k =
  // 0 is the top of the stack.
  MoverBloque(VistaInicio[VISTA_MESA] + PosicionEnMesa(pieza), 1, VistaInicio[VISTA_MESA] + k);
}

DWORD PuzzleTest::PosicionEnMesa(DWORD pieza) const {
  for (DWORD k = 0; k < VistaCuenta[VISTA_MESA]; ++k)
    if (PiezaDeVista(VISTA_MESA, k) == pieza) return k;
  ADD_FAILURE() << "piece " << pieza << " is not on the table";
  return 0;
}

// Searches squares of growing radius around the tile's middle, so the hit is as central as the die
// allows.
POINT PuzzleTest::PixelDentro(DWORD pieza) const {
  const POINT centro{TamTile.x / 2, TamTile.y / 2};
  for (int d = 0; d < TamTile.x / 2; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if (DentroHoja(pieza, centro.x + dx, centro.y + dy)) return POINT{centro.x + dx, centro.y + dy};
  ADD_FAILURE() << "piece " << pieza << " has no inside pixel";
  return centro;
}

std::uint32_t PuzzleTest::PixelVista(int v, int x, int y) const {
  const Vista& vista = Vistas[v];
  // Rows are stored bottom-up with three bytes per pixel in blue, green, red order. In a view 270
  // high, y = 10 is stored row 259.
  const BYTE* p = vista.Imagen.get() + static_cast<std::ptrdiff_t>(vista.AltoMenos1 - y) * vista.Stride + 3 * x;
  return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

std::uint32_t PuzzleTest::Reducir(std::uint32_t rgb) const {
  // The mask keeps the top 5, 6 and 5 bits, so 0x123456 becomes 0x103450.
  return profundidad == 16 ? rgb & 0xF8FCF8 : rgb & 0xFFFFFF;
}

std::uint32_t PuzzleTest::Pantalla(int x, int y) const { return Reducir(hb->pixel(x, y)); }

std::string PuzzleTest::Log() { return plat::debug_output_log(); }
void PuzzleTest::LimpiarLog() { plat::clear_debug_output_log(); }

}  // namespace puzzle_test
