/*
 * Decodes a RIFF/WAVE image in memory into interleaved signed 16-bit samples. The parser walks the
 * chunks until it has both a format and a data chunk, in either order, and converts the samples
 * only afterwards. The format is validated as it is read, so the conversion can rely on one or two
 * channels of 8 or 16 bits.
 */
#include "sound/WaveImage.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plat::sound {
namespace {

std::uint32_t read_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool has_tag(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t FORMAT_PCM = 1;

struct Format {
  int channels;
  int rate;
  int bits;
};

Result<Format> read_format(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 16) return Error{ErrorCode::Malformed, "fmt chunk shorter than 16 bytes"};
  const std::uint8_t* p = chunk.data();
  if (read_u16(p) != FORMAT_PCM) return Error{ErrorCode::Unsupported, "not PCM"};
  // A rate of 2^31 or more turns negative in the cast and fails the range check below.
  Format f{read_u16(p + 2), static_cast<int>(read_u32(p + 4)), read_u16(p + 14)};
  if (f.channels != 1 && f.channels != 2) return Error{ErrorCode::Unsupported, "neither mono nor stereo"};
  if (f.bits != 8 && f.bits != 16) return Error{ErrorCode::Unsupported, "neither 8 nor 16 bits"};
  if (f.rate < 1000 || f.rate > 384000) return Error{ErrorCode::Unsupported, "sample rate out of range"};
  // One frame holds a sample for each channel: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
  if (read_u16(p + 12) != f.channels * f.bits / 8) return Error{ErrorCode::Malformed, "block size does not match"};
  return f;
}

}  // namespace

std::size_t riff_image_size(const std::uint8_t (&header)[12]) {
  if (!has_tag(header, "RIFF") || !has_tag(header + 8, "WAVE")) return 0;
  return static_cast<std::size_t>(read_u32(header + 4)) + 8;
}

Result<WaveSound> parse_wave_image(std::span<const std::uint8_t> image) {
  if (image.size() < 12 || !has_tag(image.data(), "RIFF") || !has_tag(image.data() + 8, "WAVE"))
    return Error{ErrorCode::Malformed, "no RIFF/WAVE header"};
  // The RIFF length may claim less than the buffer holds; never read past either.
  std::size_t end = std::min(image.size(), static_cast<std::size_t>(read_u32(image.data() + 4)) + 8);
  // A length below 4 would end the image inside its own header, before the chunks begin.
  if (end < 12) return Error{ErrorCode::Malformed, "RIFF length shorter than its header"};

  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = 12;
  // The subtraction is unsigned, so `at` must not pass `end`; the breaks at the bottom of the loop
  // keep that true.
  while (end - at >= 8 && !(format && data)) {
    const std::uint8_t* header = image.data() + at;
    std::size_t size = read_u32(header + 4);
    at += 8;
    // A cut chunk is clipped to what is there, so a truncated data chunk still yields sound.
    std::size_t available = std::min(size, end - at);
    auto body = image.subspan(at, available);
    if (has_tag(header, "fmt ")) {
      format = TRY(read_format(body));
    } else if (has_tag(header, "data")) {
      data = body;
    }
    // Chunks are padded to even sizes; a size running past the end stops the walk.
    if (size > end - at) break;
    // The pad byte is not part of the size: a 5-byte chunk advances the walk by 6.
    at += size + (size & 1);
    if (at > end) break;
  }
  if (!format) return Error{ErrorCode::Malformed, "no fmt chunk"};
  if (!data) return Error{ErrorCode::Malformed, "no data chunk"};

  WaveSound sound;
  sound.channels = format->channels;
  sound.rate = format->rate;
  std::size_t bytes_per_sample = static_cast<std::size_t>(format->bits / 8);
  std::size_t frame_bytes = bytes_per_sample * static_cast<std::size_t>(format->channels);
  // Dividing first drops a partial last frame: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames,
  // so 4 samples.
  std::size_t count = data->size() / frame_bytes * static_cast<std::size_t>(format->channels);
  sound.samples.resize(count);
  const std::uint8_t* p = data->data();
  for (std::size_t i = 0; i < count; ++i) {
    // Bytes are centred on 128 and scaled: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (bytes_per_sample == 1)
      sound.samples[i] = static_cast<std::int16_t>((p[i] - 128) * 256);  // 8-bit PCM is unsigned
    else
      sound.samples[i] = static_cast<std::int16_t>(read_u16(p + 2 * i));
  }
  return sound;
}

}  // namespace plat::sound
