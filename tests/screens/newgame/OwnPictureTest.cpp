// The player's own pictures in the new-game window: added through the desktop's chooser (a
// stand-in, alone on PATH), stored reduced as a 24-bit picture, listed after the shipped ones on a
// page of their own, removed again; and what the player is told when a picture cannot be added.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gdi/TextLog.h"
#include "NewGameFixture.h"
#include "PrivatePath.h"
#include "puzzle/puzzle.h"
#include "screens/common/message_window.h"
#include "screens/newgame/new_game_window.h"
#include "screens/newgame/own_picture.h"
#include "util/image_loader.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace newgame_test {
namespace {

class OwnPictureTest : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    ASSERT_TRUE(RegistrarMensaje(GetModuleHandle(nullptr)));
    std::filesystem::create_directories(raiz + "/program/incoming");
    // The stand-in chooser alone: a real one installed here would open, or fail without a display.
    m_path.emplace(raiz + "/bin", std::initializer_list<const char*>{});
    // The desktop's portal, where the tests run on a desktop, would answer before the stand-in.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) m_bus = bus;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  void TearDown() override {
    if (HWND mensaje = Mensaje()) DestroyWindow(mensaje);
    m_path.reset();
    if (m_bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", m_bus->c_str(), 1);
    NewGameTest::TearDown();
  }
  // The chooser answers `answer` with exit status `status`.
  void Selector(const std::string& answer, int status = 0) {
    m_path->StandIn("zenity", "echo '" + answer + "'\nexit " + std::to_string(status) + "\n");
  }
  void Abrir() {
    ShowNew();
    hb->run_until_idle();
    ASSERT_NE(HwndNew, nullptr);
  }
  void ClickAgregar() { Click(HwndNew, 321 + 35, 235 + 35); }
  bool Existe(const std::string& relativo) const { return std::filesystem::exists(raiz + "/program/" + relativo); }
  bool HayMensaje() const { return Mensaje() != nullptr; }

  std::optional<test_support::PrivatePath> m_path;
  std::optional<std::string> m_bus;
};

TEST_F(OwnPictureTest, ShippedPicturesHaveDecimalNamesAndOwnOnesNever) {
  struct Case {
    const char* nombre;
    bool propia;
  };
  for (const Case c : {Case{"1.bmp", false}, Case{"15.bmp", false}, Case{"100.bmp", false}, Case{"Beach.bmp", true},
                       Case{"Photo 2023.bmp", true}, Case{"12a.bmp", true}, Case{".bmp", false}})
    EXPECT_EQ(EsImagenPropia(c.nombre), c.propia) << c.nombre;
}

// The stored pixels of a w x h picture `rgb` (R, G, B, rows top-down) reduced to `d`, laid out as
// in the file (B, G, R, rows bottom-up, each padded to 4 bytes): every stored pixel the rounded mean
// of the source pixels from x * w / d.x up to (x + 1) * w / d.x (one at least), and the same
// downwards.
std::vector<std::uint8_t> Reducida(const std::vector<std::uint8_t>& rgb, int w, int h, POINT d) {
  const int fila = (d.x * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> pixeles(static_cast<std::size_t>(fila) * d.y, 0);
  for (int y = 0; y < d.y; ++y)
    for (int x = 0; x < d.x; ++x) {
      const int x0 = x * w / d.x, x1 = std::max(x0 + 1, (x + 1) * w / d.x);
      const int y0 = y * h / d.y, y1 = std::max(y0 + 1, (y + 1) * h / d.y);
      const int n = (x1 - x0) * (y1 - y0);
      for (int c = 0; c < 3; ++c) {
        int suma = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) suma += rgb[(static_cast<std::size_t>(sy) * w + sx) * 3 + c];
        pixeles[static_cast<std::size_t>(d.y - 1 - y) * fila + x * 3 + 2 - c] = static_cast<std::uint8_t>((suma + n / 2) / n);
      }
    }
  return pixeles;
}

TEST_F(OwnPictureTest, AStoredPixelIsTheRoundedMeanOfTheSourcePixelsItCovers) {
  struct Case {
    int w, h;
    POINT mesa;
  };
  // The same size; ratios of 2.5 both ways; ratios near 3.9; boxes 1 and 2 pixels wide and 1.5 tall.
  for (const Case c : {Case{300, 200, {150, 100}}, Case{1000, 600, {200, 120}}, Case{1100, 700, {140, 140}},
                       Case{400, 900, {250, 300}}}) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(c.w) * c.h * 3);
    std::uint32_t semilla = 12345;
    for (std::uint8_t& v : rgb) {
      semilla = semilla * 1664525u + 1013904223u;
      v = static_cast<std::uint8_t>(semilla >> 24);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), c.w, c.h, 24, c.w * 3, SDL_PIXELFORMAT_RGB24);
    const std::string origen = raiz + "/program/incoming/box.bmp";
    ASSERT_EQ(SDL_SaveBMP(s, origen.c_str()), 0);
    SDL_FreeSurface(s);
    Selector(origen);
    char nombre[MAX_PATH] = {};
    ASSERT_TRUE(AgregarImagenPropia(nullptr, c.mesa, nombre, sizeof nombre)) << c.w << "x" << c.h;

    // Twice the table, proportions kept.
    const double f = std::min({1.0, 2.0 * c.mesa.x / c.w, 2.0 * c.mesa.y / c.h});
    const POINT d{static_cast<int>(c.w * f), static_cast<int>(c.h * f)};
    std::ifstream in(raiz + "/program/Image/" + nombre, std::ios::binary);
    const std::vector<std::uint8_t> archivo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(archivo.size(), 54u);
    EXPECT_TRUE(std::vector<std::uint8_t>(archivo.begin() + 54, archivo.end()) == Reducida(rgb, c.w, c.h, d))
        << c.w << "x" << c.h << " to " << d.x << "x" << d.y;
    EXPECT_TRUE(QuitarImagenPropia(nombre));
  }
}

TEST_F(OwnPictureTest, AnAddedPictureIsStoredListedOnTheNextPageAndRemovedAgain) {
  TamMesa = POINT{200, 150};
  EscribirImagen("incoming/Holiday trip!.bmp", 1000, 600);
  Selector(raiz + "/program/incoming/Holiday trip!.bmp");
  Abrir();
  ClickAgregar();
  hb->run_until_idle();
  EXPECT_FALSE(HayMensaje());
  ASSERT_TRUE(Existe("Image/Holiday trip_.bmp"));
  EXPECT_EQ(ListaImagenes.GetNumFiles(), 6);
  EXPECT_EQ(ImagenSeleccionada, 0);  // the first thumbnail of the second page
  char ruta[MAX_PATH] = {};
  ilActual.GetImageFileName(ruta, sizeof ruta);
  EXPECT_STREQ(ruta, "C:\\VELMORA\\Image\\Holiday trip_.bmp");
  // Twice the 200 x 150 table at most, proportions kept, in 24 bits.
  EXPECT_EQ(ilActual.GetSize().x, 400);
  EXPECT_EQ(std::abs(ilActual.GetSize().y), 240);
  EXPECT_TRUE(IsWindowVisible(HwndMiniatura[0]));
  EXPECT_FALSE(IsWindowVisible(HwndMiniatura[1]));

  // The same picture again gets a name of its own.
  ClickAgregar();
  hb->run_until_idle();
  EXPECT_TRUE(Existe("Image/Holiday trip_ 2.bmp"));

  // Delete asks first; OK removes the selected picture of the player's.
  SendMessage(HwndNew, WM_KEYDOWN, VK_DELETE, 0);
  hb->run_until_idle();
  ASSERT_TRUE(HayMensaje());
  SendMessage(Mensaje(), WM_CHAR, VK_RETURN, 0);
  hb->advance(500);
  hb->run_until_idle();
  EXPECT_FALSE(Existe("Image/Holiday trip_ 2.bmp"));
  EXPECT_TRUE(Existe("Image/Holiday trip_.bmp"));
  EXPECT_EQ(ListaImagenes.GetNumFiles(), 6);
  EXPECT_TRUE(Existe("Image/1.bmp"));
}

TEST_F(OwnPictureTest, ShippedPicturesCannotBeRemoved) {
  Abrir();
  SendMessage(HwndNew, WM_KEYDOWN, VK_DELETE, 0);
  hb->run_until_idle();
  EXPECT_FALSE(HayMensaje());
  EXPECT_FALSE(QuitarImagenPropia("1.bmp"));
  EXPECT_TRUE(Existe("Image/1.bmp"));
}

// A PNG's first bytes, its header chunk whole, then a text chunk that claims 1000 bytes of the 3
// left: a download cut short. It once kept the decoder reading past the end for ever.
std::vector<std::uint8_t> PngCortado() {
  return {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,    13,   'I', 'H', 'D',
          'R',  0,    0,    0,    16,   0,    0,    0,    16,   8,    2,    0,    0,   0,   0x90,
          0x91, 0x68, 0x36, 0,    0,    0x03, 0xE8, 't',  'E',  'X',  't',  'a',  'b', 'c'};
}

TEST_F(OwnPictureTest, EachFailureTellsThePlayerWhatFailedAndNothingIsStored) {
  EscribirImagen("incoming/tiny.bmp", 200, 100);
  std::ofstream(raiz + "/program/incoming/notes.png") << "not a picture";
  const std::vector<std::uint8_t> cortado = PngCortado();
  std::ofstream(raiz + "/program/incoming/download.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(cortado.data()), static_cast<std::streamsize>(cortado.size()));
  // A header that claims 20000 x 20000.
  std::vector<std::uint8_t> enorme(cortado.begin(), cortado.begin() + 33);
  for (int at : {16, 20}) enorme[static_cast<std::size_t>(at) + 2] = 0x4E, enorme[static_cast<std::size_t>(at) + 3] = 0x20;
  std::ofstream(raiz + "/program/incoming/huge.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(enorme.data()), static_cast<std::streamsize>(enorme.size()));
  const std::string hondo = raiz + "/program/incoming/" + std::string(250, 'd') + "/photo.png";
  struct Case {
    std::string answer;
    int status;
    const char* told;  // the notice's word, or none
  };
  for (const Case& c : {Case{raiz + "/program/incoming/tiny.bmp", 0, "small"}, Case{raiz + "/program/incoming/notes.png", 0, "format"},
                        Case{raiz + "/program/incoming/download.png", 0, "damaged"},
                        Case{raiz + "/program/incoming/huge.png", 0, "large"}, Case{raiz + "/program/incoming/gone.png", 0, "unopened"},
                        Case{hondo, 0, "long"}, Case{"", 1, nullptr}}) {
    Selector(c.answer, c.status);
    Abrir();
    std::vector<std::string> textos;
    plat::set_text_observer([&textos](const plat::TextRecord& r) { textos.push_back(r.text); });
    SendMessage(HwndNew, WM_KEYDOWN, VK_INSERT, 0);
    hb->run_until_idle();
    plat::set_text_observer({});
    EXPECT_EQ(HayMensaje(), c.told != nullptr) << c.answer;
    if (c.told) {
      EXPECT_NE(std::find(textos.begin(), textos.end(), c.told), textos.end()) << c.answer;
    }
    EXPECT_EQ(ListaImagenes.GetNumFiles(), 5) << c.answer;
    if (HWND mensaje = Mensaje()) DestroyWindow(mensaje);
    DestroyWindow(HwndNew);
    hb->run_until_idle();
  }
  // No chooser at all on this desktop.
  m_path->Remove("zenity");
  Abrir();
  SendMessage(HwndNew, WM_KEYDOWN, VK_INSERT, 0);
  hb->run_until_idle();
  EXPECT_TRUE(HayMensaje());
}

// The chooser hands a real path whatever its characters: GNOME's screenshot names, a question or
// a quotation in the name, a Cyrillic folder, a Japanese name. Each picture is read, and stored
// under a name the program can spell.
TEST_F(OwnPictureTest, AnyNameTheChooserGivesIsReadAndStoredUnderOneTheProgramCanSpell) {
  struct Case {
    const char* file;     // below incoming/, UTF-8
    const char* stored;
  };
  for (const Case c : {Case{"Screenshot from 2024-01-05 10:22:33.bmp", "Screenshot from 2024-01-05 10_22_33.bmp"},
                       Case{"what?.bmp", "what_.bmp"}, Case{"say \"cheese\".bmp", "say _cheese_.bmp"},
                       Case{"\xd0\x98\xd0\xb7\xd0\xbe\xd0\xb1\xd1\x80\xd0\xb0\xd0\xb6\xd0\xb5\xd0\xbd\xd0\xb8\xd1\x8f/beach.bmp", "beach.bmp"},
                       Case{"\xe5\x86\x99\xe7\x9c\x9f.bmp", "Photo.bmp"}, Case{"caf\xc3\xa9 \xe2\x98\x95.bmp", "caf_ _.bmp"}}) {
    const std::filesystem::path origen = std::filesystem::path(raiz + "/program/incoming") / c.file;
    std::filesystem::create_directories(origen.parent_path());
    EscribirImagen(std::filesystem::relative(origen, raiz + "/program").string(), 300, 200);
    Selector(origen.string());
    char nombre[MAX_PATH] = {};
    ASSERT_TRUE(AgregarImagenPropia(nullptr, POINT{200, 150}, nombre, sizeof nombre)) << c.file;
    EXPECT_STREQ(nombre, c.stored) << c.file;
    ImageLoader guardada;
    EXPECT_TRUE(guardada.OpenImageFile(("C:\\VELMORA\\Image\\" + std::string(nombre)).c_str())) << c.file;
    EXPECT_EQ(guardada.GetSize().x, 300) << c.file;
    guardada.CloseImageFile();
    EXPECT_TRUE(QuitarImagenPropia(nombre)) << c.file;
  }
}

}  // namespace
}  // namespace newgame_test
