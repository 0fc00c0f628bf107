#pragma once
// The asset generator's content beyond the archive: the puzzle pictures, the clips, the music and the
// help pages. Each writer puts its files under the run folder `game_dir` and returns false with a
// message in `error` when it cannot.

#include <string>

namespace mkassets {

// Image/1.bmp ... Image/15.bmp (640 x 480, 8-bit, own 256-colour table) from assets/animals/*.svg.
bool write_pictures(const std::string& assets_dir, const std::string& game_dir, std::string* error);

// Video/0.avi, 1.avi, 2.avi.
bool write_clips(const std::string& assets_dir, const std::string& game_dir, std::string* error);

// Music/Track01.ogg ... Track05.ogg.
bool write_music(const std::string& game_dir, std::string* error);

// Help/0/Index.htm ... Help/5/Index.htm with their style sheets (the screenshots come later, from
// the built game).
bool write_help(const std::string& assets_dir, const std::string& game_dir, std::string* error);

}  // namespace mkassets
