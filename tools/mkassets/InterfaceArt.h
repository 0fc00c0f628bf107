#pragma once
// Draws the archive's interface pictures. Each screen's art lives in its own file; draw_record
// finds the one that knows an id. Everything comes out in the global palette at the size of the
// record's entry in ArchiveLayout.

#include <cstdint>
#include <string>

#include "Palette.h"
#include "Texts.h"

namespace mkassets::ui {

struct ArtContext {
  const TextTable& labels;  // wording of the language-dependent pictures, by id
  std::string game_dir;     // the run folder: the information buttons show its pictures
};

bool draw_record(std::uint32_t id, const ArtContext& context, IndexedImage* out, std::string* error);

// Per-screen parts; each returns false when `id` is not one of its own.
bool draw_table_record(std::uint32_t id, IndexedImage* out);
bool draw_bar_record(std::uint32_t id, const ArtContext& context, IndexedImage* out);
bool draw_window_record(std::uint32_t id, const ArtContext& context, IndexedImage* out, std::string* error);
bool draw_shape_record(std::uint32_t id, IndexedImage* out);

}  // namespace mkassets::ui
