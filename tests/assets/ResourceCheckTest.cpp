// The executable's generated resources: every string the screens load, within the buffers they
// load it into; the two sounds; the cursors; the start-up error dialog.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/resource.h"
#include "entry/ProgramResources.h"
#include "win32/user.h"

namespace {

// Checks the generated resource table in two ways. Strings go through LoadString, and the sounds
// are also looked up with FindResource, after the suite has installed the table for those calls;
// the bytes of sounds, cursors and the dialog are read straight from the table. The string tests
// share load(), which turns a missing id into an empty string, and the sound test relies on
// parse_wave() to accept a wave before its length is computed.
const plat::res::ResourceTable& table() { return velmora_program_resources(); }

class ResourceCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { plat::res::install(table()); }

  static std::string load(UINT id) {
    // Larger than the longest limit tested, 999, so an overlong string comes back too long and
    // fails instead of being cut down to a passing length.
    char buffer[1200];
    const int n = LoadString(nullptr, id, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? n : 0);
  }
};

TEST_F(ResourceCheck, StringIdsAreUnique) {
  std::set<std::uint32_t> ids;
  // insert() reports false in `second` when the id is already there, which names the duplicate.
  for (const auto& s : table().strings) EXPECT_TRUE(ids.insert(s.id).second) << s.id;
}

TEST_F(ResourceCheck, EveryStringFitsTheBufferItIsLoadedInto) {
  // Each is loaded as base + the interface language, so each exists in all six.
  struct Rule {
    UINT base;
    int max_length;  // characters, without the terminating NUL
  };
  const Rule rules[] = {
    {20, 199}, {40, 199}, {50, 12},   {60, 12},   {70, 12},  {90, 199},
    {120, 39}, {130, 199}, {140, 199}, {160, 999}, {200, 999}, {210, 69},
    {IDS_CAJA, 12},
  };
  for (const Rule& r : rules)
    for (UINT k = 0; k < 6; ++k) {
      const std::string s = load(r.base + k);
      EXPECT_FALSE(s.empty()) << "string " << r.base + k;
      EXPECT_LE(static_cast<int>(s.size()), r.max_length) << "string " << r.base + k;
    }
  // The animals' names and descriptions, in every language: the buffer holds 999, the information
  // window's text area about 600.
  for (int idioma = 0; idioma < 6; ++idioma)
    for (int i = 0; i < 15; ++i) {
      const UINT nombre = IdTextoAnimal(IDS_NOMBRE_ANIMAL, i, idioma);
      const UINT descripcion = IdTextoAnimal(IDS_DESCRIPCION_ANIMAL, i, idioma);
      EXPECT_FALSE(load(nombre).empty()) << nombre;
      EXPECT_LE(load(nombre).size(), 49u) << nombre;
      EXPECT_GE(load(descripcion).size(), 200u) << descripcion;
      EXPECT_LE(load(descripcion).size(), 600u) << descripcion;
    }
}

// Each language has texts of its own: no description, and not every name or box name, is the
// English one.
TEST_F(ResourceCheck, TheAnimalsAndTheBoxesSpeakEveryLanguage) {
  constexpr int INGLES = 1;
  for (int idioma = 0; idioma < 6; ++idioma) {
    if (idioma == INGLES) continue;
    SCOPED_TRACE(idioma);
    int nombres_propios = 0;
    for (int i = 0; i < 15; ++i) {
      EXPECT_NE(load(IdTextoAnimal(IDS_DESCRIPCION_ANIMAL, i, idioma)),
                load(IdTextoAnimal(IDS_DESCRIPCION_ANIMAL, i, INGLES)))
          << i;
      nombres_propios += load(IdTextoAnimal(IDS_NOMBRE_ANIMAL, i, idioma)) !=
                         load(IdTextoAnimal(IDS_NOMBRE_ANIMAL, i, INGLES));
    }
    EXPECT_GE(nombres_propios, 5);
  }
  std::set<std::string> cajas;
  for (UINT idioma = 0; idioma < 6; ++idioma) cajas.insert(load(IDS_CAJA + idioma));
  EXPECT_EQ(cajas.size(), 6u);
  EXPECT_EQ(load(IDS_CAJA + 1), "Box");
}

// Message texts with an input box must end above it: at most four lines of the 24-high text,
// counting the leading line feeds, at roughly 40 characters a line in the 460-wide area.
TEST_F(ResourceCheck, PromptsLeaveRoomForTheInputBox) {
  for (UINT base : {20u, 130u})
    for (UINT k = 0; k < 6; ++k) {
      const std::string s = load(base + k);
      std::size_t feeds = 0;
      while (feeds < s.size() && s[feeds] == '\n') ++feeds;
      // Rounds the remaining text up to whole 40-character lines. String 21 has two leading feeds
      // and 31 characters, giving 2 + 1 = 3 lines; string 131 has one feed and 78 characters,
      // giving 1 + 2 = 3.
      const std::size_t lines = feeds + (s.size() - feeds + 39) / 40;
      EXPECT_LE(lines, 4u) << "string " << base + k;
    }
}

TEST_F(ResourceCheck, TheProgramsOwnWordsStandAsTheyAre) {
  EXPECT_EQ(load(21), "\n\nWrite the new name of the BOX :");
  EXPECT_EQ(load(41), "\n\nAre you sure you want to erase the file?");
  EXPECT_EQ(load(121), "Preview");
  EXPECT_EQ(load(131), "\nYour name is on Honour roll Register, please write your name for the register:");
  EXPECT_EQ(load(161),
            "\nThe configuration of the colors of your monitor is 8 bits or less. You need a minimum of the 16 bits to "
            "run Velmora Puzzle.");
  EXPECT_EQ(load(201),
            "Velmora Puzzle needs a minimal resolution of 800 x 600 to run. Please, adjust it and retry again.");
  const char* names[] = {"Capibara", "Lion",      "Jaguar", "Wolf",        "Squirrel", "Kangaroo", "Tiger", "Berrendo",
                         "Panda Bear", "Camel", "Ant Eater", "Rhinocerous", "Monkey", "Puma", "Gazelle"};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(load(IdTextoAnimal(IDS_NOMBRE_ANIMAL, i, 1)), names[i]);
}

TEST_F(ResourceCheck, TextsAreWindows1252) {
  EXPECT_EQ(load(120), "Vista previa");
  // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(load(72), "Pe\xe7" "as: ");  // c cedilla is one byte
  // Byte 2 must be the inverted question mark itself; in UTF-8 a lead byte 0xC2 would stand there.
  EXPECT_EQ(load(40).substr(2, 1), "\xbf");
}

struct WaveFormat {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::size_t data_bytes = 0;
};

// Walks the RIFF chunks from byte 12, noting the format fields on the way, and stops at the data
// chunk. Succeeds only if that chunk exists and ends within the resource.
bool parse_wave(const plat::res::WaveResource& w, WaveFormat* f) {
  const unsigned char* d = w.data;
  const auto u16 = [&](std::size_t at) { return d[at] | d[at + 1] << 8; };
  const auto u32 = [&](std::size_t at) { return static_cast<std::size_t>(u16(at) | u16(at + 2) << 16); };
  if (w.size < 44 || std::memcmp(d, "RIFF", 4) || std::memcmp(d + 8, "WAVE", 4)) return false;
  // The RIFF size field leaves out its own eight-byte header.
  if (u32(4) != w.size - 8) return false;
  // Each step skips the 8-byte chunk header plus its payload: a 16-byte format chunk at 12 leads
  // to the next chunk at 36.
  for (std::size_t at = 12; at + 8 <= w.size; at += 8 + u32(at + 4)) {
    if (!std::memcmp(d + at, "fmt ", 4)) {
      f->format = u16(at + 8), f->channels = u16(at + 10), f->rate = static_cast<int>(u32(at + 12)), f->bits = u16(at + 22);
    } else if (!std::memcmp(d + at, "data", 4)) {
      f->data_bytes = u32(at + 4);
      return at + 8 + f->data_bytes <= w.size;
    }
  }
  return false;
}

TEST_F(ResourceCheck, SoundsAreShortPcmWaves) {
  ASSERT_EQ(table().waves.size(), 2u);
  for (const auto& w : table().waves) {
    WaveFormat f;
    ASSERT_TRUE(parse_wave(w, &f)) << w.id;
    EXPECT_EQ(f.format, 1) << w.id;
    // Payload divided by bytes per second. For 4410 bytes of mono 16-bit sound at 22050 Hz that is
    // 4410 / 44100 s, or 100 ms.
    const double ms = 1000.0 * f.data_bytes / (f.rate * f.channels * f.bits / 8);
    EXPECT_GT(ms, 20) << w.id;
    EXPECT_LE(ms, w.id == 242 ? 150 : 250) << w.id;
  }
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(242), "WAVE"), nullptr);
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(243), "WAVE"), nullptr);
}

TEST_F(ResourceCheck, HoverSoundIsQuieterThanTheClick) {
  // Largest absolute sample, reading 16-bit little-endian values from byte 44. That offset holds
  // for a plain header with a 16-byte format chunk directly followed by the data.
  const auto peak = [](const plat::res::WaveResource& w) {
    int p = 0;
    for (std::size_t at = 44; at + 1 < w.size; at += 2)
      p = std::max(p, std::abs(static_cast<std::int16_t>(w.data[at] | w.data[at + 1] << 8)));
    return p;
  };
  const auto& waves = table().waves;
  // Picked by id, so the order of the two waves in the table does not matter.
  const auto& hover = waves[0].id == 242 ? waves[0] : waves[1];
  const auto& click = waves[0].id == 243 ? waves[0] : waves[1];
  EXPECT_LT(peak(hover), peak(click));
  EXPECT_LT(peak(hover), 32767 / 4);
}

TEST_F(ResourceCheck, CursorsAreColourCursorsWithTheirHotSpotOnTheFigure) {
  std::set<std::uint32_t> ids;
  for (const auto& c : table().cursors) {
    ids.insert(c.id);
    EXPECT_EQ(c.width, 32);
    EXPECT_EQ(c.height, 32);
    // ASSERT, because the hot spot is used as a pixel index below: (5, 3) becomes 3 * 32 + 5 =
    // 101.
    ASSERT_TRUE(c.hotspot_x >= 0 && c.hotspot_x < 32 && c.hotspot_y >= 0 && c.hotspot_y < 32) << c.id;
    int opaque = 0;
    // Alpha is the top byte of a pixel. Only fully opaque pixels count here, while the hot spot
    // may be partly transparent.
    for (int i = 0; i < 32 * 32; ++i) opaque += (c.pixels[i] >> 24) == 255;
    EXPECT_GT(opaque, 100) << c.id;
    EXPECT_GT(c.pixels[c.hotspot_y * 32 + c.hotspot_x] >> 24, 0u) << c.id;
  }
  EXPECT_EQ(ids, (std::set<std::uint32_t>{240, 241, 245}));
}

TEST_F(ResourceCheck, ErrorDialogHasItsButtonAndMessageText) {
  ASSERT_EQ(table().dialogs.size(), 1u);
  const auto& d = table().dialogs[0];
  EXPECT_EQ(d.id, 564u);
  EXPECT_STREQ(d.caption, "Velmora Puzzle");
  EXPECT_EQ(d.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  ASSERT_EQ(d.items.size(), 2u);
  const auto& ok = d.items[0];
  const auto& text = d.items[1];
  EXPECT_STREQ(ok.class_name, "BUTTON");
  EXPECT_STREQ(ok.text, "OK");
  EXPECT_EQ(ok.id, IDOK);
  EXPECT_TRUE(ok.style & BS_DEFPUSHBUTTON);
  EXPECT_STREQ(text.class_name, "STATIC");
  EXPECT_EQ(text.id, 1000);
  for (const auto& item : d.items) {  // inside the client area
    EXPECT_LE(item.x + item.width, d.width);
    EXPECT_LE(item.y + item.height, d.height);
  }
  // y grows downwards, so the text's lower edge must have the smaller value.
  EXPECT_LT(text.y + text.height, ok.y);  // the message sits above the button
}

}  // namespace
