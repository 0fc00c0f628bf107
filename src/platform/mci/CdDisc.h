#pragma once
// The CD-audio device's disc: the program folder's Music\Track01.ogg, Track02.ogg, ... (names
// matched without regard to case), the consecutive files from Track01 up to Track99. A track's
// length comes from its Ogg Vorbis headers; a file that is no readable Vorbis stream, or no regular
// file at all (a FIFO is never waited on), ends the disc there, as a missing one does.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::mci {

struct CdTrack {
  std::string path;  // POSIX
  std::uint64_t length_ms;
};

struct CdDisc {
  std::vector<CdTrack> tracks;

  // The disc in the program folder's Music folder; no tracks when there is no Track01.
  static CdDisc load();
  // The length of a Vorbis file in milliseconds, or 0 when it cannot be read.
  static std::uint64_t vorbis_length_ms(const std::string& path);

  std::size_t count() const { return tracks.size(); }
  std::uint64_t length_ms() const;
  // Where track `number` (1-based, up to count() + 1 for the end of the disc) starts on the disc.
  std::uint64_t start_ms(std::size_t number) const;
};

}  // namespace plat::mci
