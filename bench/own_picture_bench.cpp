// A player's own 4000 x 3000 photo added (AgregarImagenPropia: the chooser's answer, the decode
// through LoadImage at twice a 1920 x 1080 screen's table, the checks and the 24-bit file stored
// in the Image folder) against a plain decode of the same JPEG file (IMG_Load), measured in the same
// run: one of each per iteration, medians reported as "op_us", "base_us" and "x_base". The chooser
// is a stand-in first on PATH answering the photo's path at once; "chooser_us" is what the add
// spends on it alone (the same stand-in answering a cancel). The stored copy is removed after each
// add, not measured. Memory, from the kernel's count of the process's resident pages: "peak_MB" is
// how far the add raises the peak above what was resident before it (the peak reset first),
// "kept_MB" what is still resident after it beyond that, and "base_peak_MB" the plain decode's peak.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kernel/Folders.h"
#include "screens/newgame/own_picture.h"
#include "timing.h"
#include "util/app_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int ANCHO = 4000;
constexpr int ALTO = 3000;

// A photo's kind of content, the same every run: broad colour fields, a mid-sized texture and a
// grain of a few levels in every pixel.
SDL_Surface* Foto() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ANCHO, ALTO, 24, SDL_PIXELFORMAT_RGB24);
  if (s == nullptr) std::abort();
  for (int y = 0; y < ALTO; ++y) {
    auto* p = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    for (int x = 0; x < ANCHO; ++x, p += 3) {
      const double textura = 30 * std::sin(x * 0.05) * std::sin(y * 0.07 + x * 0.01);
      const double fondo[3] = {std::sin(x * 0.0021 + y * 0.0013), std::sin(x * 0.0017 - y * 0.0025 + 1),
                               std::sin((x + y) * 0.0011 + 2)};
      const std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
      for (int c = 0; c < 3; ++c) {
        const int grano = static_cast<int>(((h * 2654435761u) >> (8 * c + 3)) & 31) - 16;
        const double v = 128 + 70 * fondo[c] + textura + grano;
        p[c] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  }
  return s;
}

// The player's folders in a scratch folder, the photo in it, the chooser's stand-in first on PATH
// (and no session bus, whose portal would answer before it).
struct Escena {
  fs::path raiz;
  std::string foto;
  std::string path_antes;
  std::optional<std::string> bus_antes;

  Escena() {
    std::string patron = (fs::temp_directory_path() / "velmora_bench_XXXXXX").string();
    if (::mkdtemp(patron.data()) == nullptr) std::abort();
    raiz = patron;
    fs::create_directories(raiz / "program" / "Image");
    fs::create_directories(raiz / "bin");
    plat::set_folders({(raiz / "program").string(), (raiz / "config").string(), (raiz / "data").string()});
    InitAppPath(nullptr);
    foto = (raiz / "holiday.jpg").string();
    SDL_Surface* s = Foto();
    if (IMG_SaveJPG(s, foto.c_str(), 95) != 0) std::abort();
    SDL_FreeSurface(s);
    if (const char* path = std::getenv("PATH")) path_antes = path;
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) bus_antes = bus;
    ::setenv("PATH", (raiz / "bin").c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  ~Escena() {
    ::setenv("PATH", path_antes.c_str(), 1);
    if (bus_antes) ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_antes->c_str(), 1);
    plat::set_folders(plat::default_folders());
    std::error_code ignorado;
    fs::remove_all(raiz, ignorado);
  }

  // The chooser answers `respuesta` with exit status `estado`.
  void Selector(const std::string& respuesta, int estado) const {
    const fs::path script = raiz / "bin" / "zenity";
    std::ofstream(script) << "#!/bin/sh\necho '" << respuesta << "'\nexit " << estado << "\n";
    ::chmod(script.c_str(), 0755);
  }
};

// Megabytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
double Megas(const std::string& campo) {
  std::ifstream estado("/proc/self/status");
  std::string linea;
  while (std::getline(estado, linea))
    if (linea.rfind(campo, 0) == 0) return std::stod(linea.substr(campo.size())) / 1024.0;
  std::abort();
}

// The peak resident size starts again from what is resident now.
void ReiniciarPico() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_OwnPicture(benchmark::State& state) {
  Escena escena;
  const POINT mesa{1920 - 77, 1080 - 128};  // the table of a 1920 x 1080 screen
  char nombre[MAX_PATH] = {};
  escena.Selector("", 1);
  std::vector<double> elegir;
  for (int i = 0; i < 5; ++i)
    elegir.push_back(Medir([&] {
      if (AgregarImagenPropia(nullptr, mesa, nombre, sizeof nombre)) std::abort();
    }));
  escena.Selector(escena.foto, 0);

  std::vector<double> b, o, pico_base, pico, resto;
  for (auto _ : state) {
    ReiniciarPico();
    double antes = Megas("VmRSS:");
    b.push_back(Medir([&] {
      SDL_Surface* s = IMG_Load(escena.foto.c_str());
      if (s == nullptr) std::abort();
      benchmark::DoNotOptimize(s->pixels);
      SDL_FreeSurface(s);
    }));
    pico_base.push_back(Megas("VmHWM:") - antes);
    ReiniciarPico();
    antes = Megas("VmRSS:");
    const double t = Medir([&] {
      if (!AgregarImagenPropia(nullptr, mesa, nombre, sizeof nombre)) std::abort();
    });
    pico.push_back(Megas("VmHWM:") - antes);
    o.push_back(t);
    state.SetIterationTime(t);
    if (!QuitarImagenPropia(nombre)) std::abort();
    resto.push_back(Megas("VmRSS:") - antes);
  }
  state.counters["base_peak_MB"] = Mediana(pico_base);
  state.counters["peak_MB"] = Mediana(pico);
  state.counters["kept_MB"] = Mediana(resto);
  const double mb = Mediana(b), mo = Mediana(o);
  state.counters["base_us"] = mb * 1e6;
  state.counters["op_us"] = mo * 1e6;
  state.counters["x_base"] = mo / mb;
  state.counters["chooser_us"] = Mediana(elegir) * 1e6;
  state.counters["jpeg_kB"] = static_cast<double>(fs::file_size(escena.foto)) / 1e3;
}

BENCHMARK(BM_OwnPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
