// The full-screen picture preview and the table-texture chooser.

#include <cstring>

#include "app/background_window.h"
#include "controls/zr_objects.h"
#include "NewGameFixture.h"
#include "puzzle/puzzle.h"
#include "screens/newgame/image_preview_window.h"
#include "screens/newgame/mosaic_window.h"
#include "win32/user.h"

namespace newgame_test {
namespace {

HWND VentanaDeClase(const char* clase) {
  HWND h = GetForegroundWindow();
  char nombre[32] = {};
  GetClassName(h, nombre, sizeof nombre);
  return std::strcmp(nombre, clase) == 0 ? h : nullptr;
}

using PreviewTest = NewGameTest;

struct CasoPreview {
  int ancho, alto;
  RECT mostrado;  // left, top, right, bottom on the 800 x 600 screen
};

class PreviewSizeTest : public NewGameTest, public ::testing::WithParamInterface<CasoPreview> {};

TEST_P(PreviewSizeTest, ThePictureFillsOneSideOfTheScreen) {
  const CasoPreview& c = GetParam();
  EscribirImagen("p.bmp", c.ancho, c.alto);
  ShowImgPrev(principal, "C:\\VELMORA\\p.bmp");
  hb->run_until_idle();
  HWND preview = VentanaDeClase("CWNDIMGPREV");
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(IsWindowEnabled(principal));
  RECT r;
  GetClientRect(preview, &r);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ(EnPantalla(preview, 0, 0).x, 0);
  EXPECT_EQ(EnPantalla(preview, 0, 0).y, 0);
  const RECT& m = c.mostrado;
  // Inside the shown rectangle the picture (blue 0x40), outside it black.
  EXPECT_EQ(hb->pixel(m.left, m.top) & 0xFF, 0x40u);
  EXPECT_EQ(hb->pixel(m.right - 1, m.bottom - 1) & 0xFF, 0x40u);
  if (m.left > 0) {
    EXPECT_EQ(hb->pixel(m.left - 1, m.top), 0u);
  }
  if (m.top > 0) {
    EXPECT_EQ(hb->pixel(m.left, m.top - 1), 0u);
  }
  if (m.right < 800) {
    EXPECT_EQ(hb->pixel(m.right, m.top), 0u);
  }
  if (m.bottom < 600) {
    EXPECT_EQ(hb->pixel(m.left, m.bottom), 0u);
  }
  SendMessage(preview, WM_CLOSE, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PreviewSizeTest,
                         ::testing::Values(CasoPreview{400, 100, {0, 200, 800, 400}},    // wider: full width
                                           CasoPreview{300, 400, {175, 0, 625, 600}}));  // taller: full height

TEST_F(PreviewTest, OnlyACharacterOrADoubleClickClosesIt) {
  ShowImgPrev(principal, "C:\\VELMORA\\Image\\1.bmp");
  hb->run_until_idle();
  HWND preview = VentanaDeClase("CWNDIMGPREV");
  ASSERT_NE(preview, nullptr);
  for (int tecla : {VK_LEFT, VK_F1}) {
    hb->key(tecla);
    hb->run_until_idle();
    EXPECT_TRUE(IsWindow(preview)) << tecla;
  }
  hb->key('X', 'x');
  hb->run_until_idle();
  EXPECT_FALSE(IsWindow(preview));
  EXPECT_TRUE(IsWindowEnabled(principal));
  EXPECT_EQ(GetForegroundWindow(), principal);

  ShowImgPrev(principal, "C:\\VELMORA\\Image\\1.bmp");
  hb->run_until_idle();
  preview = VentanaDeClase("CWNDIMGPREV");
  ASSERT_NE(preview, nullptr);
  hb->double_click(400, 300);
  hb->run_until_idle();
  EXPECT_FALSE(IsWindow(preview));
  EXPECT_TRUE(IsWindowEnabled(principal));
}

TEST_F(PreviewTest, AnUnreadablePictureOpensNothing) {
  ShowImgPrev(principal, "C:\\VELMORA\\Image\\missing.bmp");
  hb->run_until_idle();
  EXPECT_EQ(VentanaDeClase("CWNDIMGPREV"), nullptr);
  EXPECT_TRUE(IsWindowEnabled(principal));
}

class MosaicTest : public NewGameTest {
 protected:
  void Abrir() {
    ShowMosaic(principal);
    hb->run_until_idle();
    chooser = VentanaDeClase("CWNDMOSAIC");
    ASSERT_NE(chooser, nullptr);
    for (HWND h = GetWindow(chooser, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      char clase[16] = {};
      GetClassName(h, clase, sizeof clase);
      if (std::strcmp(clase, "CZRSROLL") == 0) scroll = h;
      if (std::strcmp(clase, "CZRCHECK") == 0) relieve = h;
    }
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(relieve, nullptr);
  }
  // The table's colour index, as the screen shows it at the table's top-left.
  std::uint32_t Mesa() const { return hb->pixel(49 + 5, 78 + 5); }
  HWND chooser = nullptr;
  HWND scroll = nullptr;
  HWND relieve = nullptr;
};

TEST_F(MosaicTest, OpensCentredOverTheDisabledOwner) {
  Abrir();
  EXPECT_EQ(Llamadas().quitar, 1);
  EXPECT_FALSE(IsWindowEnabled(principal));
  RECT r;
  GetWindowRect(chooser, &r);
  RECT cliente;
  GetClientRect(chooser, &cliente);
  EXPECT_EQ(cliente.right, 290);
  EXPECT_EQ(cliente.bottom, 340);
  EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETMIN, 0, 0), -9);
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETMAX, 0, 0), 0);
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETSMALLCHANGE, 0, 0), 1);
}

TEST_F(MosaicTest, TenClicksOnTheTextureReturnToTheFirst) {
  Abrir();
  for (int i = 1; i <= 10; ++i) {
    hb->advance(1000);  // single clicks
    Click(chooser, 116 + 50, 110 + 50);
    EXPECT_EQ(IndiceMosaico, i % 10) << i;
    EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), -(i % 10)) << i;
    EXPECT_EQ(Mesa(), ColorIndice((6000 + i % 10) & 255)) << i;
  }
  EXPECT_EQ(ImagePixels(TexturaMesa)[0], 6000 & 255);
}

TEST_F(MosaicTest, TheScrollAtItsMinimumShowsTheLastTexture) {
  Abrir();
  for (int i = 0; i < 12; ++i) {  // nine steps down, then three that change nothing
    hb->advance(1000);
    Click(scroll, 10, 150);
  }
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), -9);
  EXPECT_EQ(IndiceMosaico, 9);
  EXPECT_EQ(ImagePixels(TexturaMesa)[0], 6009 & 255);
  EXPECT_EQ(Mesa(), ColorIndice(6009 & 255));
}

TEST_F(MosaicTest, OkClosesAndTheChoiceStays) {
  Abrir();
  Click(chooser, 116 + 50, 110 + 50);
  hb->advance(1000);
  Click(chooser, 10, 290 + 10);
  EXPECT_FALSE(IsWindow(chooser));
  EXPECT_TRUE(IsWindowEnabled(principal));
  EXPECT_EQ(IndiceMosaico, 1);
  Abrir();
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), -1);
}

TEST_F(MosaicTest, TheHelpButtonRunsTheHelp) {
  Abrir();
  Click(chooser, 135 + 35, 264 + 35);
  EXPECT_EQ(Llamadas().ayuda, 1);
}

TEST_F(MosaicTest, TheReliefButtonSwitchesTheLookOfThePiecesAtOnceAndKeepsIt) {
  for (const bool antes : {true, false}) {
    Relieve = antes;
    Abrir();
    EXPECT_EQ(SendMessage(relieve, ZRCHECK_GETESTADO, 0, 0), antes ? 1 : 0);
    hb->advance(1000);
    Click(chooser, 18 + 20, 130 + 20);
    EXPECT_EQ(Relieve, !antes);
    EXPECT_EQ(RelieveGuardado(), !antes);
    EXPECT_EQ(SendMessage(relieve, ZRCHECK_GETESTADO, 0, 0), antes ? 0 : 1);
    SendMessage(chooser, WM_CLOSE, 0, 0);
    hb->run_until_idle();
  }
}

}  // namespace
}  // namespace newgame_test
