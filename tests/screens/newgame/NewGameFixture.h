#pragma once
// A fresh headless layer for every test: a sandboxed program folder with an archive holding every
// picture the new-game screens load (sizes from the asset layout table; every pixel of record `id`
// is colour index id & 255, so a copied picture tells where it came from), the three dies, five
// puzzle pictures in Image\, the label texts, and a main window standing for the background window
// with the table view and six box views. The main screen's own services are recorded doubles.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "util/ayuda.h"
#include "util/himage.h"
#include "win32/types.h"

namespace newgame_test {

// What the screens outside these files were asked to do.
struct Dobles {
  int ayuda = 0;             // RunHelp
  int quitar = 0;            // QuitarVentanas
  HWND quitar_excepto = reinterpret_cast<HWND>(1);
};
Dobles& Llamadas();

// The open message window, if any.
HWND Mensaje();

// The colour every archive picture's index k shows.
std::uint32_t ColorIndice(int k);

// Pictures of Image\, in the order the directory search returns them.
struct Imagen {
  const char* nombre;
  int ancho;
  int alto;
};
constexpr Imagen IMAGENES[] = {{"1.bmp", 400, 300}, {"2.bmp", 300, 400}, {"3.bmp", 640, 480},
                               {"4.bmp", 200, 150}, {"5.bmp", 500, 250}};

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override { Preparar(800, 600); }
  void TearDown() override;
  void Preparar(int ancho, int alto);

  // A width x height 24-bit picture at `nombre` of the program folder; the colour of a pixel
  // tells its column and row.
  void EscribirImagen(const std::string& nombre, int ancho, int alto);
  // Loads a picture written there as the engine's current picture.
  void CargarImagen(const std::string& nombre);

  // Screen position of a child's client point.
  POINT EnPantalla(HWND hwnd, int x, int y) const;
  void Click(HWND hwnd, int x, int y);

  static std::string Log();
  static void LimpiarLog();

  plat::HeadlessBackend* hb = nullptr;
  HWND principal = nullptr;
  std::string raiz;
};

}  // namespace newgame_test
