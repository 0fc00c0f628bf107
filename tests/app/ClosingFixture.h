#pragma once
// The closing screens on the real program: the player's files go to the test's own folder (the run
// folder taken as an installed, read-only copy, so Records.zrr lands in the data folder; the Windows
// folder is the config folder), and a puzzle is finished in one step.

#include <filesystem>
#include <string>

#include "AppFixture.h"

namespace app_test {

class ClosingTest : public AppTest {
 protected:
  void TearDown() override;

  // From the first step: the program's writes go to the test's folder.
  static void Aislar();
  std::filesystem::path Datos() { return std::filesystem::path(Carpeta()) / "data"; }
  std::filesystem::path Windows() { return std::filesystem::path(Carpeta()) / "config"; }
  // A 2 x 3 puzzle of the run folder's first picture, finished after `segundos` with no hints: by
  // the player's own last join, or given up. Its score is 36000 / (segundos / 7 + 1).
  static void Terminar(unsigned segundos, bool por_el_jugador);
};

}  // namespace app_test
