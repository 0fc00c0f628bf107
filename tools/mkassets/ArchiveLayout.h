#pragma once
// Every record of Velmora.rf: its id (or first id of a run), its size, its frame layout and palette
// family. The program's screens place their controls from these sizes, so this table is the one
// place where the art's dimensions are chosen; the generator draws to it and the checker tests
// against it.

#include <cstdint>
#include <span>

namespace mkassets::ui {

enum class Layout {
  Single,      // one picture
  TileX,       // tile restarted at arbitrary x: every column identical
  TileY,       // tile restarted at arbitrary y: every row identical
  Tile,        // tile with a fixed origin: seamless on both axes
  Button,      // push button: rest, hover, pressed stacked vertically
  Check,       // two-state button: up, up + hover, down, down + hover stacked vertically
  Animated,    // animated button: ten frames left to right
  Scroll,      // spin control: three zones, each a band of three looks
  Rows,        // `frames` frames stacked vertically
  Sprite,      // one figure above its mask
  Die,         // label picture of a die
};

enum class Family : char { None = 0, A = 'A', B = 'B', C = 'C', D = 'D', E = 'E' };

struct ArchiveEntry {
  std::uint32_t id;  // first id
  int count;         // ids id .. id + count - 1 share the layout (6 for a language series)
  bool languages;    // id + language index, 0 Spanish ... 5 German
  int width, height;  // the whole record
  Layout layout;
  int frames;         // frames in the record (1 for single pictures and tiles)
  int zones[3];       // Scroll only: heights of up arrow, grip, down arrow
  Family family;      // palette family; the host is the family's background
  const char* what;
};

constexpr int LANGUAGES = 6;

std::span<const ArchiveEntry> archive_layout();

// The entry that holds `id`, or null.
const ArchiveEntry* find_entry(std::uint32_t id);

// The background that owns a family's palette: its members are copied into it index by index.
std::uint32_t family_host(Family family);

// Size of one frame of an entry.
int frame_width(const ArchiveEntry& e);
int frame_height(const ArchiveEntry& e);

// Number of records the table describes.
int record_count();

}  // namespace mkassets::ui
