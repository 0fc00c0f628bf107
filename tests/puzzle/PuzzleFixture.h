#pragma once
// A fresh headless layer with the engine's windows for every test: a main window, the table view,
// six box frames with their box views and six box buttons, a 100 x 100 texture, and a resource
// archive holding the three dies in a sandboxed program folder. The screens the engine calls into
// are recorded (ScreenCalls).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "puzzle/puzzle.h"

namespace puzzle_test {

// What the engine told the screens it does not own.
struct ScreenCalls {
  int conteo = 0;  // ActualizarConteoTimer calls
  DWORD ultimo_conteo[4] = {};
  int pegadas = 0;  // NotificarPiezaPegada
  int fin = 0;      // NotificarFinPuzzle
  int historia = 0;  // HistoriaCambiada
  std::function<void()> al_terminar;  // run inside NotificarFinPuzzle
};
ScreenCalls& Llamadas();

struct Aviso {
  HWND marco;
  WPARAM codigo;
  HWND vista;
};

// The picture's colour at (x, y): distinct for every pixel of pictures up to 4096 x 4096.
std::uint32_t ColorImagen(int x, int y);

class PuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override { Preparar(32); }
  void TearDown() override;
  void Preparar(int depth);

  // A width x height 24-bit picture (or 8-bit with a grey palette) as the current picture.
  void CargarImagen(int ancho, int alto, int bits = 24);
  // Cuts the current picture as a new game with die 5000 + forma.
  bool Cortar(int filas, int columnas, double escala = 1.0, int forma = 0);
  // A picture of cell x rows by cell x columns pixels, cut at scale 1.
  bool CortarCeldas(int filas, int columnas, int celda, int forma = 0);

  // Places every piece far apart on the table (ungrouped, unselected), in list order 0..N-1.
  void Separar();
  void Colocar(DWORD pieza, int x, int y) { Piezas[pieza].Pos = POINT{x, y}; }
  // Moves piece i to list position k of its view (which must be the table).
  void Apilar(DWORD pieza, DWORD k);
  DWORD PosicionEnMesa(DWORD pieza) const;

  // The first inside pixel of piece i near the middle of its tile, as a tile offset.
  POINT PixelDentro(DWORD pieza) const;
  // 0xRRGGBB of view v's picture at (x, y).
  std::uint32_t PixelVista(int v, int x, int y) const;
  // Screen pixel, reduced to what a 5-6-5 screen keeps when the test runs at 16 bits.
  std::uint32_t Pantalla(int x, int y) const;
  std::uint32_t Reducir(std::uint32_t rgb) const;

  // The POSIX folder behind C:\VELMORA\.
  std::string Programa() const { return m_root + "/program"; }

  static std::string Log();
  static void LimpiarLog();

  plat::HeadlessBackend* hb = nullptr;
  int profundidad = 32;
  HWND principal = nullptr;
  HWND marcos[NUMBOXS] = {};
  HWND botones[NUMBOXS] = {};
  HIMAGE textura = nullptr;
  std::vector<Aviso>& avisos();

 private:
  std::string m_root;
};

}  // namespace puzzle_test
