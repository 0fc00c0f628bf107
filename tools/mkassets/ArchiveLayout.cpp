#include "ArchiveLayout.h"

namespace mkassets::ui {

namespace {

using L = Layout;
using F = Family;

// clang-format off
constexpr ArchiveEntry ENTRIES[] = {
  // id    n  lang   w     h    layout        frames zones        family  what
  // Main screen: table, boxes, information button
  {6000, 10, false, 100,  100, L::Tile,      1,  {},           F::None, "table textures"},
  { 200,  6, false,  25,  138, L::Button,    3,  {},           F::None, "box button, box empty"},
  { 600,  6, false,  25,  138, L::Button,    3,  {},           F::None, "box button, box holds pieces"},
  { 244,  1, false,  25,  270, L::Button,    3,  {},           F::None, "information button"},
  { 340,  1, false,  25,  270, L::Button,    3,  {},           F::None, "framed clip button"},
  // Title strip
  { 122,  1, false,  76,   78, L::TileX,     1,  {},           F::None, "title strip tile"},
  {2060,  6, true,  300,  180, L::Button,    3,  {},           F::None, "new game button"},
  { 129,  1, false, 180,  210, L::Button,    3,  {},           F::None, "about button"},
  { 119,  1, false,  39,  108, L::Button,    3,  {},           F::None, "minimise button"},
  { 112,  1, false,  36,  108, L::Button,    3,  {},           F::None, "quit button"},
  // Tool bar and tools panel
  { 104,  1, false,  25,  139, L::TileY,     1,  {},           F::None, "tool bar tile"},
  {2110,  6, true,   25,  140, L::Single,    1,  {},           F::None, "tool bar label"},
  { 120,  1, false,  98,   95, L::TileY,     1,  {},           F::None, "tools panel tile"},
  { 127,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "give up"},
  { 117,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "hint"},
  { 124,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "music window"},
  { 113,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "honour roll"},
  { 450,  1, false, 450,   45, L::Animated, 10,  {},           F::None, "undo"},
  { 451,  1, false, 450,   45, L::Animated, 10,  {},           F::None, "redo"},
  { 452,  1, false, 450,   45, L::Animated, 10,  {},           F::None, "edge pieces into a box"},
  { 453,  1, false, 450,   45, L::Animated, 10,  {},           F::None, "spread the pieces"},
  // Options bar and options panel
  { 105,  1, false, 103,   25, L::TileX,     1,  {},           F::None, "options bar tile"},
  {2120,  6, true,  104,   25, L::Single,    1,  {},           F::None, "options bar label"},
  { 123,  1, false, 103,  103, L::TileX,     1,  {},           F::None, "options panel tile"},
  { 115,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "help"},
  { 126,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "preview"},
  { 128,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "quit / close"},
  { 132,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "table texture"},
  { 300,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "open a saved game"},
  { 301,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "save the game"},
  { 400,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "language window"},
  // Boxes and floating preview
  { 227,  1, false,  30,   31, L::TileX,     1,  {},           F::None, "box title band tile"},
  { 225,  1, false,  30,   93, L::Button,    3,  {},           F::None, "box close button"},
  { 228,  1, false,  30,   93, L::Button,    3,  {},           F::None, "box rename button"},
  // New-game window (family A)
  { 224,  1, false, 605,  310, L::Single,    1,  {},           F::A,    "new game background"},
  {2000,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: picture"},
  {2010,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: size"},
  {2020,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: pieces"},
  {2030,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: shape"},
  {1000,  6, true,  100,  184, L::Check,     4,  {},           F::None, "tab: picture"},
  {1010,  6, true,  100,  184, L::Check,     4,  {},           F::None, "tab: size"},
  {1020,  6, true,  100,  184, L::Check,     4,  {},           F::None, "tab: pieces"},
  {1030,  6, true,  100,  184, L::Check,     4,  {},           F::None, "tab: shape"},
  { 223,  1, false, 100,  135, L::Button,    3,  {},           F::None, "OK"},
  { 222,  1, false,  91,  135, L::Button,    3,  {},           F::None, "cancel"},
  { 199,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "fit to table"},
  { 198,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "natural size"},
  { 197,  1, false,  45,  480, L::Scroll,    1,  {40, 79, 41}, F::None, "size and count spin"},
  { 184,  3, false,  52,  208, L::Check,     4,  {},           F::None, "piece shape button"},
  { 106,  1, false, 200,  960, L::Rows,      6,  {},           F::None, "piece shape samples"},
  { 440,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "add a picture of one's own"},
  // Saved-puzzle window (family A)
  {2040,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: open"},
  {2050,  6, true,  228,   48, L::Single,    1,  {},           F::A,    "title: save"},
  { 158,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "delete / clear"},
  { 221,  1, false,  45,  480, L::Scroll,    1,  {40, 79, 41}, F::None, "saved files spin"},
  // Honour roll (family D)
  { 160,  1, false,  80,   80, L::Tile,      1,  {},           F::D,    "honour / information tile"},
  {2090,  6, true,  400,  100, L::Single,    1,  {},           F::D,    "honour roll title"},
  // Message and print-wait windows (family B)
  { 148,  1, false, 505,  310, L::Single,    1,  {},           F::B,    "message background"},
  {2150,  6, true,  300,   45, L::Single,    1,  {},           F::B,    "message title"},
  { 146,  1, false, 100,  135, L::Button,    3,  {},           F::None, "message OK"},
  { 147,  1, false,  91,  135, L::Button,    3,  {},           F::None, "message cancel"},
  { 262,  1, false,  44,   88, L::Rows,      2,  {},           F::B,    "print progress box"},
  // Table-texture chooser (family E)
  { 133,  1, false, 290,  340, L::Single,    1,  {},           F::E,    "texture chooser background"},
  {2130,  6, true,  200,   60, L::Single,    1,  {},           F::E,    "texture chooser title"},
  { 131,  1, false, 100,  135, L::Button,    3,  {},           F::None, "texture chooser OK"},
  { 134,  1, false, 100, 1000, L::Rows,     10,  {},           F::None, "texture previews"},
  { 135,  1, false,  45,  477, L::Scroll,    1,  {37, 83, 39}, F::None, "texture spin"},
  { 136,  1, false,  84,  224, L::Check,     4,  {},           F::None, "pieces in relief or flat"},
  // Music and language windows (family C)
  { 214,  1, false, 260,  306, L::Single,    1,  {},           F::C,    "music / language background"},
  {2100,  6, true,  150,   45, L::Single,    1,  {},           F::C,    "music title"},
  { 212,  1, false, 100,  135, L::Button,    3,  {},           F::None, "music OK"},
  { 213,  1, false,  80,  135, L::Button,    3,  {},           F::None, "music cancel"},
  { 507,  1, false,  30,   32, L::Sprite,    1,  {},           F::C,    "volume knob"},
  { 503,  1, false,  60,   80, L::Rows,      2,  {},           F::C,    "master volume indicator"},
  { 505,  1, false,  60,   80, L::Rows,      2,  {},           F::C,    "wave volume indicator"},
  { 401,  1, false, 232,  198, L::Single,    1,  {},           F::C,    "language: parchment over the slots"},
  { 402,  6, true,  150,   45, L::Single,    1,  {},           F::C,    "language title"},
  // Video window, framed mode
  { 166,  1, false, 640,  480, L::Single,    1,  {},           F::None, "video frame"},
  { 163,  1, false,  90,  120, L::Button,    3,  {},           F::None, "video close"},
  { 167,  1, false,  90,  120, L::Button,    3,  {},           F::None, "video play again"},
  { 165,  1, false,  90,  120, L::Button,    3,  {},           F::None, "video web site"},
  // Printed sheet
  { 263,  1, false, 1496, 243, L::Single,    1,  {},           F::None, "print top banner"},
  { 264,  1, false, 1496, 228, L::Single,    1,  {},           F::None, "print bottom banner"},
  // Information windows (family D)
  { 265,  1, false, 800,  600, L::Single,    1,  {},           F::D,    "information index panel"},
  { 700,  5, false, 180,  300, L::Button,    3,  {},           F::None, "information picture button"},
  { 320, 10, false, 180,  300, L::Button,    3,  {},           F::None, "information picture button, pages 2-3"},
  { 330,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "information previous page"},
  { 331,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "information next page"},
  { 260,  1, false, 700,   70, L::Animated, 10,  {},           F::None, "print"},
  // Dies
  {5000,  3, false, 532,  532, L::Die,       1,  {},           F::None, "die"},
};
// clang-format on

}  // namespace

// Returns a view of the table, not a copy. Its length counts rows, not records: a row with a count
// of 6 is one element here but six records in the archive.
std::span<const ArchiveEntry> archive_layout() { return ENTRIES; }

// Finds the row by a linear scan, since the rows are grouped by screen and not sorted. The result
// is the row of the whole run, so its id may be lower than the one asked for: 186 gives the row
// that starts at 184, and the caller gets the position in the run as 186 - 184 = 2.
const ArchiveEntry* find_entry(std::uint32_t id) {
  // The range is half open: the row with id 184 and count 3 covers 184, 185 and 186, while 187
  // falls outside. Runs must not overlap, because the first matching row wins.
  for (const ArchiveEntry& e : ENTRIES)
    if (id >= e.id && id < e.id + static_cast<std::uint32_t>(e.count)) return &e;
  // Reached for ids in the gaps between runs, such as 187 or 2006, so callers must test the result
  // before using it.
  return nullptr;
}

// Each host is itself a row of the table that carries the same family letter. If a host's id or
// family changes in the table, the matching case here has to change with it.
std::uint32_t family_host(Family family) {
  switch (family) {
    case Family::A: return 224;
    case Family::B: return 148;
    case Family::C: return 214;
    // This host is a repeating 80 by 80 tile, where the other four families have a single
    // background picture.
    case Family::D: return 160;
    case Family::E: return 133;
    // Leaves the switch for the 0 below. There is no default case, so a compiler that checks enum
    // switches can point out a newly added family that has no host yet.
    case Family::None: break;
  }
  // No row uses id 0, so it can stand for "no host" without being mistaken for a record.
  return 0;
}

// Animated strips are the one layout whose frames lie side by side: 700 / 10 = 70, or 450 / 10 =
// 45 for the small tool buttons. The other layouts stack their frames or have a single one, so a
// frame is as wide as the record.
int frame_width(const ArchiveEntry& e) { return e.layout == Layout::Animated ? e.width / e.frames : e.width; }

// The counterpart of frame_width for the vertical direction. The divisions are integer ones, so a
// record's height must be a multiple of its number of frames; otherwise the remainder would be
// lost and the later frames would be cut at the wrong rows.
int frame_height(const ArchiveEntry& e) {
  switch (e.layout) {
    // The frames run from left to right, so dividing by the 10 frames here would wrongly give 7
    // for a strip 70 pixels high.
    case Layout::Animated: return e.height;
    // The three zones differ in height, so no single frame height exists and the whole record is
    // returned. The zones add up to a third of it: 40 + 79 + 41 = 160 and 3 * 160 = 480, or 37 +
    // 83 + 39 = 159 and 3 * 159 = 477.
    case Layout::Scroll: return e.height;
    // The figure and its mask each take half, though the row says 1 frame: the 32-pixel knob
    // record gives 16.
    case Layout::Sprite: return e.height / 2;
    // Covers stacked frames and single pictures alike. A button of 135 with 3 frames gives 45, a
    // check of 184 with 4 frames gives 46, and a picture or tile with 1 frame keeps its full
    // height.
    default: return e.height / e.frames;
  }
}

// Adds up the run lengths, so the result matches the number of records build_records produces when
// it succeeds. It is larger than the size of archive_layout(), because a language series counts
// six times.
int record_count() {
  int n = 0;
  // The first two rows, for example, bring the sum to 10 + 6 = 16.
  for (const ArchiveEntry& e : ENTRIES) n += e.count;
  return n;
}

}  // namespace mkassets::ui
