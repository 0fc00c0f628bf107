// The help pages against the running game: the English page describes as many tool-bar and
// options-bar controls as the panels show buttons, so a button added to a panel is documented.

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "AppFixture.h"
#include "base/globals.h"
#include "win32/user.h"

namespace app_test {
namespace {

int Descritos(const std::string& prefijo) {
  std::ifstream in(std::string(VELMORA_GAME_DIR) + "/Help/1/Index.htm", std::ios::binary);
  const std::string pagina{std::istreambuf_iterator<char>(in), {}};
  const std::regex control("data-control=\"" + prefijo + "-");
  return static_cast<int>(std::distance(std::sregex_iterator(pagina.begin(), pagina.end(), control), {}));
}

int Botones(HWND panel) {
  int n = 0;
  for (HWND h = GetWindow(panel, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) n += IsWindowVisible(h) != 0;
  return n;
}

class HelpPagesTest : public AppTest {};

TEST_F(HelpPagesTest, ThePageDescribesEveryButtonOfTheToolsAndOptionsPanels) {
  Ejecutar({[&] {
              hb().move(10, 300);
              Esperar(700);
            },
            [&] {
              HWND herramientas = Hijo(HwndPrincipal, "CWNDHerramientas", 0);
              ASSERT_NE(herramientas, nullptr);
              EXPECT_GE(Botones(herramientas), 8);
              EXPECT_EQ(Descritos("tools"), Botones(herramientas));
              hb().move(300, 300);
              Esperar(400);
            },
            [&] {
              hb().move(400, 590);
              Esperar(700);
            },
            [&] {
              HWND opciones = Hijo(HwndPrincipal, "CWNDOPCIONES", 0);
              ASSERT_NE(opciones, nullptr);
              EXPECT_GE(Botones(opciones), 7);
              EXPECT_EQ(Descritos("options"), Botones(opciones));
            }});
}

}  // namespace
}  // namespace app_test
