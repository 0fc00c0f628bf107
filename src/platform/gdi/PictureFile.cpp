#include "gdi/PictureFile.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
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

// Whether SDL's conversion to ARGB8888 does more with `s` than a plain blit: it turns a colour key
// into alpha, and reads a palette's alphas its own way.
bool converted_by_sdl(SDL_Surface* s) {
  if (SDL_HasColorKey(s)) return true;
  const SDL_Palette* palette = s->format->palette;
  for (int i = 0; palette && i < palette->ncolors; ++i)
    if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
  return false;
}

// A row of B, G, R, A pixels turned into the DIB's B, G, R, 0, the alpha spent on white:
// (v * a + 255 * (255 - a) + 127) / 255 per channel. That numerator t is at most 65152, and for
// any t below 65535, t / 255 is (t + 1 + (t >> 8)) >> 8.
void lay_over_white(std::uint8_t* row, int width) {
  for (int x = 0; x < width; ++x, row += 4) {
    const unsigned a = row[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned t = 255 * 255 + 127 - a * (255u - row[c]);
      row[c] = static_cast<std::uint8_t>((t + 1 + (t >> 8)) >> 8);
    }
    row[3] = 0;
  }
}

// The same for pixels that are all opaque, where the blend leaves every channel as it is.
void clear_alpha(std::uint8_t* row, int width) {
  for (int x = 0; x < width; ++x) row[4 * x + 3] = 0;
}

// `source` in the DIB's rows (ARGB8888 top-down, `bits`; in memory B, G, R, A, the DIB's own order),
// blitted a band at a time and laid over white while the band is still in the cache. A picture that
// SDL's conversion reads its own way (converted_by_sdl) has been through it already, its colour key
// spent.
bool convert_into(SDL_Surface* source, void* bits) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(bits, source->w, source->h, 32, source->w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
  if (target == nullptr) return false;
  // A plain copy of the pixels with their alpha, as SDL's conversion blits them; without an alpha
  // channel every pixel comes out opaque.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(source, SDL_FALSE, 0);
  const bool opaque = source->format->Amask == 0;
  constexpr int BAND_BYTES = 256 * 1024;
  const int band = std::max(1, BAND_BYTES / (source->w * 4));
  bool done = true;
  for (int y = 0; done && y < source->h; y += band) {
    SDL_Rect from{0, y, source->w, std::min(band, source->h - y)};
    SDL_Rect to = from;
    done = SDL_BlitSurface(source, &from, target, &to) == 0;
    for (int r = 0; done && r < from.h; ++r) {
      auto* row = static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y + r) * source->w * 4;
      if (opaque)
        clear_alpha(row, source->w);
      else
        lay_over_white(row, source->w);
    }
  }
  SDL_FreeSurface(target);
  return done;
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
  // The decoder must agree with the header it was judged by.
  if (!decoded || decoded->w != size->width || decoded->h != size->height) {
    if (decoded) SDL_FreeSurface(decoded);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  if (converted_by_sdl(decoded)) {
    SDL_Surface* as_read = decoded;
    decoded = SDL_ConvertSurfaceFormat(as_read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(as_read);
    if (!decoded) {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = decoded->w;
  info.bmiHeader.biHeight = -decoded->h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  } else if (!convert_into(decoded, bits)) {
    DeleteObject(bitmap);
    bitmap = nullptr;
    SetLastError(ERROR_BAD_FORMAT);
  }
  SDL_FreeSurface(decoded);
  return bitmap;
}

}  // namespace plat
