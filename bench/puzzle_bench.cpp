// The puzzle engine's hot paths, each against a baseline measured in the same run; the counter
// "x_base" is the operation's time over the baseline's:
//  - the cut of the largest puzzle the selectors allow on 1024 x 768 (scale twice the fit, piece
//    size 45: 37 x 28 pieces) against a memcpy of the piece sheet;
//  - PintarVista of the whole table against a memcpy of the table's picture;
//  - one drag move over the table against four blits of twice the tile;
//  - PiezaEnPunto on a full table against a memcpy of the piece records.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "TestImages.h"
#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "puzzle/lupa.h"
#include "puzzle/puzzle.h"
#include "screens/herramientas.h"
#include "screens/titulo.h"
#include "util/geometry.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

// The screens the engine calls are not part of this program.
void ActualizarConteoTimer(DWORD, DWORD, DWORD, DWORD) {}
void NotificarPiezaPegada() {}
void NotificarFinPuzzle() {}
void ShowLupa(HWND) {}
void ActualizarLupa() {}

namespace {

using Reloj = std::chrono::steady_clock;

template <typename Op>
double segundos(Op&& op, int veces) {
  double mejor = 1e9;
  for (int ronda = 0; ronda < 5; ++ronda) {
    const auto inicio = Reloj::now();
    for (int i = 0; i < veces; ++i) {
      op();
      benchmark::ClobberMemory();
    }
    mejor = std::min(mejor, std::chrono::duration<double>(Reloj::now() - inicio).count() / veces);
  }
  return mejor;
}

double memcpy_segundos(std::size_t bytes) {
  std::vector<std::uint8_t> de(bytes, 1), a(bytes);
  return segundos(
      [&] {
        std::memcpy(a.data(), de.data(), bytes);
        benchmark::DoNotOptimize(a.data());
      },
      20);
}

template <typename Op>
void medir(benchmark::State& state, double base, Op&& op) {
  const auto inicio = Reloj::now();
  std::int64_t n = 0;
  for (auto _ : state) {
    op();
    benchmark::ClobberMemory();
    ++n;
  }
  const double cada = std::chrono::duration<double>(Reloj::now() - inicio).count() / static_cast<double>(n);
  state.counters["x_base"] = cada / base;
}

// A 2 x 2 die with straight cell borders: the cut's cost does not depend on the outlines.
std::vector<std::uint8_t> ArchivoConTroquel() {
  constexpr int lado = 532;
  const auto zona = [](int v) { return v < 66 ? 0 : v < 266 ? 1 : v < 466 ? 2 : 3; };
  HIMAGE troquel = test_support::MakePalettedImage(
      lado, lado, [](int) { return 0u; },
      [&](int x, int y) {
        const int zy = zona(y), zx = zona(x);
        if (zy >= 1 && zy <= 2 && zx >= 1 && zx <= 2) return static_cast<std::uint32_t>((zy - 1) * 2 + zx);
        if (zy == 0 && zx >= 1 && zx <= 2) return static_cast<std::uint32_t>(5 + zx - 1);
        if (zx == 3 && zy >= 1 && zy <= 2) return static_cast<std::uint32_t>(7 + zy - 1);
        if (zy == 3 && zx >= 1 && zx <= 2) return static_cast<std::uint32_t>(9 + zx - 1);
        if (zx == 0 && zy >= 1 && zy <= 2) return static_cast<std::uint32_t>(11 + zy - 1);
        return 0u;
      });
  std::vector<std::uint8_t> bytes;
  std::string error;
  const bool hecho = rfpack::build_archive({{5000, test_support::DibRecord(troquel)}}, &bytes, &error);
  GlobalFree(troquel);
  if (!hecho) {
    std::fprintf(stderr, "velmora_bench: %s\n", error.c_str());
    std::abort();
  }
  return bytes;
}

// A busy 24-bit picture: byte i of its rows is i * 13 + i / 977.
std::vector<std::uint8_t> Imagen(int ancho, int alto) {
  const auto octeto = [](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(i * 13 + i / 977));
  };
  const std::size_t fila = static_cast<std::size_t>(test_support::RowBytes(ancho, 24));
  HIMAGE imagen = test_support::MakeImage(ancho, alto, 24, 0, [](int) { return 0u; }, [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(alto - 1 - y) * fila + 3 * static_cast<std::size_t>(x);
    return octeto(i) | octeto(i + 1) << 8 | octeto(i + 2) << 16;
  });
  std::vector<std::uint8_t> bmp = test_support::BmpFile(imagen);
  GlobalFree(imagen);
  return bmp;
}

// One headless 1024 x 768 layer with the table and a cut puzzle, for all benchmarks.
struct Mesa {
  plat::HeadlessBackend* hb;
  HIMAGE textura;
  HWND principal;
  std::string raiz;

  Mesa() {
    hb = &plat::HeadlessBackend::install({1024, 768}, 32);
    raiz = (std::filesystem::temp_directory_path() / "velmora_puzzle_bench").string();
    std::filesystem::create_directories(raiz + "/program");
    plat::set_folders(plat::Folders{raiz + "/program", raiz + "/config", raiz + "/data"});
    Escribir("Velmora.rf", ArchivoConTroquel());
    Escribir("imagen.bmp", Imagen(640, 480));
    OpenResourceFile("C:\\VELMORA\\Velmora.rf");
    textura = test_support::MakePalettedImage(100, 100, [](int) { return 0u; }, [](int x, int y) {
      return static_cast<std::uint32_t>(((99 - y) * 100 + x) % 11);
    });
    MosaicoPuzzle(textura);
    RegistrarPuzzle(nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BENCHMAIN";
    RegisterClass(&wc);
    principal = CreateWindowEx(0, "BENCHMAIN", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                               nullptr);
    ShowPuzzle(principal);
    hb->run_until_idle();
    Cortar();
  }

  void Escribir(const char* nombre, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(raiz + "/program/" + nombre, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The size selector's largest scale and the count selector's piece size 45.
  void Cortar() {
    CerrarPuzzle(false);
    ilActual.OpenImageFile("C:\\VELMORA\\imagen.bmp");
    const double ajuste = std::min(947.0 / 640.0, 640.0 / 480.0);
    Escala = 2 * ajuste;
    NumColumnas = static_cast<int>(640 * Escala / 45);
    NumFilas = static_cast<int>(480 * Escala / 45);
    PicarPuzzle(2, 2, 5000, true);
  }
};

Mesa& mesa() {
  static Mesa m;
  return m;
}

void BM_PicarPuzzle(benchmark::State& state) {
  Mesa& m = mesa();
  m.Cortar();
  const std::size_t hoja = static_cast<std::size_t>(HojaAncho) * (HojaAltoMenos1 + 1) * 4;
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  medir(state, memcpy_segundos(hoja), [&] { m.Cortar(); });
}

void BM_PintarVistaMesa(benchmark::State& state) {
  mesa();
  const POINT tam = TamVista(VISTA_MESA);
  const double base = memcpy_segundos(static_cast<std::size_t>(Vistas[VISTA_MESA].Stride) * tam.y);
  medir(state, base, [] { PintarVistaCompleta(VISTA_MESA, false); });
}

void BM_MoverPieza(benchmark::State& state) {
  Mesa& m = mesa();
  HDC pantalla = GetDC(HwndPuzzle);
  const POINT doble = TamTile + TamTile;
  const double base = segundos(
      [&] {
        for (int k = 0; k < 4; ++k) BitBlt(CompuestoDc.hdc(), 0, 0, doble.x, doble.y, pantalla, 100 + k, 100, SRCCOPY);
      },
      200);
  ReleaseDC(HwndPuzzle, pantalla);
  // A grabbed piece, moved back and forth over the table.
  const DWORD i = PiezaDeVista(VISTA_MESA, 0);
  Piezas[i].Pos = POINT{300, 300};
  Arrastre = EstadoArrastre{};
  Arrastre.Modo = ARRASTRE_PIEZA;
  Arrastre.Destino = HwndPuzzle;
  Arrastre.PosDibujada = Piezas[i].Pos;
  Arrastre.Ancla = POINT{TamTile.x / 2, TamTile.y / 2};
  int paso = 0;
  medir(state, base, [&] {
    const int d = (paso++ % 20) - 10;
    MoverVista(VISTA_MESA, HwndPuzzle, POINT{300 + TamTile.x / 2 + d * 3, 300 + TamTile.y / 2 + d});
  });
  Arrastre = EstadoArrastre{};
  m.hb->run_until_idle();
}

void BM_PiezaEnPunto(benchmark::State& state) {
  mesa();
  const double base = memcpy_segundos(NumPiezas() * sizeof(Pieza));
  int k = 0;
  medir(state, base, [&] {
    DWORD posicion = 0;
    const POINT p{(k * 37) % 947, (k * 53) % 640};
    ++k;
    benchmark::DoNotOptimize(PiezaEnPunto(VISTA_MESA, p, &posicion));
  });
}

BENCHMARK(BM_PicarPuzzle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PintarVistaMesa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoverPieza)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PiezaEnPunto)->Unit(benchmark::kMicrosecond);

}  // namespace
