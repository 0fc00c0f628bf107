// The new-game window driven with the mouse: opening, tabs, shapes, thumbnails, scrolls, OK and
// Cancel.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/zr_objects.h"
#include "NewGameFixture.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/puzzle.h"
#include "screens/newgame/new_game_thumbnail.h"
#include "screens/newgame/new_game_window.h"
#include "screens/table/tool_bar.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace newgame_test {
namespace {

// A RIFF/WAVE image of a short click, as the program's WAVE resources are.
std::vector<unsigned char> Onda() {
  const std::uint32_t muestras = 64;
  std::vector<unsigned char> w;
  auto u32 = [&w](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&w](std::uint16_t v) {
    w.push_back(static_cast<unsigned char>(v));
    w.push_back(static_cast<unsigned char>(v >> 8));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  u32(36 + muestras * 2);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  u32(muestras * 2);
  for (std::uint32_t i = 0; i < muestras; ++i) u16(static_cast<std::uint16_t>(i * 500));
  return w;
}

class NewGameWindowTest : public NewGameTest {
 protected:
  void Abrir() {
    ShowNew();
    hb->run_until_idle();
    ASSERT_NE(HwndNew, nullptr);
  }
  HWND Pestana(int i) const { return GetDlgItem(HwndNew, ID_PESTANA + i); }
  HWND Forma(int i) const { return GetDlgItem(HwndNew, ID_FORMA + i); }
  bool Marcado(HWND boton) const { return SendMessage(boton, ZRCHECK_GETESTADO, 0, 0) != 0; }
  void IrA(int pestana) { Click(HwndNew, 20, 63 + 46 * pestana + 10); }
  // Colour index of the window's background picture at (x, y).
  int IndiceFondo(int x, int y) const {
    HIMAGE fondo = static_cast<HIMAGE>(*FondoNewDc);
    const BITMAPINFOHEADER* h = ImageHeader(fondo);
    const int fila = (h->biWidth + 3) & ~3;
    return ImagePixels(fondo)[(h->biHeight - 1 - y) * fila + x];
  }
  // The visible child under a client point (hidden controls of other tabs share places).
  HWND Visible(POINT p) const {
    for (HWND h = GetWindow(HwndNew, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      RECT r;
      GetWindowRect(h, &r);
      const POINT s = EnPantalla(HwndNew, p.x, p.y);
      if (IsWindowVisible(h) && PtInRect(&r, s)) return h;
    }
    return nullptr;
  }
  // The text of the visible text control at a client point ("" where there is none).
  std::string TextoEn(POINT p) const {
    char texto[32] = {};
    if (HWND h = Visible(p)) SendMessage(h, ZRTXT_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
    return texto;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> textos;
    for (HWND h = GetWindow(HwndNew, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      char clase[16] = {};
      GetClassName(h, clase, sizeof clase);
      if (std::strcmp(clase, "CZRTXT") != 0) continue;
      char texto[32] = {};
      SendMessage(h, ZRTXT_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
      textos.emplace_back(texto);
    }
    return textos;
  }
};

// The older way, chosen in the settings file.
TEST_F(NewGameWindowTest, OpeningDiscardsThePuzzleEvenWhenCancelled) {
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "KeepGame", "0", "Velmora.ini"));
  CargarImagen("Image/4.bmp");
  NumFilas = 2;
  NumColumnas = 2;
  Escala = 1.0;
  ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  Abrir();
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_EQ(Llamadas().quitar, 1);
  EXPECT_EQ(Llamadas().quitar_excepto, nullptr);
  EXPECT_FALSE(IsWindowEnabled(principal));
  RECT r;
  GetWindowRect(HwndNew, &r);
  RECT cliente;
  GetClientRect(HwndNew, &cliente);
  EXPECT_EQ(cliente.right, 605);
  EXPECT_EQ(cliente.bottom, 310);
  EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, (600 - (r.bottom - r.top)) / 2);

  Click(HwndNew, 514 + 10, 257 + 10);  // Cancel
  EXPECT_EQ(HwndNew, nullptr);
  EXPECT_FALSE(PuzzleExiste());
  EXPECT_TRUE(IsWindowEnabled(principal));
  EXPECT_EQ(GetForegroundWindow(), principal);
}

TEST_F(NewGameWindowTest, LanguageOneTakesTabsAndTitlesOfItsOwn) {
  Abrir();
  for (int i = 0; i < 4; ++i) {
    HIMAGE tira = reinterpret_cast<HIMAGE>(SendMessage(Pestana(i), ZR_GETDC, 0, 0));
    ASSERT_NE(tira, nullptr);
    EXPECT_EQ(ImagePixels(tira)[0], (1001 + 10 * i) & 255) << i;
  }
  for (int n : {0, 1, 2, 3, 0}) {
    if (n != PestanaActual) IrA(n);
    EXPECT_EQ(PestanaActual, n);
    EXPECT_EQ(IndiceFondo(125, 1), (2001 + 10 * n) & 255) << n;
    EXPECT_EQ(IndiceFondo(125 + 227, 1 + 47), (2001 + 10 * n) & 255) << n;
  }
}

TEST_F(NewGameWindowTest, TabsShowOnlyTheirOwnControls) {
  Abrir();
  EXPECT_TRUE(IsWindowVisible(HwndMiniatura[0]));
  EXPECT_FALSE(IsWindowVisible(HwndImageTam));
  IrA(1);
  EXPECT_FALSE(IsWindowVisible(HwndMiniatura[0]));
  EXPECT_TRUE(IsWindowVisible(HwndImageTam));
  EXPECT_FALSE(Marcado(Pestana(0)));
  EXPECT_TRUE(Marcado(Pestana(1)));
  IrA(2);
  EXPECT_FALSE(IsWindowVisible(HwndImageTam));
  EXPECT_TRUE(IsWindowVisible(HwndImageCant));
  // The panel shows the bare background where the old tab's controls were.
  const POINT p = EnPantalla(HwndNew, 452 + 35, 44 + 35);
  EXPECT_EQ(hb->pixel(p.x, p.y), ColorIndice(224));
}

TEST_F(NewGameWindowTest, TheSelectedTabAndShapeStaySelected) {
  Abrir();
  IrA(0);
  EXPECT_EQ(PestanaActual, 0);
  EXPECT_TRUE(Marcado(Pestana(0)));
  EXPECT_TRUE(IsWindowVisible(HwndMiniatura[0]));
  IrA(3);
  Click(HwndNew, 371 + 10, 78 + 10);
  EXPECT_EQ(FormaPieza, 0);
  EXPECT_TRUE(Marcado(Forma(0)));
  Click(HwndNew, 427 + 10, 78 + 10);
  EXPECT_EQ(FormaPieza, 1);
  EXPECT_FALSE(Marcado(Forma(0)));
  EXPECT_TRUE(Marcado(Forma(1)));
}

TEST_F(NewGameWindowTest, TheShapePictureCyclesAndTheButtonsFollow) {
  Abrir();
  IrA(3);
  HWND muestra = Visible(POINT{147 + 20, 65 + 20});
  for (int paso = 1; paso <= 3; ++paso) {
    Click(HwndNew, 147 + 20, 65 + 20);
    const int forma = paso % 3;
    EXPECT_EQ(FormaPieza, forma) << paso;
    EXPECT_EQ(SendMessage(muestra, ZRANIM_GETCUADRO, 0, 0), forma) << paso;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Marcado(Forma(i)), i == forma) << paso << " " << i;
  }
}

TEST_F(NewGameWindowTest, AThumbnailPressReleasedOutsideSelectsNothing) {
  const std::vector<unsigned char> onda = Onda();
  SoundClick = const_cast<unsigned char*>(onda.data());
  Abrir();
  const std::size_t sonidos = hb->sounds().size();
  const POINT dentro = EnPantalla(HwndMiniatura[2], 40, 60);
  const POINT fuera = EnPantalla(HwndMiniatura[2], 40, 200);
  hb->press(dentro.x, dentro.y);
  hb->run_until_idle();
  hb->move(fuera.x, fuera.y);
  hb->release(fuera.x, fuera.y);
  hb->run_until_idle();
  EXPECT_EQ(ImagenSeleccionada, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_GT(hb->sounds().size(), sonidos);

  hb->advance(1000);  // not a double click
  Click(HwndMiniatura[2], 40, 60);
  SoundClick = nullptr;
  EXPECT_EQ(ImagenSeleccionada, 2);
  char ruta[MAX_PATH] = {};
  ilActual.GetImageFileName(ruta, sizeof ruta);
  EXPECT_STREQ(ruta, "C:\\VELMORA\\Image\\3.bmp");
  EXPECT_DOUBLE_EQ(EscalaAjuste, 472.0 / 480.0);  // the selectors follow the new picture
}

TEST_F(NewGameWindowTest, ScrollsAndValueTextsFollowTheEngine) {
  Abrir();
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Rows: ", "Columns: ", "Pieces: ", "10", "13", "130",
                                                "157 % \xB7 629 \xD7 472 px", "130 (13 \xD7 10)"}));
  IrA(2);
  HWND scroll = Visible(POINT{365 + 10, 61 + 10});
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETMAX, 0, 0), 16);
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), 16);
  Click(HwndNew, 365 + 10, 61 + 150);  // the down zone: two positions fewer
  EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), 14);
  // Position 14: 14 x 7 / 16 + 3 rows, 14 x 9 / 16 + 4 columns.
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Rows: ", "Columns: ", "Pieces: ", "9", "11", "99",
                                                "157 % \xB7 629 \xD7 472 px", "99 (11 \xD7 9)"}));
}

// The spins' readouts, worked by hand on the 723 x 472 table of an 800 x 600 screen.
TEST_F(NewGameWindowTest, TheReadoutsShowTheSizeOnTheTableAndThePieces) {
  struct Caso {
    const char* que;
    int miniatura;      // the picture
    bool natural;       // the natural-size button, else the fit
    const char* tam;
    const char* cant;
  };
  const Caso casos[] = {
      // 400 x 300 fitted: 472 / 300 = 1.5733 gives 629 x 472; 629 / 45 = 13 columns, 472 / 45 = 10 rows.
      {"1 fitted", 0, false, "157 % \xB7 629 \xD7 472 px", "130 (13 \xD7 10)"},
      // At its own size: 400 / 45 = 8 columns, 300 / 45 = 6 rows.
      {"1 natural", 0, true, "100 % \xB7 400 \xD7 300 px", "48 (8 \xD7 6)"},
      // 300 x 400 fitted: 472 / 400 = 1.18 gives 354 x 472, 7 columns and 10 rows.
      {"2 fitted", 1, false, "118 % \xB7 354 \xD7 472 px", "70 (7 \xD7 10)"},
  };
  Abrir();
  for (const Caso& c : casos) {
    IrA(0);
    Click(HwndMiniatura[c.miniatura], 40, 60);
    IrA(1);
    Click(HwndNew, 452 + 35, (c.natural ? 134 : 44) + 35);
    EXPECT_EQ(TextoEn(POINT{412 + 5, 207 + 5}), c.tam) << c.que;
    IrA(2);
    EXPECT_EQ(TextoEn(POINT{410 + 5, 200 + 5}), c.cant) << c.que;
  }
}

TEST_F(NewGameWindowTest, OkCutsThePictureWithTheChosenShape) {
  Abrir();
  IrA(3);
  Click(HwndNew, 482 + 10, 78 + 10);
  ASSERT_EQ(FormaPieza, 2);
  Click(HwndNew, 119 + 10, 255 + 10);
  EXPECT_EQ(HwndNew, nullptr);
  ASSERT_TRUE(PuzzleExiste());
  EXPECT_EQ(TroquelId, 5002u);
  EXPECT_EQ(NumFilas, 10);
  EXPECT_EQ(NumColumnas, 13);
  EXPECT_TRUE(IsWindowEnabled(principal));
}

TEST_F(NewGameWindowTest, OpeningEnablesAndResetsTheHintButton) {
  ControlDC tira;
  tira.LoadResBitmap(117);
  HwndHint = CreateWindowEx(0, "CZRANIM", "", WS_CHILD | WS_VISIBLE, 0, 200, 50, 50, principal, nullptr, nullptr, nullptr);
  SendMessage(HwndHint, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(HwndHint, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(tira)));
  SendMessage(HwndHint, ZRANIM_SETCUADRO, 0, 8);
  SendMessage(HwndHint, ZRANIM_SETTAG, 0, 2);
  SendMessage(HwndHint, ZR_SETENABLED, 0, 0);
  Abrir();
  EXPECT_EQ(SendMessage(HwndHint, ZR_GETENABLED, 0, 0), 1);
  EXPECT_EQ(SendMessage(HwndHint, ZRANIM_GETTAG, 0, 0), 0);
  EXPECT_EQ(SendMessage(HwndHint, ZRANIM_GETCUADRO, 0, 0), 0);
  DestroyWindow(HwndNew);
  DestroyWindow(HwndHint);
}

TEST_F(NewGameWindowTest, FewerThanFivePicturesIsReportedAndLeavesThumbnailsEmpty) {
  std::filesystem::remove(raiz + "/program/Image/4.bmp");
  std::filesystem::remove(raiz + "/program/Image/5.bmp");
  Abrir();
  EXPECT_NE(Log().find("este codigo no soporta menos imagenes que el numero declarado en NUM_PREVIEW_FS\r\n"),
            std::string::npos);
  EXPECT_TRUE(MiniaturaConImagen(HwndMiniatura[2]));
  EXPECT_FALSE(MiniaturaConImagen(HwndMiniatura[3]));
  Click(HwndMiniatura[4], 40, 60);
  EXPECT_EQ(ImagenSeleccionada, 0);
}

TEST_F(NewGameWindowTest, TheBackgroundDragsTheWindow) {
  Abrir();
  RECT antes;
  GetWindowRect(HwndNew, &antes);
  const POINT a = EnPantalla(HwndNew, 50, 20);
  hb->press(a.x, a.y);
  hb->run_until_idle();
  hb->move(a.x + 30, a.y + 20);
  hb->run_until_idle();
  hb->release(a.x + 30, a.y + 20);
  hb->run_until_idle();
  RECT despues;
  GetWindowRect(HwndNew, &despues);
  EXPECT_EQ(despues.left, antes.left + 30);
  EXPECT_EQ(despues.top, antes.top + 20);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NewGameWindowTest, TheViewButtonOpensThePreviewOverTheWindow) {
  Abrir();
  Click(HwndNew, 395 + 35, 235 + 35);
  HWND preview = GetForegroundWindow();
  char clase[16] = {};
  GetClassName(preview, clase, sizeof clase);
  EXPECT_STREQ(clase, "CWNDIMGPREV");
  EXPECT_FALSE(IsWindowEnabled(HwndNew));
  hb->key('A', 'a');
  hb->run_until_idle();
  EXPECT_FALSE(IsWindow(preview));
  EXPECT_TRUE(IsWindowEnabled(HwndNew));
}

TEST_F(NewGameWindowTest, ADoubleClickOnAThumbnailSelectsAndPreviewsItsPicture) {
  Abrir();
  const POINT p = EnPantalla(HwndMiniatura[1], 43, 63);
  hb->double_click(p.x, p.y);
  hb->run_until_idle();
  EXPECT_EQ(ImagenSeleccionada, 1);
  char clase[16] = {};
  GetClassName(GetForegroundWindow(), clase, sizeof clase);
  EXPECT_STREQ(clase, "CWNDIMGPREV");
  // 2.bmp, 300 x 400, fills the screen's height: 450 x 600 from x 175.
  EXPECT_EQ(hb->pixel(175, 0) & 0xFF, 0x40u);
  EXPECT_EQ(hb->pixel(174, 0), 0u);
  EXPECT_FALSE(IsWindowEnabled(HwndNew));
}

// Right of the tab column the window's background has a 6-pixel frame on top and at the right: the
// controls above the row of buttons, shown or waiting for their tab (the trash button waits for an
// own picture), keep inside it.
TEST_F(NewGameWindowTest, TheControlsAboveTheButtonRowKeepInsideTheFrame) {
  constexpr int MARCO = 6;
  constexpr int COLUMNA_PESTANAS = 100;
  constexpr int FILA_BOTONES = 235;
  Abrir();
  RECT cliente{};
  GetClientRect(HwndNew, &cliente);
  int revisados = 0;
  for (HWND h = GetWindow(HwndNew, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(h, &r);
    POINT esquina{r.left, r.top};
    ScreenToClient(HwndNew, &esquina);
    if (esquina.x < COLUMNA_PESTANAS || esquina.y >= FILA_BOTONES) continue;
    ++revisados;
    EXPECT_GE(esquina.y, MARCO) << esquina.x << ", " << esquina.y;
    EXPECT_LE(esquina.x + (r.right - r.left), cliente.right - MARCO) << esquina.x << ", " << esquina.y;
  }
  EXPECT_GE(revisados, 10);
}

}  // namespace
}  // namespace newgame_test
