#pragma once
// A RIFF/WAVE file image of 16-bit PCM samples, as the program's WAVE resources hold them and
// PlaySound(SND_MEMORY) receives them.

#include <cstdint>
#include <vector>

namespace wave {

inline std::vector<unsigned char> pcm16_image(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::vector<unsigned char> out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  // Byte by byte: gcc 12 warns falsely on a range insert of a string literal at -O2.
  auto tag = [&out](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(four[i]));
  };
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto block = static_cast<std::uint16_t>(channels * 2);
  tag("RIFF");
  u32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * block);
  u16(block);
  u16(16);
  tag("data");
  u32(data_bytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace wave
