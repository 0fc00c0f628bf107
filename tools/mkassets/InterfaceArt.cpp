/*
 * Offers an archive id to the per-screen drawers in turn, then accepts the picture only if its
 * size matches the layout entry. Language-dependent ids are turned away first when their wording
 * is empty.
 */
#include "InterfaceArt.h"

#include "ArchiveLayout.h"

namespace mkassets::ui {

bool draw_record(std::uint32_t id, const ArtContext& context, IndexedImage* out, std::string* error) {
  error->clear();
  const ArchiveEntry* e = find_entry(id);
  if (e && e->languages && text_of(context.labels, id).empty()) {
    *error = "no wording for archive id " + std::to_string(id) + " in labels.tsv";
    return false;
  }
  // Evaluation stops at the first drawer returning true, so later ones never see that id.
  const bool drawn = draw_table_record(id, out) || draw_bar_record(id, context, out) ||
                     draw_window_record(id, context, out, error) || draw_shape_record(id, out);
  if (!drawn) {
    // A message already left by the window drawer is kept.
    if (error->empty()) *error = "no art for archive id " + std::to_string(id);
    return false;
  }
  if (!e || out->width != e->width || out->height != e->height) {
    *error = "archive id " + std::to_string(id) + (e ? std::string(" (") + e->what + ")" : "") + " drawn at " +
             std::to_string(out->width) + " x " +
             std::to_string(out->height) + ", not at its layout size";
    return false;
  }
  return true;
}

}  // namespace mkassets::ui
