#pragma once
// The real program, in-process: a fresh headless layer of a given size and depth with the run
// folder as the program folder, then WinMain itself. The test's steps run one after another each
// time the program is idle (waiting for input with nothing due), so every step sees the program
// after it has handled everything the previous step gave it; a step may inject input or ask for
// virtual time to pass. After the last step the program is asked to close, as the desktop would.
// A run fails its test unless every step ran, the program ended with the exit code expected (0
// unless the test says otherwise) and no window of it is left: a program that never got going
// passes nothing.
// Before the first step the start-up clip is skipped the way every headless run skips it
// (tests/support/Intro.h), unless the test asked to watch it with ConIntro().

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "win32/user.h"

namespace app_test {

using Paso = std::function<void()>;

class AppTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Runs WinMain on a width x height x depth screen through `pasos`; returns its exit code.
  int Ejecutar(int ancho, int alto, int profundidad, std::vector<Paso> pasos);
  int Ejecutar(std::vector<Paso> pasos) { return Ejecutar(800, 600, 32, std::move(pasos)); }

  plat::HeadlessBackend& hb() { return *m_hb; }
  // From a step: let `ms` of virtual time pass (timers come out in order) before the next step.
  void Esperar(std::uint64_t ms) { m_espera = ms; }
  // Before Ejecutar: the steps start while the start-up clip plays, instead of at the main screen.
  void ConIntro() { m_con_intro = true; }
  // Before Ejecutar: the next run ends with `codigo` instead of 0.
  void SaleCon(int codigo) { m_codigo_esperado = codigo; }
  // Before Ejecutar: the next run ends by itself during step `n` (counted from 1), so the steps
  // after it never run and it is never asked to close.
  void TerminaEnElPaso(std::size_t n) { m_ultimo_paso = n; }
  // Before Ejecutar: a program folder of this test's own, the run folder's entries linked into it,
  // whose Video folder lacks `clip` or, with `danado`, holds a copy cut off before its first frame.
  // Returns its path.
  std::string CarpetaSinClip(const char* clip, bool danado);

  // Window rectangle on the screen and client-relative rectangle of a child.
  static RECT Rect(HWND hwnd);
  static RECT RectEnPadre(HWND hwnd);
  static std::string Texto(HWND hwnd);
  // The top-level window of that class, or null.
  static HWND Ventana(const char* clase);
  // A child of `padre` of class `clase` with the n-th place among them in creation order.
  static HWND Hijo(HWND padre, const char* clase, int n);
  // Whether the resource archive is open (a picture can be read from it).
  static bool ArchivoAbierto();
  // A scratch folder of this test; its config/ is the player's own folder (the Windows folder) of
  // every run of the test, so a second run finds what the first one wrote.
  std::string Carpeta();
  // The locale the program finds on the desktop (LC_ALL) in the following runs; "C" unless set.
  void Escritorio(const char* locale) { m_locale = locale; }
  // From now on the program folder is a private copy of the run folder (its entries linked), without
  // the saved games and records the run folder may hold; returns its path.
  std::string ProgramaPrivado();
  // Before Ejecutar: done on the fresh layer just before WinMain starts.
  void AntesDeArrancar(Paso paso) { m_antes = std::move(paso); }
  // The private program folder with an Image folder of its own: the run folder's pictures without
  // those named in `sin`, and the files of `con` (name, bytes) written in.
  void ImagenesPrivadas(const std::vector<std::string>& sin,
                        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& con = {});

 private:
  void EnReposo();
  void Cerrar();
  void ComprobarFin(int codigo) const;

  plat::HeadlessBackend* m_hb = nullptr;
  std::vector<Paso> m_pasos;
  std::size_t m_siguiente = 0;
  std::uint64_t m_espera = 0;
  int m_reposos_al_cerrar = 0;
  int m_codigo_esperado = 0;
  std::optional<std::size_t> m_ultimo_paso;
  bool m_con_intro = false;
  bool m_intro_pasada = false;
  std::string m_carpeta;
  std::string m_locale = "C";
  std::string m_programa;
  Paso m_antes;
};

}  // namespace app_test
