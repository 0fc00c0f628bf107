// mkassets: writes the run folder's data from assets/ (the archive, the pictures, clips, music and
// help pages, an empty saved-puzzle folder) and the executable's resources as a C++ source.
//
//   mkassets --assets DIR --game-dir DIR --resources FILE.cpp [--desktop-icons DIR]
//   mkassets --contact-sheet FILE.png [--assets DIR] [--game-dir DIR]

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ArchiveBuilder.h"
#include "ContactSheet.h"
#include "DesktopIcon.h"
#include "ResourceSource.h"
#include "media/Media.h"

namespace {

using namespace mkassets::ui;

struct Options {
  std::string assets = MKASSETS_DEFAULT_ASSETS;
  std::string game_dir = MKASSETS_DEFAULT_GAME_DIR;
  std::string resources;
  std::string contact_sheet;
  std::string desktop_icons;
};

// cairo and fontconfig keep font caches for the whole process; hand them back at the end so that a
// leak checker sees only real leaks.
struct LibraryCaches {
  ~LibraryCaches() {
    cairo_debug_reset_static_data();
    FcFini();
  }
};

int usage() {
  std::fprintf(stderr,
               "usage: mkassets --assets DIR --game-dir DIR --resources FILE.cpp [--desktop-icons DIR]\n"
               "       mkassets --contact-sheet FILE.png [--assets DIR] [--game-dir DIR]\n");
  return 2;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "mkassets: %s\n", message.c_str());
  return 1;
}

bool load_all_texts(const std::string& assets, TextTable* strings, TextTable* labels, std::string* error) {
  return load_texts(assets + "/strings.tsv", strings, error) && load_texts(assets + "/descriptions.tsv", strings, error) &&
         load_texts(assets + "/labels.tsv", labels, error);
}

}  // namespace

int main(int argc, char** argv) {
  const LibraryCaches caches;
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    std::string* target = arg == "--assets"          ? &o.assets
                          : arg == "--game-dir"      ? &o.game_dir
                          : arg == "--resources"     ? &o.resources
                          : arg == "--contact-sheet" ? &o.contact_sheet
                          : arg == "--desktop-icons" ? &o.desktop_icons
                                                     : nullptr;
    if (!target) return usage();
    *target = argv[++i];
  }
  if (o.resources.empty() && o.contact_sheet.empty()) return usage();

  std::string error;
  TextTable strings, labels;
  if (!load_all_texts(o.assets, &strings, &labels, &error)) return fail(error);
  const bool full_run = !o.resources.empty();
  if (full_run) {
    // The information buttons show pictures 1-5, so the pictures come first.
    std::error_code ec;
    std::filesystem::create_directories(o.game_dir + "/folder", ec);
    if (ec) return fail("cannot create " + o.game_dir + "/folder: " + ec.message());
    if (!mkassets::write_pictures(o.assets, o.game_dir, &error)) return fail(error);
  }
  // The clips, tracks and help pages do not depend on the archive: they are made meanwhile.
  std::string media_error;
  bool media_done = true;
  std::thread media;
  if (full_run)
    media = std::thread([&] {
      media_done = mkassets::write_clips(o.assets, o.game_dir, &media_error) &&
                   mkassets::write_music(o.game_dir, &media_error) &&
                   mkassets::write_help(o.assets, o.game_dir, &media_error);
    });
  std::vector<rfpack::Record> records;
  bool archive_done = build_records({labels, o.game_dir}, &records, &error);
  if (archive_done && full_run) archive_done = rfpack::write_archive(o.game_dir + "/Velmora.rf", records, &error);
  if (media.joinable()) media.join();
  if (!archive_done) return fail(error);
  if (!media_done) return fail(media_error);
  if (!o.contact_sheet.empty() && !write_contact_sheet(o.contact_sheet, records, o.game_dir, &error)) return fail(error);
  if (!full_run) return 0;
  if (!write_resource_source(o.resources, strings, &error)) return fail(error);
  if (!o.desktop_icons.empty() && !write_desktop_icons(o.desktop_icons, MKASSETS_APP_ID, &error)) return fail(error);
  return 0;
}
