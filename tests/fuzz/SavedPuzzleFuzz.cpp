// The saved-puzzle reader on arbitrary files: the thumbnail reader, the whole-file check, and, for a
// file it accepts, the restore itself, whose view lists must then be consistent. The engine runs on
// a headless layer with the table view, the die 5000 and the picture C:\VELMORA\Image\1.bmp that the
// seed files (real files of the writer) name.
//
// With VELMORA_FUZZ_WRITE_SEEDS=FOLDER the program writes those seed files there and ends.

#include <ArchiveWriter.h>
#include <TestImages.h>
#include <dies/Dies.h>
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "FuzzSandbox.h"
#include "kernel/Folders.h"
#include "puzzle/avisos.h"
#include "puzzle/guardar.h"
#include "puzzle/historia.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"
#include "puzzle/reloj.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// A restore cuts the picture again; the harness restores only what cuts in a moment.
constexpr double MAX_LADO_RESTAURADO = 1200;

void EscribirReal(const std::string& real, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(real).parent_path());
  std::ofstream(real, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The program folder (the sandbox's) with the archive of die 5000 and the picture.
void Preparar() {
  plat::HeadlessBackend::install({800, 600}, 32);
  const std::string marca = fuzz_input_file("marca", nullptr, 0);
  (void)marca;
  const std::string raiz = plat::folders().program;
  const std::vector<std::uint8_t> etiquetas = mkassets::make_die(0);
  const int lado = mkassets::DIE_SIZE;
  HIMAGE troquel = test_support::MakePalettedImage(
      lado, lado, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); },
      [&](int x, int y) { return etiquetas[static_cast<std::size_t>(y) * lado + x]; });
  std::string error;
  if (!rfpack::write_archive(raiz + "/Velmora.rf", {rfpack::Record{5000, test_support::DibRecord(troquel)}}, &error))
    std::abort();
  GlobalFree(troquel);
  HIMAGE imagen = test_support::MakeImage(
      240, 180, 8, 256, [](int i) { return static_cast<std::uint32_t>((i * 0x9E3779B1u) >> 8); },
      [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF); });
  EscribirReal(raiz + "/Image/1.bmp", test_support::BmpFile(imagen));
  GlobalFree(imagen);
  OpenResourceFile("C:\\VELMORA\\Velmora.rf");
  InitAppPath(nullptr);
  RegistrarPuzzle(nullptr);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "FUZZMAIN";
  RegisterClass(&wc);
  HWND principal = CreateWindowEx(0, "FUZZMAIN", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
  ShowPuzzle(principal);
}

bool Cortar(int filas, int columnas, double escala) {
  CerrarPuzzle(false);
  if (!ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp")) return false;
  NumFilas = filas;
  NumColumnas = columnas;
  Escala = escala;
  return PicarPuzzle(2, 2, 5000, true);
}

// Real files of the writer: a fresh game, one with groups and hints after a while, a finished one.
void EscribirSemillas(const char* carpeta) {
  struct Semilla {
    const char* nombre;
    int filas, columnas;
    double escala;
    int hints;
    bool rendido;
    bool fuera;  // a piece dragged off the table's top-left corner, far beyond a tile
  };
  for (const Semilla& s : {Semilla{"fresh_2x3.vpf", 2, 3, 1.0, 0, false, false},
                           Semilla{"hints_4x5.vpf", 4, 5, 1.5, 3, false, false},
                           Semilla{"finished_3x4.vpf", 3, 4, 2.0, 0, true, false},
                           Semilla{"off_edges_3x3.vpf", 3, 3, 1.0, 0, false, true}}) {
    if (!Cortar(s.filas, s.columnas, s.escala)) std::abort();
    if (s.fuera) Piezas[0].Pos = POINT{-461, -3 * TamTile.y};
    for (int h = 0; h < s.hints; ++h) Hint();
    SegundosJuego = 61 * (s.hints + 1);
    if (s.rendido) Rendirse();
    const std::string ruta = std::string("C:\\VELMORA\\") + s.nombre;
    if (!GuardarPuzzle(ruta.c_str(), true)) std::abort();
    std::filesystem::copy_file(plat::folders().program + "/" + s.nombre, std::string(carpeta) + "/" + s.nombre,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Preparar();
  if (const char* semillas = std::getenv("VELMORA_FUZZ_WRITE_SEEDS")) {
    EscribirSemillas(semillas);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string ruta = fuzz_input_file("fuzz.vpf", data, size);
  if (HIMAGE imagen = GetThumbnailImage(ruta.c_str())) {
    const BITMAPINFOHEADER* h = ImageHeader(imagen);
    const SIZE_T pixeles = static_cast<SIZE_T>(h->biHeight) * StridePreview(h->biWidth);
    if (h->biWidth < 1 || h->biWidth > THUMBNAIL_MAX_TAMX || h->biHeight < 1 || h->biHeight > THUMBNAIL_MAX_TAMY ||
        h->biBitCount != 16 || GlobalSize(imagen) != HIMAGE_PIXEL_OFFSET + pixeles || pixeles > size)
      std::abort();
    GlobalFree(imagen);
  }
  if (ComprobarPuzzle(ruta.c_str()) != MotivoRechazo::Ninguno) return 0;
  CabeceraPuzzle c;
  if (size < TAM_CABECERA || !DecodificarCabecera(data, &c)) std::abort();  // accepted, so it has a header
  // Only what play can make: the clock within what it shows, the picture from the game's folder.
  if (c.Segundos > MAX_SEGUNDOS_JUEGO || strncasecmp(c.Imagen, "C:\\VELMORA\\Image\\", 17) != 0) std::abort();
  if (std::max(240 * c.Escala, 180 * c.Escala) > MAX_LADO_RESTAURADO) return 0;
  bool mas = false;
  if (!AbrirPuzzle(ruta.c_str(), &mas) || !ListasValidas()) std::abort();
  CerrarPuzzle(false);
  return 0;
}
