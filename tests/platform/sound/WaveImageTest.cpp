/*
 * Builds WAVE images byte by byte and checks what parse_wave_image makes of them. Small helpers
 * write little-endian numbers and chunk bodies, chunk() adds an id and a size, and riff() puts the
 * file header in front. Both wrappers can claim a size other than the real one, which is how the
 * tests make cut or lying images. Good images are compared by channels, rate and samples, and a
 * table of named bad images covers the refusals.
 */
#include "sound/WaveImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace plat::sound {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x124 becomes 24 01 00 00.
void put_u32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// UINT32_MAX stands for "use the real size", so that value itself cannot be claimed. `id` must
// have at least four characters, which is why "fmt " carries a space.
void chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t claimed = UINT32_MAX) {
  b.insert(b.end(), id, id + 4);
  put_u32(b, claimed == UINT32_MAX ? static_cast<std::uint32_t>(body.size()) : claimed);
  b.insert(b.end(), body.begin(), body.end());
  // Chunks start at even offsets. The pad byte is not counted in the size field, and it depends on
  // the real body, not on the claimed size.
  if (body.size() & 1) b.push_back(0);
}
Bytes fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::uint16_t block = 0) {
  Bytes f;
  put_u16(f, tag);
  put_u16(f, channels);
  put_u32(f, rate);
  put_u32(f, rate * channels * bits / 8);
  // A block of 0 asks for the matching value, for example 2 channels * 16 bits / 8 = 4 bytes a
  // frame.
  put_u16(f, block ? block : static_cast<std::uint16_t>(channels * bits / 8));
  put_u16(f, bits);
  return f;
}
Bytes riff(const Bytes& chunks, std::uint32_t claimed = UINT32_MAX) {
  Bytes b{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out the first 8 bytes but counts the four of "WAVE", hence the + 4.
  put_u32(b, claimed == UINT32_MAX ? static_cast<std::uint32_t>(chunks.size() + 4) : claimed);
  b.insert(b.end(), {'W', 'A', 'V', 'E'});
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}
Bytes pcm16(std::initializer_list<std::int16_t> samples) {
  Bytes b;
  // The cast keeps the two's complement bits: -1000 is 0xFC18 and is stored as 18 FC.
  for (auto s : samples) put_u16(b, static_cast<std::uint16_t>(s));
  return b;
}

TEST(WaveImage, Decodes16BitMono) {
  Bytes c;
  chunk(c, "fmt ", fmt(1, 1, 22050, 16));
  chunk(c, "data", pcm16({0, 1000, -1000, 32767, -32768}));
  auto sound = parse_wave_image(riff(c));
  ASSERT_FALSE(sound.is_error()) << sound.error().detail;
  EXPECT_EQ(sound.value().channels, 1);
  EXPECT_EQ(sound.value().rate, 22050);
  EXPECT_EQ(sound.value().samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));
}

TEST(WaveImage, Decodes8BitStereoAsSigned16) {
  Bytes c;
  chunk(c, "fmt ", fmt(1, 2, 11025, 8));
  chunk(c, "data", Bytes{0, 128, 255, 129});
  auto sound = parse_wave_image(riff(c));
  ASSERT_FALSE(sound.is_error()) << sound.error().detail;
  EXPECT_EQ(sound.value().channels, 2);
  EXPECT_EQ(sound.value().frames(), 2u);
  // 8-bit samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives
  // -32768, 255 gives 127 * 256 = 32512 and 129 gives 256.
  EXPECT_EQ(sound.value().samples, (std::vector<std::int16_t>{-32768, 0, 32512, 256}));
}

TEST(WaveImage, SkipsOtherChunksWithTheirPadAndFindsDataBeforeFmt) {
  Bytes c;
  chunk(c, "LIST", Bytes{1, 2, 3});  // odd size: one pad byte follows
  // The samples come before the format that explains them, so the parser cannot decode this chunk
  // at the moment it meets it.
  chunk(c, "data", pcm16({7, 8}));
  chunk(c, "fmt ", fmt(1, 1, 8000, 16));
  auto sound = parse_wave_image(riff(c));
  ASSERT_FALSE(sound.is_error()) << sound.error().detail;
  EXPECT_EQ(sound.value().samples, (std::vector<std::int16_t>{7, 8}));
}

TEST(WaveImage, CutDataChunkYieldsTheWholeFramesPresent) {
  Bytes c;
  chunk(c, "fmt ", fmt(1, 2, 44100, 16));
  // Six bytes are there and a stereo frame takes four, so one frame is kept and the lone third
  // sample is dropped.
  chunk(c, "data", pcm16({1, 2, 3}), 4000);  // claims 4000 bytes, holds one and a half frames
  auto sound = parse_wave_image(riff(c));
  ASSERT_FALSE(sound.is_error()) << sound.error().detail;
  EXPECT_EQ(sound.value().samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(WaveImage, NeverReadsPastTheRiffLength) {
  Bytes c;
  chunk(c, "fmt ", fmt(1, 1, 8000, 16));
  chunk(c, "data", pcm16({5, 6, 7, 8}));
  // The chunks take 24 + 16 = 40 bytes, so the image is 52 long and its true RIFF size is 44.
  // Claiming 40 ends the sound at offset 48; the samples start at 44, so only two fit.
  Bytes image = riff(c);
  // The RIFF header ends two samples early; what follows in the buffer is not the sound's.
  Bytes shorter = riff(c, static_cast<std::uint32_t>(image.size() - 8 - 4));
  auto sound = parse_wave_image(shorter);
  ASSERT_FALSE(sound.is_error()) << sound.error().detail;
  EXPECT_EQ(sound.value().samples, (std::vector<std::int16_t>{5, 6}));
}

struct Rejected {
  const char* name;
  Bytes image;
};

std::vector<Rejected> rejected_images() {
  auto with_fmt = [](const Bytes& f, bool data = true) {
    Bytes c;
    chunk(c, "fmt ", f);
    if (data) chunk(c, "data", pcm16({1, 2}));
    return riff(c);
  };
  Bytes short_fmt = fmt(1, 1, 8000, 16);
  // Cuts off the two bytes of the bit depth. The chunk size follows the body, so it honestly says
  // 14.
  short_fmt.resize(14);
  Bytes no_fmt;
  chunk(no_fmt, "data", pcm16({1}));
  Bytes not_wave = with_fmt(fmt(1, 1, 8000, 16));
  // The form type sits at offset 8, after the id and size. The new one is as long, so the sizes
  // stay right.
  std::memcpy(not_wave.data() + 8, "AVI ", 4);
  // The block mismatch claims 2 bytes a frame where 16-bit stereo needs 4. The last two entries
  // claim RIFF lengths of 0 and 3, less than the "WAVE" tag alone takes.
  return {
      {"float samples", with_fmt(fmt(3, 1, 8000, 32))},
      {"24-bit", with_fmt(fmt(1, 1, 8000, 24))},
      {"three channels", with_fmt(fmt(1, 3, 8000, 16))},
      {"block size mismatch", with_fmt(fmt(1, 2, 8000, 16, 2))},
      {"zero rate", with_fmt(fmt(1, 1, 0, 16))},
      {"fmt too short", with_fmt(short_fmt)},
      {"no data chunk", with_fmt(fmt(1, 1, 8000, 16), false)},
      {"no fmt chunk", riff(no_fmt)},
      {"not WAVE", not_wave},
      {"header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}},
      {"RIFF length 0", riff(with_fmt(fmt(1, 1, 8000, 16)), 0)},
      {"RIFF length 3", riff(with_fmt(fmt(1, 1, 8000, 16)), 3)},
  };
}

TEST(WaveImage, RejectsWhatIsNotPlayablePcm) {
  for (const Rejected& r : rejected_images()) EXPECT_TRUE(parse_wave_image(r.image).is_error()) << r.name;
}

TEST(WaveImage, RiffImageSizeReadsTheHeader) {
  std::uint8_t wave[12] = {'R', 'I', 'F', 'F', 0x24, 0x01, 0, 0, 'W', 'A', 'V', 'E'};
  // The stored size excludes the id and the size field, so 0x124 = 292 means 300 bytes in all.
  // Twelve bytes of header are enough for the answer, and a form other than WAVE gives 0.
  EXPECT_EQ(riff_image_size(wave), 0x124u + 8);
  std::uint8_t other[12] = {'R', 'I', 'F', 'F', 0x24, 0x01, 0, 0, 'A', 'V', 'I', ' '};
  EXPECT_EQ(riff_image_size(other), 0u);
}

}  // namespace
}  // namespace plat::sound
