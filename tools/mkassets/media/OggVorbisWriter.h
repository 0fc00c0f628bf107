#pragma once
// Encodes stereo samples into an Ogg Vorbis file (libvorbisenc), with a fixed stream serial number
// so that the same samples give the same bytes.

#include <string>
#include <vector>

namespace mkassets {

// `stereo` holds interleaved left/right samples in -1..1.
bool write_ogg_vorbis(const std::string& path, const std::vector<float>& stereo, int sample_rate,
                      std::string* error);

}  // namespace mkassets
