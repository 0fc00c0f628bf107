// The message window's prompts with an input box, in every language: the text ends above the box.

#include <string>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "gdi/TextLog.h"
#include "screens/common/message_window.h"
#include "win32/user.h"

namespace app_test {
namespace {

constexpr int ALTO_LETRA = 24;  // the message text's font

class PromptLayoutTest : public AppTest {
 protected:
  void TearDown() override {
    plat::set_text_observer({});
    AppTest::TearDown();
  }
};

TEST_F(PromptLayoutTest, EveryLanguagesPromptEndsAboveTheInputBox) {
  std::vector<plat::TextRecord> lineas;
  std::vector<Paso> pasos;
  for (int texto : {20, 130})
    for (int idioma = 0; idioma < 6; ++idioma) {
      pasos.push_back([&, texto, idioma] {
        Idioma = idioma;
        lineas.clear();
        plat::set_text_observer([&](const plat::TextRecord& r) {
          if (r.height == ALTO_LETRA) lineas.push_back(r);
        });
        ShowMensaje(texto, HwndPrincipal, nullptr, true);
      });
      pasos.push_back([&, texto, idioma] {
        SCOPED_TRACE(testing::Message() << "string " << texto + idioma);
        plat::set_text_observer({});
        HWND mensaje = Ventana("CWNDMENSAJE");
        ASSERT_NE(mensaje, nullptr);
        const RECT input = RectEnPadre(Hijo(mensaje, "EDIT", 0));
        ASSERT_FALSE(lineas.empty());
        SIZE alto{};
        HDC dc = GetDC(mensaje);
        HFONT fuente = CreateFont(ALTO_LETRA, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
        HGDIOBJ previa = SelectObject(dc, fuente);
        GetTextExtentPoint32(dc, "Ag", 2, &alto);
        SelectObject(dc, previa);
        DeleteObject(fuente);
        ReleaseDC(mensaje, dc);
        // Half a line apart at least, so that no letter touches the box.
        for (const plat::TextRecord& r : lineas) EXPECT_LE(r.y + alto.cy + alto.cy / 2, input.top) << r.text;
        Idioma = 1;
        SendMessage(mensaje, WM_KEYDOWN, VK_ESCAPE, 0);
        Esperar(100);
      });
    }
  Ejecutar(std::move(pasos));
}

}  // namespace
}  // namespace app_test
