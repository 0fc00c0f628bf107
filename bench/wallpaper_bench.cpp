// A yes to the wallpaper question at 1920 x 1080, against a memcpy of the wallpaper file's bytes
// measured in the same run (one of each per iteration, medians reported as "op_ms", "base_ms" and
// "x_base"). Wall-clock time: the flush to the disk and the desktop's tools are the cost here.
//  - File: the engine's 8-bit 640 x 480 picture fitted to the screen (1440 x 1080) and written whole
//    as Velmora.bmp (EscribirFondo: resampling, the temporary file, its flush, the rename).
//  - Gnome: then the desktop told through the real gsettings, settings kept in a keyfile of a
//    scratch folder: "none", then the file, every value read back (PonerFondo's two calls).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "kernel/Folders.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/honor_window.h"
#include "screens/closing/wallpaper.h"
#include "screens/common/message_window.h"
#include "shell/DesktopWallpaper.h"
#include "TestImages.h"
#include "timing.h"
#include "win32/kernel.h"

// The screens the wallpaper calls are not part of this program.
void ShowMensaje(int, HWND, RespuestaMensaje, bool) {}
void VerificarNuevaPuntuacion() {}

namespace {

namespace fs = std::filesystem;

// The picture open in the engine, the player's folders in a scratch folder, a 1920 x 1080 screen.
struct Escena {
  fs::path raiz;
  std::string fondo;
  Escena() {
    ScreenTam = POINT{1920, 1080};
    Idioma = 1;
    std::string patron = (fs::temp_directory_path() / "velmora_bench_XXXXXX").string();
    if (::mkdtemp(patron.data()) == nullptr) std::abort();
    raiz = patron;
    fs::create_directories(raiz / "program");
    plat::set_folders({(raiz / "program").string(), (raiz / "config").string(), (raiz / "data").string()});
    HIMAGE imagen = test_support::MakeImage(
        640, 480, 8, 256, [](int i) { return static_cast<std::uint32_t>((i * 0x9E3779B1u) >> 8); },
        [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13 + (x * y) / 31) & 0xFF); });
    const std::vector<std::uint8_t> bmp = test_support::BmpFile(imagen);
    GlobalFree(imagen);
    std::ofstream(raiz / "program" / "picture.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    if (!ilActual.OpenImageFile("C:\\VELMORA\\picture.bmp")) std::abort();
    char nombre[MAX_PATH];
    if (!RutaFondo(nombre, sizeof nombre)) std::abort();
    fondo = nombre;
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", raiz.c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  }
  ~Escena() {
    ilActual.CloseImageFile();
    plat::set_folders(plat::default_folders());
    std::error_code ignorado;
    fs::remove_all(raiz, ignorado);
  }
};

void Bench(benchmark::State& state, bool escritorio) {
  Escena escena;
  if (!EscribirFondo(escena.fondo.c_str())) std::abort();
  const std::string posix = (escena.raiz / "config" / "Velmora.bmp").string();
  std::vector<std::uint8_t> de(fs::file_size(posix), 1), a(de.size());
  std::vector<double> b, o;
  for (auto _ : state) {
    b.push_back(Medir([&] {
      std::memcpy(a.data(), de.data(), de.size());
      benchmark::DoNotOptimize(a.data());
    }, SegundosReloj));
    const double t = Medir([&] {
      if (!EscribirFondo(escena.fondo.c_str())) std::abort();
      if (escritorio && (plat::apply_desktop_wallpaper({"", false}).is_error() ||
                         plat::apply_desktop_wallpaper({posix, false}).is_error()))
        std::abort();
    }, SegundosReloj);
    o.push_back(t);
    state.SetIterationTime(t);
  }
  const double mb = Mediana(b), mo = Mediana(o);
  state.counters["base_ms"] = mb * 1e3;
  state.counters["op_ms"] = mo * 1e3;
  state.counters["x_base"] = mo / mb;
  state.counters["file_bytes"] = static_cast<double>(de.size());
}

void BM_Wallpaper_File(benchmark::State& state) { Bench(state, false); }
void BM_Wallpaper_Gnome(benchmark::State& state) { Bench(state, true); }

BENCHMARK(BM_Wallpaper_File)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Wallpaper_Gnome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
