#include "mci/CdDisc.h"

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "kernel/PathMapper.h"
#include "kernel/RegularFile.h"

namespace plat::mci {

std::uint64_t CdDisc::vorbis_length_ms(const std::string& path) {
  const int fd = open_regular_file(path);
  if (fd < 0) return 0;
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    return 0;
  }
  OggVorbis_File file;
  // On success the file owns the stream, which ov_clear closes.
  if (ov_open(stream, &file, nullptr, 0) != 0) {
    std::fclose(stream);
    return 0;
  }
  const double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  return seconds > 0 ? static_cast<std::uint64_t>(seconds * 1000.0 + 0.5) : 0;
}

CdDisc CdDisc::load() {
  CdDisc disc;
  for (int number = 1; number <= 99; ++number) {
    char name[40];
    std::snprintf(name, sizeof name, "C:\\VELMORA\\Music\\Track%02d.ogg", number);
    auto path = to_posix_path(name);
    if (path.is_error()) break;
    const std::uint64_t length = vorbis_length_ms(path.value());
    if (length == 0) break;
    disc.tracks.push_back({path.release_value(), length});
  }
  return disc;
}

std::uint64_t CdDisc::length_ms() const { return start_ms(tracks.size() + 1); }

std::uint64_t CdDisc::start_ms(std::size_t number) const {
  std::uint64_t start = 0;
  // With tracks of 1000 and 2000 ms, number 2 gives 1000 and number 3, the disc's end, gives 3000;
  // 0 and 1 both give 0.
  for (std::size_t i = 0; i + 1 < number && i < tracks.size(); ++i) start += tracks[i].length_ms;
  return start;
}

}  // namespace plat::mci
