// What the seven classes share: registration, the custom range, the interface sounds.

#include <cstring>

#include "ControlFixture.h"
#include "resources/ResourceTable.h"
#include "win32/kernel.h"

namespace controls_test {
namespace {

// The order matters: the tests compare entries 0, 1 and 2 by index, and the first two share a
// window procedure.
const char* const CLASES[] = {"CZRCOMMAND", "CZRBOXSCOMMAND", "CZRCHECK", "CZRSLIDE", "CZRSROLL", "CZRANIM", "CZRTXT"};

using ProtocolTest = ControlTest;

// Only the scroll and the animation have CS_OWNDC. No class has a background brush, so Windows
// erases nothing before a control paints, and none reserves extra window bytes.
TEST_F(ProtocolTest, SevenClassesWithTheirStyles) {
  WNDCLASS wc[7]{};
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(GetClassInfo(GetModuleHandle(nullptr), CLASES[i], &wc[i])) << CLASES[i];
    const bool propio = std::strcmp(CLASES[i], "CZRSROLL") == 0 || std::strcmp(CLASES[i], "CZRANIM") == 0;
    EXPECT_EQ(wc[i].style, propio ? CS_OWNDC : 0u) << CLASES[i];
    EXPECT_EQ(wc[i].cbClsExtra, 0);
    EXPECT_EQ(wc[i].cbWndExtra, 0);
    EXPECT_EQ(wc[i].hbrBackground, nullptr);
    EXPECT_EQ(wc[i].hCursor, LoadCursor(nullptr, IDC_ARROW));
  }
  EXPECT_EQ(wc[0].lpfnWndProc, wc[1].lpfnWndProc);
  EXPECT_NE(wc[0].lpfnWndProc, wc[2].lpfnWndProc);
}

// SetUp has already registered the classes, so they are removed first and the name CZRCHECK is
// taken by another class. InitZrObjects then fails at that name: the two classes before it stay
// registered, with no rollback, and the later ones are not tried.
TEST_F(ProtocolTest, RegistrationStopsAtTheFirstFailure) {
  for (const char* c : CLASES) UnregisterClass(c, GetModuleHandle(nullptr));
  WNDCLASS ocupa{};
  ocupa.lpfnWndProc = DefWindowProc;
  ocupa.lpszClassName = "CZRCHECK";
  ASSERT_NE(RegisterClass(&ocupa), 0);
  EXPECT_FALSE(InitZrObjects());
  WNDCLASS wc{};
  EXPECT_TRUE(GetClassInfo(GetModuleHandle(nullptr), "CZRCOMMAND", &wc));
  EXPECT_TRUE(GetClassInfo(GetModuleHandle(nullptr), "CZRBOXSCOMMAND", &wc));
  EXPECT_FALSE(GetClassInfo(GetModuleHandle(nullptr), "CZRSLIDE", &wc));
  EXPECT_FALSE(GetClassInfo(GetModuleHandle(nullptr), "CZRTXT", &wc));
}

// Numbers no class knows, and numbers only other classes know, answer 1 and change nothing.
TEST_F(ProtocolTest, UnknownNumbersOfTheRangeAnswerOne) {
  const UINT libres[] = {1328, 1329, 1330, 1331, 1332, 1333, 1356, 1400, 1424};
  for (const char* c : CLASES) {
    HWND h = Create(c, 10, 10);
    // The odd value 12345 is there to be noticed if a class stored it; the enabled state must
    // still read 1 afterwards.
    for (UINT m : libres) EXPECT_EQ(Send(h, m, 12345), 1) << c << " " << m;
    EXPECT_EQ(Send(h, ZR_GETENABLED), 1) << c;
    DestroyWindow(h);
  }
  HWND boton = Create("CZRCOMMAND", 10, 10);
  // These numbers mean nothing to a push button. It answers 1 to each, and its disabled-frame flag
  // still reads 0 although 7 was sent every time.
  for (UINT m = 1336; m <= 1355; ++m) EXPECT_EQ(Send(boton, m, 7), 1) << m;
  EXPECT_EQ(Send(boton, ZRCOMMAND_GETCUADROINHAB), 0);
  HWND anim = Create("CZRANIM", 10, 10);
  EXPECT_EQ(Send(anim, 1351, 1), 1);  // GETMOUSEINSIDE has no set partner
  EXPECT_EQ(Send(anim, ZRANIM_GETMOUSEINSIDE), 0);
  EXPECT_EQ(Heard(), Words{});
  EXPECT_EQ(Reports(), "");
}

// Property pairs: odd number sets, the even number below it gets, and the set answers 1.
TEST_F(ProtocolTest, GetAndSetPairs) {
  struct Case {
    const char* clase;
    UINT set;
    LPARAM value;
    LRESULT expected;
  } cases[] = {
      {"CZRCHECK", ZRCHECK_SETENABLEOPTION, 5, 1},
      {"CZRCHECK", ZRCHECK_SETESTADO, 1, 1},
      {"CZRSLIDE", ZRSLIDE_SETMAX, 80, 80},
      {"CZRSLIDE", ZRSLIDE_SETMIN, -20, -20},
      {"CZRSLIDE", ZRSLIDE_SETSMALLCHANGE, 7, 7},
      {"CZRSLIDE", ZRSLIDE_SETVALUE, 20, 20},
      {"CZRSLIDE", ZRSLIDE_SETCOLUMNAS, 3, 3},
      {"CZRSROLL", ZRSCROLL_SETUPSIZEY, 11, 11},
      {"CZRSROLL", ZRSCROLL_SETDOWNSIZEY, 13, 13},
      {"CZRSROLL", ZRSCROLL_SETMIN, -40, -40},
      {"CZRSROLL", ZRSCROLL_SETPIXELSUNIDAD, 9, 9},
      {"CZRSROLL", ZRSCROLL_SETTIEMPODELAYINI, 500, 500},
      {"CZRSROLL", ZRSCROLL_SETPERIODOREPET, 90, 90},
      {"CZRANIM", ZRANIM_SETTIMERINTERVAL, 60, 60},
      {"CZRANIM", ZRANIM_SETTAG, -3, -3},
      {"CZRANIM", ZRANIM_SETFILAS, 2, 2},
      {"CZRANIM", ZRANIM_SETTIRACOMPLETA, 1, 1},
      {"CZRTXT", ZRTXT_SETLETRASOMB, 1, 1},
      {"CZRTXT", ZRTXT_SETFORECOLOR, 0x123456, 0x123456},
      {"CZRTXT", ZRTXT_SETDISABLECOLOR, 0x654321, 0x654321},
      {"CZRTXT", ZRTXT_SETDELAYSOMBRA, 4, 4},
      {"CZRTXT", ZRTXT_SETWEIGHTLIGHT, 300, 300},
      {"CZRTXT", ZRTXT_SETWEIGHTBOLD, 900, 900},
  };
  for (const Case& c : cases) {
    // A new window for each case keeps one property from limiting another, such as a maximum set
    // earlier cutting a later value.
    HWND h = Create(c.clase, 10, 10);
    EXPECT_EQ(Send(h, c.set, c.value), 1) << c.clase << " " << c.set;
    EXPECT_EQ(Send(h, c.set - 1), c.expected) << c.clase << " " << c.set;
    DestroyWindow(h);
  }
  // The scroll times in the table, 500 and 90, are high enough not to be reported as too low.
  EXPECT_EQ(Reports(), "");
}

// The pointers lead to whole WAVE images, starting at "RIFF". When a reload finds no resources, it
// fails and sets both to null instead of keeping the old ones.
TEST_F(ProtocolTest, SoundsComeFromTheProgramsWaveResources) {
  EXPECT_NE(SoundArrastre, nullptr);
  EXPECT_NE(SoundClick, nullptr);
  EXPECT_EQ(std::memcmp(SoundArrastre, "RIFF", 4), 0);
  plat::res::install(plat::res::ResourceTable{});
  EXPECT_FALSE(CargarSonidosInterfaz());
  EXPECT_EQ(SoundArrastre, nullptr);
  EXPECT_EQ(SoundClick, nullptr);
}

}  // namespace
}  // namespace controls_test
