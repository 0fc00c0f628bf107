// The puzzle engine's hot paths as a player meets them, each against a baseline measured in the same
// run. Baseline and operation run interleaved (one of each per iteration) and are reported as
// medians: "op_us" and "base_us", and "x_base", the operation's median over the baseline's. The
// setting is the game's: the real die 5000, an 8-bit 640 x 480 picture, the largest puzzle the
// selectors allow (scale twice the fit, piece size 45) on the screen named in the benchmark. The
// recompose, the cut and the drag are measured flat ("relief:0") and in relief ("relief:1"); the
// others in relief, the game's default.
//  - Recompose: the whole table (PintarVistaCompleta) against a memcpy of the table's picture.
//  - Cut/warm, Cut/cold: a new game's cut (PicarPuzzle) against a memcpy of a sheet of 4-byte
//    pixels for the same grid (the layout the engine first kept: tile x columns by tile x rows);
//    cold starts from fresh memory, as a player's first game does, and its memcpy writes into fresh
//    memory too. "x_form" compares with a memcpy (cold or warm alike) of the bytes the sheet holds.
//  - DragMove: one move of a grabbed piece (MoverVista) against the four blits that move makes,
//    with their real sizes and device contexts; "moves_per_s" is the move's rate.
//  - BandRelease: releasing a rubber band (SoltarVista) that selects another group of pieces each
//    time, against a memcpy of the table's picture.
//  - HitTest: PiezaEnPunto on a full table against a memcpy of the piece records.
//  - SavedPuzzle/load:0, /load:1: saving the largest puzzle (GuardarPuzzle: the file built, written,
//    flushed and renamed) and loading it (AbrirPuzzle: read, checked, cut again and repainted), each
//    against a memcpy of the file's bytes; "x_cut" is the load over a plain cut of the same grid.
//  - Spread/undo:0, /undo:1: spreading the heap of a new game of 1176 pieces (EsparcirPiezas: the layout, the
//    step's copy and the table recomposed) and taking it back (Deshacer), each against a recompose
//    of the whole table.

#include <benchmark/benchmark.h>
#include <dies/Dies.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "puzzle/avisos.h"
#include "puzzle/guardar.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "TestImages.h"
#include "timing.h"
#include "util/geometry.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// One baseline and one operation per iteration (after `antes`, not measured); the iteration's time
// is the operation's.
template <typename Base, typename Op, typename Antes = void (*)()>
void Intercalar(benchmark::State& state, Base&& base, Op&& op, Antes&& antes = [] {}) {
  std::vector<double> b, o;
  for (auto _ : state) {
    b.push_back(Medir(base));
    antes();
    const double t = Medir(op);
    o.push_back(t);
    state.SetIterationTime(t);
  }
  const double mb = Mediana(b), mo = Mediana(o);
  state.counters["base_us"] = mb * 1e6;
  state.counters["op_us"] = mo * 1e6;
  state.counters["x_base"] = mo / mb;
}

struct Copia {
  std::vector<std::uint8_t> de, a;
  explicit Copia(std::size_t bytes) : de(bytes, 1), a(bytes) {}
  void operator()() {
    std::memcpy(a.data(), de.data(), de.size());
    benchmark::DoNotOptimize(a.data());
  }
};

// A memcpy into memory the process has never touched (mapped for it and unmapped after).
struct CopiaFria {
  std::vector<std::uint8_t> de;
  explicit CopiaFria(std::size_t bytes) : de(bytes, 1) {}
  void operator()() {
    void* a = mmap(nullptr, de.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (a == MAP_FAILED) std::abort();
    std::memcpy(a, de.data(), de.size());
    benchmark::DoNotOptimize(a);
    munmap(a, de.size());
  }
};

rfpack::Record RecordTroquel() {
  const std::vector<std::uint8_t> etiquetas = mkassets::make_die(0);
  const int lado = mkassets::DIE_SIZE;
  HIMAGE troquel = test_support::MakePalettedImage(
      lado, lado, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); },
      [&](int x, int y) { return etiquetas[static_cast<std::size_t>(y) * lado + x]; });
  rfpack::Record r{5000, test_support::DibRecord(troquel)};
  GlobalFree(troquel);
  return r;
}

// A busy 8-bit picture with a full palette, as the game's pictures are.
std::vector<std::uint8_t> Imagen(int ancho, int alto) {
  HIMAGE imagen = test_support::MakeImage(
      ancho, alto, 8, 256, [](int i) { return static_cast<std::uint32_t>((i * 0x9E3779B1u) >> 8); },
      [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13 + (x * y) / 31) & 0xFF); });
  std::vector<std::uint8_t> bmp = test_support::BmpFile(imagen);
  GlobalFree(imagen);
  return bmp;
}

// A headless layer of one screen size and depth with the table; one at a time.
struct Mesa {
  plat::HeadlessBackend* hb = nullptr;
  HIMAGE textura = nullptr;
  HWND principal = nullptr;
  std::string raiz;
  POINT pantalla{0, 0};
  int profundidad = 0;

  void Preparar(POINT tam, int depth) {
    // Another benchmark may have installed a layer of its own since.
    const bool vigente = hb != nullptr && static_cast<plat::Backend*>(hb) == &plat::backend();
    if (vigente && tam.x == pantalla.x && tam.y == pantalla.y && depth == profundidad) return;
    if (hb != nullptr) {
      CerrarPuzzle(false);
      DestroyWindow(principal);
      TexturaMesa = nullptr;
      GlobalFree(textura);
      CloseResourceFile();
    }
    pantalla = tam;
    profundidad = depth;
    hb = &plat::HeadlessBackend::install({tam.x, tam.y}, depth);
    raiz = (std::filesystem::temp_directory_path() / "velmora_puzzle_bench").string();
    std::filesystem::create_directories(raiz + "/program");
    plat::set_folders(plat::Folders{raiz + "/program", raiz + "/config", raiz + "/data"});
    std::string error;
    if (!rfpack::write_archive(raiz + "/program/Velmora.rf", {RecordTroquel()}, &error)) {
      std::fprintf(stderr, "velmora_bench: %s\n", error.c_str());
      std::abort();
    }
    Escribir("imagen.bmp", Imagen(640, 480));
    OpenResourceFile("C:\\VELMORA\\Velmora.rf");
    textura = test_support::MakePalettedImage(
        100, 100, [](int i) { return static_cast<std::uint32_t>(0x203040 + i * 0x010203); },
        [](int x, int y) { return static_cast<std::uint32_t>(((99 - y) * 100 + x) % 11); });
    MosaicoPuzzle(textura);
    RegistrarPuzzle(nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BENCHMAIN";
    RegisterClass(&wc);
    principal = CreateWindowEx(0, "BENCHMAIN", "", WS_POPUP | WS_VISIBLE, 0, 0, tam.x, tam.y, nullptr, nullptr,
                               nullptr, nullptr);
    ShowPuzzle(principal);
    hb->run_until_idle();
  }

  void Escribir(const char* nombre, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(raiz + "/program/" + nombre, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The size selector's largest scale and the count selector's piece size 45.
  void CortarMayor() {
    const double ajuste = std::min(TamMesa.x / 640.0, TamMesa.y / 480.0);
    Cortar(2 * ajuste, static_cast<int>(480 * 2 * ajuste / 45), static_cast<int>(640 * 2 * ajuste / 45));
  }
  void Cortar(double escala, int filas, int columnas) {
    CerrarPuzzle(false);
    ilActual.OpenImageFile("C:\\VELMORA\\imagen.bmp");
    Escala = escala;
    NumFilas = filas;
    NumColumnas = columnas;
    PicarPuzzle(2, 2, 5000, true);
  }
};

Mesa& mesa() {
  static Mesa m;
  return m;
}

std::size_t BytesVista(int v) { return static_cast<std::size_t>(Vistas[v].Stride) * TamVista(v).y; }

// The sheet of 4-byte pixels the grid would take.
std::size_t BytesHojaCompleta() {
  return static_cast<std::size_t>(TamTile.x) * NumColumnas * TamTile.y * NumFilas * 4;
}

void BM_Recompose(benchmark::State& state) {
  Mesa& m = mesa();
  m.Preparar(POINT{static_cast<LONG>(state.range(0)), static_cast<LONG>(state.range(1))}, 32);
  Relieve = state.range(2) != 0;
  m.CortarMayor();
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  Copia base(BytesVista(VISTA_MESA));
  Intercalar(state, base, [] { PintarVistaCompleta(VISTA_MESA, false); });
}

void BM_Cut(benchmark::State& state) {
  const bool frio = state.range(0) != 0;
  Mesa& m = mesa();
  m.Preparar(POINT{1024, 768}, 32);
  Relieve = state.range(1) != 0;
  m.CortarMayor();
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  state.counters["sheet_MB"] = static_cast<double>(BytesHojaCompleta()) / 1e6;
  state.counters["form_MB"] = static_cast<double>(BytesHoja()) / 1e6;
  const auto cortar = [&] { m.CortarMayor(); };
  // The memory of the last game's sheet given back, as a fresh process has none.
  const auto liberar = [&] {
    if (!frio) return;
    CerrarPuzzle(false);
    LiberarHoja();
    malloc_trim(0);
  };
  const std::size_t bytes = BytesHoja();
  double forma = 0;
  if (frio) {
    forma = Mediana({Medir(CopiaFria(bytes)), Medir(CopiaFria(bytes)), Medir(CopiaFria(bytes))});
    Intercalar(state, CopiaFria(BytesHojaCompleta()), cortar, liberar);
  } else {
    forma = Mediana({Medir(Copia(bytes)), Medir(Copia(bytes)), Medir(Copia(bytes))});
    Intercalar(state, Copia(BytesHojaCompleta()), cortar, liberar);
  }
  state.counters["x_form"] = state.counters["op_us"] / (forma * 1e6);
}

// A grabbed piece moved back and forth over the table by a few pixels.
void BM_DragMove(benchmark::State& state) {
  Mesa& m = mesa();
  m.Preparar(POINT{1024, 768}, static_cast<int>(state.range(0)));
  Relieve = state.range(2) != 0;
  if (state.range(1) == 45) {
    m.CortarMayor();
  } else if (state.range(1) == 150) {
    m.Cortar(0.9375, 3, 4);  // the largest piece the selectors allow: 150 x 150, tiles of 248 x 248
  } else {
    m.Cortar(1.0, 2, 3);  // pieces of 213 x 240, tiles of 353 x 398
  }
  state.counters["tile_w"] = TamTile.x;
  const DWORD i = PiezaDeVista(VISTA_MESA, 0);
  Piezas[i].Pos = POINT{200, 150};
  Arrastre = EstadoArrastre{};
  Arrastre.Modo = ARRASTRE_PIEZA;
  Arrastre.Destino = HwndPuzzle;
  Arrastre.PosDibujada = Piezas[i].Pos;
  Arrastre.Ancla = POINT{TamTile.x / 2, TamTile.y / 2};
  const auto posicion = [](int paso) {
    const int d = (paso % 20) - 10;
    return POINT{200 + d * 3, 150 + d};
  };
  int paso = 0;
  POINT viejo = Arrastre.PosDibujada;
  const auto blits = [&] {
    const POINT pos = posicion(paso);
    const RECTDATA u = VecSolaparCuadros(viejo, TamTile, pos, TamTile, VEC_AREA_OR);
    HDC dc = GetDC(HwndPuzzle);
    BitBlt(CompuestoDc.hdc(), 0, 0, u.tam.x, u.tam.y, dc, u.pos.x, u.pos.y, SRCCOPY);
    ReleaseDC(HwndPuzzle, dc);
    BitBlt(CompuestoDc.hdc(), viejo.x - u.pos.x, viejo.y - u.pos.y, TamTile.x, TamTile.y, FondoArrastreDc.hdc(), 0,
           0, SRCCOPY);
    BitBlt(FondoArrastreDc.hdc(), 0, 0, TamTile.x, TamTile.y, CompuestoDc.hdc(), pos.x - u.pos.x, pos.y - u.pos.y,
           SRCCOPY);
    dc = GetDC(HwndPuzzle);
    BitBlt(dc, u.pos.x, u.pos.y, u.tam.x, u.tam.y, CompuestoDc.hdc(), 0, 0, SRCCOPY);
    ReleaseDC(HwndPuzzle, dc);
  };
  const auto mover = [&] {
    const POINT pos = posicion(paso++);
    MoverVista(VISTA_MESA, HwndPuzzle, pos + Arrastre.Ancla);
    viejo = pos;
  };
  Intercalar(state, blits, mover);
  state.counters["moves_per_s"] = 1e6 / state.counters["op_us"];
  Arrastre = EstadoArrastre{};
  m.hb->run_until_idle();
}

void BM_BandRelease(benchmark::State& state) {
  Mesa& m = mesa();
  m.Preparar(POINT{1920, 1080}, 32);
  Relieve = true;
  m.CortarMayor();
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  Copia base(BytesVista(VISTA_MESA));
  int vez = 0;
  Intercalar(state, base, [&] {
    // Two bands of the lower half in turn: each release changes both groups' selection.
    const POINT a{static_cast<LONG>(300 + (vez % 2) * 500), 600};
    ++vez;
    PulsarVista(VISTA_MESA, HwndPuzzle, a);
    MoverVista(VISTA_MESA, HwndPuzzle, a + POINT{300, 200});
    SoltarVista(VISTA_MESA, HwndPuzzle, a + POINT{300, 200});
    ReleaseCapture();
  });
  m.hb->run_until_idle();
}

void BM_HitTest(benchmark::State& state) {
  Mesa& m = mesa();
  m.Preparar(POINT{1024, 768}, 32);
  Relieve = true;
  m.CortarMayor();
  Copia base(NumPiezas() * sizeof(Pieza));
  int k = 0;
  Intercalar(state, base, [&] {
    DWORD posicion = 0;
    const POINT p{(k * 37) % TamMesa.x, (k * 53) % TamMesa.y};
    ++k;
    benchmark::DoNotOptimize(PiezaEnPunto(VISTA_MESA, p, &posicion));
  });
}

// The largest puzzle saved (a whole file written, flushed and renamed) and loaded (read, checked and
// cut again), each against a memcpy of the file's bytes; the load also against a plain cut.
void BM_SavedPuzzle(benchmark::State& state) {
  const bool cargar = state.range(0) != 0;
  Mesa& m = mesa();
  m.Preparar(POINT{1024, 768}, 32);
  Relieve = true;
  m.CortarMayor();
  constexpr const char* RUTA = "C:\\VELMORA\\bench.vpf";
  if (!GuardarPuzzle(RUTA, true)) std::abort();
  const std::size_t bytes = std::filesystem::file_size(m.raiz + "/program/bench.vpf");
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  state.counters["file_kB"] = static_cast<double>(bytes) / 1e3;
  bool mas = false;
  if (cargar) {
    std::vector<double> cortes;
    for (int i = 0; i < 5; ++i) cortes.push_back(Medir([&] { m.CortarMayor(); }));
    Intercalar(state, Copia(bytes), [&] {
      if (!AbrirPuzzle(RUTA, &mas)) std::abort();
    });
    state.counters["x_cut"] = state.counters["op_us"] / (Mediana(cortes) * 1e6);
  } else {
    Intercalar(state, Copia(bytes), [&] {
      if (!GuardarPuzzle(RUTA, true)) std::abort();
    });
  }
}

// A new game's heap spread out, or that spread taken back; the heap (as the cut lays it) comes back
// before each, unmeasured.
void BM_Spread(benchmark::State& state) {
  const bool deshacer = state.range(0) != 0;
  Mesa& m = mesa();
  m.Preparar(POINT{1024, 768}, 32);
  Relieve = true;
  // 28 x 42 = 1176 pieces at the size selector's largest scale.
  m.Cortar(2 * std::min(TamMesa.x / 640.0, TamMesa.y / 480.0), 28, 42);
  state.counters["pieces"] = static_cast<double>(NumPiezas());
  const std::vector<Pieza> monton(Piezas.get(), Piezas.get() + NumPiezas());
  const auto amontonar = [&] {
    BorrarHistoria();
    std::copy(monton.begin(), monton.end(), Piezas.get());
  };
  const auto base = [] { PintarVistaCompleta(VISTA_MESA, false); };
  if (deshacer) {
    Intercalar(
        state, base, [] { if (!Deshacer()) std::abort(); },
        [&] {
          amontonar();
          if (!EsparcirPiezas()) std::abort();
        });
  } else {
    Intercalar(state, base, [] { if (!EsparcirPiezas()) std::abort(); }, amontonar);
  }
  state.counters["history_kB"] = static_cast<double>(BytesHistoria()) / 1e3;
}

BENCHMARK(BM_Recompose)
    ->ArgNames({"", "", "relief"})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cut)
    ->ArgNames({"cold", "relief"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove)
    ->ArgNames({"depth", "cell", "relief"})
    ->ArgsProduct({{32}, {45, 213}, {0, 1}})
    ->ArgsProduct({{16}, {45, 150, 213}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandRelease)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedPuzzle)->ArgName("load")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spread)->ArgName("undo")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
