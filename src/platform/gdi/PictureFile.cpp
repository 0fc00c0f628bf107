#include "gdi/PictureFile.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "win32/gdi.h"
#include "win32/kernel.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t be16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t le24(const Bytes& b, std::size_t at) { return le16(b, at) | (b[at + 2] << 16); }
std::uint32_t be32(const Bytes& b, std::size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
std::uint32_t le32(const Bytes& b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

std::optional<PictureSize> sized(long long w, long long h) {
  if (w <= 0 || h <= 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// JPEG: the first start-of-frame marker among the segments.
std::optional<PictureSize> jpeg_size(std::ifstream& in) {
  Bytes seg(4);
  in.seekg(2);
  while (in.read(reinterpret_cast<char*>(seg.data()), 4)) {
    if (seg[0] != 0xFF) return std::nullopt;
    const std::uint8_t marker = seg[1];
    if (marker == 0xFF) {  // fill byte
      in.seekg(-3, std::ios::cur);
      continue;
    }
    const std::uint32_t length = be16(seg, 2);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      Bytes sof(5);
      if (!in.read(reinterpret_cast<char*>(sof.data()), 5)) return std::nullopt;
      return sized(be16(sof, 3), be16(sof, 1));
    }
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> picture_file_size(const std::string& posix_path) {
  std::ifstream in(posix_path, std::ios::binary);
  Bytes h(32, 0);
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return std::nullopt;
  if (std::memcmp(h.data(), "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(&h[12], "IHDR", 4) == 0)
    return sized(be32(h, 16), be32(h, 20));
  if (h[0] == 0xFF && h[1] == 0xD8) return jpeg_size(in);
  if (std::memcmp(h.data(), "RIFF", 4) == 0 && std::memcmp(&h[8], "WEBP", 4) == 0) {
    if (std::memcmp(&h[12], "VP8 ", 4) == 0) return sized(le16(h, 26) & 0x3FFF, le16(h, 28) & 0x3FFF);
    if (std::memcmp(&h[12], "VP8L", 4) == 0 && h[20] == 0x2F) {
      const std::uint32_t bits = le32(h, 21);
      return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (std::memcmp(&h[12], "VP8X", 4) == 0) return sized(le24(h, 24) + 1LL, le24(h, 27) + 1LL);
    return std::nullopt;
  }
  if (h[0] == 'B' && h[1] == 'M') {
    const auto height = static_cast<std::int32_t>(le32(h, 22));
    return sized(static_cast<std::int32_t>(le32(h, 18)), height < 0 ? -static_cast<long long>(height) : height);
  }
  return std::nullopt;
}

HBITMAP load_picture_file(const std::string& posix_path) {
  // Only a regular file is read: a FIFO or a device would block or never end.
  struct stat st {};
  if (::stat(posix_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(::stat(posix_path.c_str(), &st) != 0 ? ERROR_FILE_NOT_FOUND : ERROR_BAD_FORMAT);
    return nullptr;
  }
  const std::optional<PictureSize> size = picture_file_size(posix_path);
  if (!size) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  if (size->width > MAX_PICTURE_SIDE || size->height > MAX_PICTURE_SIDE ||
      static_cast<long long>(size->width) * size->height > MAX_PICTURE_PIXELS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SDL_Surface* decoded = IMG_Load(posix_path.c_str());
  SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (decoded) SDL_FreeSurface(decoded);
  // The decoder must agree with the header it was judged by.
  if (!argb || argb->w != size->width || argb->h != size->height) {
    if (argb) SDL_FreeSurface(argb);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = argb->w;
  info.bmiHeader.biHeight = -argb->h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const auto* from = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
      auto* to = static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y) * argb->w * 4;
      for (int x = 0; x < argb->w; ++x, from += 4, to += 4) {
        // In memory ARGB8888 is B, G, R, A: the DIB's own order; the alpha is spent on white.
        const unsigned a = from[3];
        for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((from[c] * a + 255 * (255 - a) + 127) / 255);
        to[3] = 0;
      }
    }
    SDL_UnlockSurface(argb);
  } else {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  SDL_FreeSurface(argb);
  return bitmap;
}

}  // namespace plat
