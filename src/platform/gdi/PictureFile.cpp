#include "gdi/PictureFile.h"

#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "gdi/JpegDecoder.h"
#include "gdi/PictureReducer.h"
#include "gdi/PngDecoder.h"
#include "kernel/RegularFile.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A WebP or BMP file is read whole before SDL_image decodes it; none of a size the pixel limit
// allows comes near this.
constexpr off_t MAX_FILE_BYTES = 256 << 20;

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

// `source`'s rows handed on, blitted as ARGB8888 (in memory B, G, R, A) a band at a time and laid
// over white while the band is still in the cache. A picture that SDL's conversion reads its own way
// (converted_by_sdl) has been through it already, its colour key spent.
DWORD hand_on_rows(SDL_Surface* source, PictureSink& sink) {
  const PictureSize size{source->w, source->h};
  if (const DWORD refused = sink.start(size, size)) return refused;
  constexpr int BAND_BYTES = 256 * 1024;
  const int band = std::clamp(BAND_BYTES / (source->w * 4), 1, source->h);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, source->w, band, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  // A plain copy of the pixels with their alpha, as SDL's conversion blits them; without an alpha
  // channel every pixel comes out opaque.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(source, SDL_FALSE, 0);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(source->w) * 3);
  DWORD result = 0;
  for (int y = 0; result == 0 && y < source->h; y += band) {
    SDL_Rect from{0, y, source->w, std::min(band, source->h - y)};
    SDL_Rect to{0, 0, from.w, from.h};
    if (SDL_BlitSurface(source, &from, target, &to) != 0) result = ERROR_INVALID_DATA;
    for (int r = 0; result == 0 && r < from.h; ++r) {
      lay_over_white(static_cast<const std::uint8_t*>(target->pixels) + static_cast<std::size_t>(r) * target->pitch, bgr.data(), source->w);
      sink.row(bgr.data());
    }
  }
  SDL_FreeSurface(target);
  return result;
}

// WebP and BMP through SDL_image, from the file's bytes read whole: its readers check what they read.
DWORD decode_with_sdl(std::FILE* file, bool webp, PictureSink& sink) {
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(::fileno(file), &st) != 0 || st.st_size <= 0) return ERROR_INVALID_DATA;
  if (st.st_size > MAX_FILE_BYTES) return ERROR_NOT_ENOUGH_MEMORY;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return ERROR_INVALID_DATA;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (in == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  SDL_Surface* decoded = webp ? IMG_LoadWEBP_RW(in) : IMG_LoadBMP_RW(in);
  SDL_RWclose(in);
  if (decoded != nullptr && converted_by_sdl(decoded)) {
    SDL_Surface* as_read = decoded;
    decoded = SDL_ConvertSurfaceFormat(as_read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(as_read);
  }
  if (decoded == nullptr) return ERROR_INVALID_DATA;
  const DWORD result = hand_on_rows(decoded, sink);
  SDL_FreeSurface(decoded);
  return result;
}

// The rows, reduced to the kept size, into a fresh 24-bit DIB section.
class SectionSink final : public PictureSink {
 public:
  SectionSink(PictureSize claimed, PictureSize kept) : m_claimed(claimed), m_kept(kept) {}
  ~SectionSink() override {
    if (m_bitmap) DeleteObject(m_bitmap);
  }

  DWORD start(PictureSize natural, PictureSize decoded) override {
    // The decoder must agree with the header the picture was judged by.
    if (natural != m_claimed || decoded.width < m_kept.width || decoded.height < m_kept.height || m_bitmap)
      return ERROR_INVALID_DATA;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_kept.width;
    info.bmiHeader.biHeight = m_kept.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap || !bits) return ERROR_NOT_ENOUGH_MEMORY;
    m_reducer.emplace(decoded, m_kept, static_cast<std::uint8_t*>(bits));
    return 0;
  }
  void row(const std::uint8_t* bgr) override { m_reducer->add_row(bgr); }

  // The section, when every row came.
  HBITMAP release() {
    if (!m_reducer || !m_reducer->complete()) return nullptr;
    return std::exchange(m_bitmap, nullptr);
  }

 private:
  PictureSize m_claimed;
  PictureSize m_kept;
  HBITMAP m_bitmap = nullptr;
  std::optional<PictureReducer> m_reducer;
};

enum class Kind { Png, Jpeg, Webp, Bmp };

struct Header {
  Kind kind;
  PictureSize size;
};

std::optional<Header> with_kind(Kind kind, std::optional<PictureSize> size) {
  if (!size) return std::nullopt;
  return Header{kind, *size};
}

std::optional<Header> read_header(const std::string& posix_path) {
  std::ifstream in(posix_path, std::ios::binary);
  Bytes h(32, 0);
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return std::nullopt;
  if (std::memcmp(h.data(), "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(&h[12], "IHDR", 4) == 0)
    return with_kind(Kind::Png, sized(be32(h, 16), be32(h, 20)));
  if (h[0] == 0xFF && h[1] == 0xD8) return with_kind(Kind::Jpeg, jpeg_size(in));
  if (std::memcmp(h.data(), "RIFF", 4) == 0 && std::memcmp(&h[8], "WEBP", 4) == 0) {
    if (std::memcmp(&h[12], "VP8 ", 4) == 0) return with_kind(Kind::Webp, sized(le16(h, 26) & 0x3FFF, le16(h, 28) & 0x3FFF));
    if (std::memcmp(&h[12], "VP8L", 4) == 0 && h[20] == 0x2F) {
      const std::uint32_t bits = le32(h, 21);
      return with_kind(Kind::Webp, sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1));
    }
    if (std::memcmp(&h[12], "VP8X", 4) == 0) return with_kind(Kind::Webp, sized(le24(h, 24) + 1LL, le24(h, 27) + 1LL));
    return std::nullopt;
  }
  if (h[0] == 'B' && h[1] == 'M') {
    const auto height = static_cast<std::int32_t>(le32(h, 22));
    return with_kind(Kind::Bmp, sized(static_cast<std::int32_t>(le32(h, 18)), height < 0 ? -static_cast<long long>(height) : height));
  }
  return std::nullopt;
}

HBITMAP failed(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

std::optional<PictureSize> picture_file_size(const std::string& posix_path) {
  const std::optional<Header> header = read_header(posix_path);
  if (!header) return std::nullopt;
  return header->size;
}

PictureSize fitted_size(PictureSize natural, PictureSize box) {
  double factor = 1.0;
  if (box.width > 0) factor = std::min(factor, static_cast<double>(box.width) / natural.width);
  if (box.height > 0) factor = std::min(factor, static_cast<double>(box.height) / natural.height);
  return PictureSize{std::max(1, static_cast<int>(natural.width * factor)), std::max(1, static_cast<int>(natural.height * factor))};
}

HBITMAP load_picture_file(const std::string& posix_path, PictureSize box) {
  // Only a regular file is read: a FIFO or a device would block or never end.
  const int fd = open_regular_file(posix_path);
  if (fd < 0 && (errno == EISDIR || errno == EINVAL)) return failed(ERROR_BAD_FORMAT);
  if (fd < 0) return failed(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), std::fclose);
  if (!file) {
    ::close(fd);
    return failed(ERROR_NOT_ENOUGH_MEMORY);
  }
  const std::optional<Header> header = read_header(posix_path);
  if (!header) return failed(ERROR_BAD_FORMAT);
  const PictureSize size = header->size;
  if (size.width > MAX_PICTURE_SIDE || size.height > MAX_PICTURE_SIDE ||
      static_cast<long long>(size.width) * size.height > MAX_PICTURE_PIXELS)
    return failed(ERROR_NOT_ENOUGH_MEMORY);

  const PictureSize kept = fitted_size(size, box);
  SectionSink sink(size, kept);
  DWORD error = 0;
  switch (header->kind) {
    case Kind::Png: error = decode_png(file.get(), sink); break;
    case Kind::Jpeg: error = decode_jpeg(file.get(), kept, sink); break;
    case Kind::Webp: error = decode_with_sdl(file.get(), true, sink); break;
    case Kind::Bmp: error = decode_with_sdl(file.get(), false, sink); break;
  }
  HBITMAP bitmap = error == 0 ? sink.release() : nullptr;
  return bitmap ? bitmap : failed(error ? error : ERROR_INVALID_DATA);
}

}  // namespace plat
