/*
 * Walks the layout table, expands each run into single ids, draws each one and stores it as an
 * 8-bit bitmap, stopping at the first failure.
 */
#include "ArchiveBuilder.h"

#include "ArchiveLayout.h"
#include "Dib.h"
#include "ShapeArt.h"

namespace mkassets::ui {

bool build_records(const ArtContext& context, std::vector<rfpack::Record>* records, std::string* error) {
  records->clear();
  for (const ArchiveEntry& e : archive_layout()) {
    for (int k = 0; k < e.count; ++k) {
      const std::uint32_t id = e.id + static_cast<std::uint32_t>(k);
      IndexedImage image;
      if (!draw_record(id, context, &image, error)) return false;
      // Dies have a palette of their own; the other layouts share the global one.
      const PaletteTable& palette = e.layout == Layout::Die ? die_palette() : global_palette();
      records->push_back({id, make_dib8(image, palette)});
    }
  }
  return true;
}

}  // namespace mkassets::ui
