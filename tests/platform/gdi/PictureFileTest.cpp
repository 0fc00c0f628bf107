// Players' photos through LoadImage: files written by other encoders (libpng, libjpeg and libwebp
// through their libraries, SDL's BMP writer, BMPs of other depths by hand), and files that must be
// refused before decoding.
#include "gdi/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

namespace fs = std::filesystem;

// Both sizes are above 1, so the divisions by W - 1 and H - 1 below are defined. The tests compare
// decoded sizes with these values and use W to step from row to row.
constexpr int W = 160;
constexpr int H = 90;

// The colour of a pixel tells its place: red grows to the right, green downwards.
std::uint8_t Red(int x) { return static_cast<std::uint8_t>(x * 255 / (W - 1)); }
// Integer division that reaches both ends of a byte: Green(0) is 0, Green(45) is 11475 / 89 = 128
// and Green(89) is 255. Dividing by H instead would leave the last row short of 255.
std::uint8_t Green(int y) { return static_cast<std::uint8_t>(y * 255 / (H - 1)); }
constexpr std::uint8_t BLUE = 96;

// The caller owns the returned surface and must free it with SDL_FreeSurface.
SDL_Surface* Gradient() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Rows are stepped by pitch, not by W * 3, because SDL may pad a row.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
      p[0] = Red(x);
      p[1] = Green(y);
      p[2] = BLUE;
    }
  return s;
}

class PictureFileTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time apart. Tests of one
  // process reuse the name, since TearDown removes the directory after each of them.
  void SetUp() override { m_dir = fs::temp_directory_path() / ("picture-file-" + std::to_string(::getpid())); fs::create_directories(m_dir); }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }

  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file can be read at once by the next step.
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    // Stream buffer iterators hand over raw bytes without skipping whitespace. A file that cannot
    // be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void WriteAll() const {
    SDL_Surface* s = Gradient();
    ASSERT_EQ(IMG_SavePNG(s, Path("photo.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, Path("photo.jpg").c_str(), 95), 0);
    ASSERT_EQ(SDL_SaveBMP(s, Path("photo24.bmp").c_str()), 0);
    // An 8-bit picture with a colour table, as a paint program writes one.
    SDL_Surface* indexed = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_INDEX8, 0);
    if (indexed) {
      SDL_Color colours[256];
      for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
      SDL_SetPaletteColors(indexed->format->palette, colours, 0, 256);
      ASSERT_EQ(SDL_SaveBMP(indexed, Path("grey8.bmp").c_str()), 0);
      SDL_FreeSurface(indexed);
    }
    std::uint8_t* webp = nullptr;
    const std::size_t size = WebPEncodeRGB(static_cast<const std::uint8_t*>(s->pixels), W, H, s->pitch, 95, &webp);
    ASSERT_GT(size, 0u);
    WriteBytes("photo.webp", std::vector<std::uint8_t>(webp, webp + size));
    WebPFree(webp);
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SavePNG(dot, Path("dot.png").c_str()), 0);
    SDL_FreeSurface(dot);
    SDL_FreeSurface(s);

    std::vector<std::uint8_t> png = ReadBytes("photo.png");
    WriteBytes("truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    std::vector<std::uint8_t> jpeg = ReadBytes("photo.jpg");
    WriteBytes("truncated.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    // The header chunk whole, then a text chunk that claims 1000 bytes of the 3 left (44 bytes in
    // all): SDL_image's reader took the end of the file for more bytes and read it for ever.
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + 33);
    for (int b : {0, 0, 0x03, 0xE8, int{'t'}, int{'E'}, int{'X'}, int{'t'}, int{'a'}, int{'b'}, int{'c'}})
      cut.push_back(static_cast<std::uint8_t>(b));
    WriteBytes("chunk_past_end.png", cut);
    // A header that claims 20000 x 20000: refused before the decoder could allocate 1.6 GB.
    std::vector<std::uint8_t> huge(png.begin(), png.begin() + 33);
    for (int at : {16, 20}) {
      huge[at] = 0; huge[at + 1] = 0; huge[at + 2] = 0x4E; huge[at + 3] = 0x20;
    }
    WriteBytes("huge.png", huge);
    WriteBytes("notes.txt", {'n', 'o', 't', 'e', 's', '\n'});
  }

  fs::path m_dir;
};

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top-down
};

// The picture as LoadImage gives it: a 24-bit bottom-up section.
Decoded Decode(const std::string& path, plat::PictureSize box = {}) {
  Decoded d;
  HBITMAP bitmap = plat::load_picture_file(path, box);
  if (!bitmap) return d;
  DIBSECTION dib{};
  EXPECT_EQ(GetObject(bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
  EXPECT_GT(dib.dsBmih.biHeight, 0);
  d.width = dib.dsBm.bmWidth;
  d.height = dib.dsBm.bmHeight;
  for (int y = 0; y < d.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(dib.dsBm.bmBits) + static_cast<std::size_t>(d.height - 1 - y) * dib.dsBm.bmWidthBytes;
    for (int x = 0; x < d.width; ++x)
      d.pixels.push_back(static_cast<std::uint32_t>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16)));
  }
  DeleteObject(bitmap);
  return d;
}

// Sum of the three channel differences, from 0 to 765. A tolerance of 24 thus allows 8 in each
// channel, or 24 in a single one.
int Distance(std::uint32_t pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::abs(static_cast<int>((pixel >> 16) & 255) - r) + std::abs(static_cast<int>((pixel >> 8) & 255) - g) +
         std::abs(static_cast<int>(pixel & 255) - b);
}

TEST_F(PictureFileTest, EveryFormatDecodesTheSamePictureTheRightWayUp) {
  WriteAll();
  struct Case {
    const char* file;
    int tolerance;  // the lossy encoders move colours a little
  };
  for (const Case c : {Case{"photo.png", 0}, Case{"photo24.bmp", 0}, Case{"photo.jpg", 24}, Case{"photo.webp", 30}}) {
    const Decoded d = Decode(Path(c.file));
    ASSERT_EQ(d.width, W) << c.file;
    ASSERT_EQ(d.height, H) << c.file;
    // Points near three corners and in the centre reveal a flip or a channel swap. Green is 11 at
    // y = 4 and 243 at y = 85, so an upside-down picture is off by 232, far beyond the largest
    // tolerance of 30. Red and blue exchanged at (4, 4) would give 90 + 90 = 180.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{W - 5, 4}, std::pair{4, H - 5}, std::pair{W / 2, H / 2}})
      EXPECT_LE(Distance(d.pixels[static_cast<std::size_t>(y) * W + x], Red(x), Green(y), BLUE), c.tolerance)
          << c.file << " at " << x << "," << y;
  }
  const Decoded grey = Decode(Path("grey8.bmp"));
  EXPECT_EQ(grey.width, W);
  EXPECT_EQ(grey.height, H);
}

// What SDL's conversion of the decoded picture to ARGB8888 gives, each pixel laid over white by a
// division: 0x00RRGGBB, rows top-down.
std::vector<std::uint32_t> ConvertedOverWhite(const std::string& path) {
  // A file that does not load leaves both surfaces null and the result empty, which the caller
  // notices by comparing sizes.
  SDL_Surface* decoded = IMG_Load(path.c_str());
  SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  std::vector<std::uint32_t> pixels;
  for (int y = 0; argb && y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      // On a little-endian machine ARGB8888 lies in memory as blue, green, red, alpha. So p[3] is
      // the alpha, and c = 0 is blue, which belongs in the lowest byte of the result.
      const auto* p = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4;
      const unsigned a = p[3];
      std::uint32_t pixel = 0;
      // Adding 127 rounds the division to the nearest value. For value 100 and alpha 128: 12800 +
      // 32385 + 127 = 45312, and 45312 / 255 = 177. Alpha 255 gives the value itself and alpha 0
      // gives 255.
      for (int c = 0; c < 3; ++c) pixel |= (p[c] * a + 255 * (255 - a) + 127) / 255 << (8 * c);
      pixels.push_back(pixel);
    }
  if (argb) SDL_FreeSurface(argb);
  if (decoded) SDL_FreeSurface(decoded);
  return pixels;
}

// Every (value, alpha) pair: red is x, alpha is y; green and blue vary too.
std::vector<std::uint8_t> EveryPair() {
  std::vector<std::uint8_t> rgba;
  for (int a = 0; a < 256; ++a)
    for (int v = 0; v < 256; ++v)
      for (int c : {v, 255 - v, (v * 37 + a) & 255, a}) rgba.push_back(static_cast<std::uint8_t>(c));
  return rgba;
}

// An 8-bit picture whose colour k has the alpha alpha(k); pixels show every colour.
template <typename Alpha>
void WritePalettePng(const std::string& path, Alpha alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[256];
  for (int k = 0; k < 256; ++k)
    colours[k] = SDL_Color{static_cast<Uint8>(k), static_cast<Uint8>(255 - k), static_cast<Uint8>(k * 5), alpha(k)};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
  // x + 3 * y runs up to 159 + 267 = 426 and wraps at 256 in the cast, so each index from 0 to 255
  // occurs.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x] = static_cast<std::uint8_t>(x + 3 * y);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// A 16-bit (5 bits a channel) or 4-bit BMP, which SDL does not write: rows bottom-up, each padded
// to 4 bytes, the colour table of the 4-bit one 16 greys.
std::vector<std::uint8_t> SmallBmp(int bits) {
  // Rounds the row up to whole 32-bit words: 2560 bits give 320 bytes at 16 bits a pixel, 640 bits
  // give 80 bytes at 4.
  const int row = (W * bits + 31) / 32 * 4;
  const int table = bits == 4 ? 16 * 4 : 0;
  // 54 is the 14-byte file header plus the 40-byte info header. Fields that are not put below stay
  // zero, which for the compression field means none and for the colour count means a full table.
  std::vector<std::uint8_t> b(54 + table + static_cast<std::size_t>(row) * H, 0);
  // Writes the low n bytes of v in little-endian order, as BMP headers and 16-bit pixels need.
  auto put = [&](std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<std::uint32_t>(b.size()), 4);
  put(10, 54 + table, 4);
  put(14, 40, 4);
  put(18, W, 4);
  put(22, H, 4);
  put(26, 1, 2);
  put(28, static_cast<std::uint32_t>(bits), 2);
  // Colour k is 0x11 * k in each channel, so index 5 is 0x555555. Three bytes are written and the
  // fourth of each entry stays zero.
  for (int k = 0; k < table / 4; ++k) put(54 + 4 * k, 0x111111u * k, 3);
  for (int y = 0; y < H; ++y) {
    const std::size_t at = 54 + table + static_cast<std::size_t>(H - 1 - y) * row;
    for (int x = 0; x < W; ++x) {
      // A 16-bit pixel keeps the top five bits of each channel: Red(159) = 255 becomes 31 in bits
      // 10 to 14. At 4 bits two pixels share a byte, the even x in the high half, so the second is
      // ORed in.
      if (bits == 16)
        put(at + 2 * x, ((Red(x) >> 3) << 10) | ((Green(y) >> 3) << 5) | (BLUE >> 3), 2);
      else
        b[at + x / 2] |= static_cast<std::uint8_t>(((x + y) & 15) << (x % 2 ? 0 : 4));
    }
  }
  return b;
}

TEST_F(PictureFileTest, EveryPixelIsSdlsConversionLaidOverWhite) {
  WriteAll();
  std::vector<std::uint8_t> pairs = EveryPair();
  // The surface borrows the memory of pairs without copying it, so the vector must outlive the
  // surface, and freeing the surface leaves the vector intact.
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pairs.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(rgba, Path("pairs.png").c_str()), 0);
  ASSERT_EQ(SDL_SaveBMP(rgba, Path("pairs32.bmp").c_str()), 0);
  SDL_FreeSurface(rgba);
  // Wide enough for the conversion to take it in several bands, the last one shorter.
  std::vector<std::uint8_t> wide(2000 * 150 * 4);
  // A row of 2000 pixels is not a multiple of 256, so the pattern shifts from row to row and the
  // rows of a band differ.
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = pairs[i % pairs.size()];
  SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormatFrom(wide.data(), 2000, 150, 32, 2000 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(strip, Path("wide.png").c_str()), 0);
  SDL_FreeSurface(strip);
  std::uint8_t* webp = nullptr;
  const std::size_t size = WebPEncodeLosslessRGBA(pairs.data(), 256, 256, 256 * 4, &webp);
  ASSERT_GT(size, 0u);
  WriteBytes("pairs.webp", std::vector<std::uint8_t>(webp, webp + size));
  WebPFree(webp);
  WritePalettePng(Path("palette.png"), [](int) { return Uint8{255}; });
  // One fully transparent colour among opaque ones is loaded as a colour key, while the many
  // alphas of the next file make the loader expand the picture to 32 bits. The case table below
  // checks both.
  WritePalettePng(Path("keyed.png"), [](int k) { return static_cast<Uint8>(k == 7 ? 0 : 255); });
  WritePalettePng(Path("translucent8.png"), [](int k) { return static_cast<Uint8>(k); });
  WriteBytes("photo16.bmp", SmallBmp(16));
  WriteBytes("grey4.bmp", SmallBmp(4));

  struct Case {
    const char* file;
    Uint32 decoded;  // what the decoder gives, so that each kind of picture is here
    bool keyed;
  };
  for (const Case c : {Case{"photo.png", SDL_PIXELFORMAT_RGB24, false}, Case{"photo.jpg", SDL_PIXELFORMAT_RGB24, false},
                       Case{"photo.webp", SDL_PIXELFORMAT_RGB24, false}, Case{"photo24.bmp", SDL_PIXELFORMAT_BGR24, false},
                       Case{"photo16.bmp", SDL_PIXELFORMAT_RGB555, false}, Case{"grey8.bmp", SDL_PIXELFORMAT_INDEX8, false},
                       Case{"grey4.bmp", SDL_PIXELFORMAT_INDEX8, false}, Case{"palette.png", SDL_PIXELFORMAT_INDEX8, false},
                       Case{"keyed.png", SDL_PIXELFORMAT_INDEX8, true}, Case{"translucent8.png", SDL_PIXELFORMAT_RGBA32, false},
                       Case{"pairs.png", SDL_PIXELFORMAT_RGBA32, false}, Case{"pairs.webp", SDL_PIXELFORMAT_RGBA32, false},
                       Case{"pairs32.bmp", SDL_PIXELFORMAT_ARGB8888, false}, Case{"wide.png", SDL_PIXELFORMAT_RGBA32, false}}) {
    SDL_Surface* decoded = IMG_Load(Path(c.file).c_str());
    ASSERT_NE(decoded, nullptr) << c.file;
    // Names are compared rather than numbers so that a failure can be read. If a library starts to
    // decode a file into another format, this check tells that a conversion path has lost its
    // test.
    EXPECT_EQ(SDL_GetPixelFormatName(decoded->format->format), std::string(SDL_GetPixelFormatName(c.decoded))) << c.file;
    EXPECT_EQ(SDL_HasColorKey(decoded) == SDL_TRUE, c.keyed) << c.file;
    SDL_FreeSurface(decoded);

    const Decoded d = Decode(Path(c.file));
    const std::vector<std::uint32_t> expected = ConvertedOverWhite(Path(c.file));
    ASSERT_EQ(d.pixels.size(), expected.size()) << c.file;
    // Counts all differing pixels but prints only the first: wrong++ runs just when the pixels
    // differ, and equals 0 just once.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (d.pixels[i] != expected[i] && wrong++ == 0)
        ADD_FAILURE() << c.file << " pixel " << i << ": " << std::hex << d.pixels[i] << " instead of " << expected[i];
    EXPECT_EQ(wrong, 0u) << c.file;
  }
}

TEST_F(PictureFileTest, WhatCannotBeAPictureIsRefusedWithItsReason) {
  WriteAll();
  ::mkfifo(Path("pipe.png").c_str(), 0600);
  struct Case {
    const char* file;
    DWORD error;
  };
  for (const Case c : {Case{"truncated.png", ERROR_INVALID_DATA}, Case{"chunk_past_end.png", ERROR_INVALID_DATA},
                       Case{"truncated.jpg", ERROR_INVALID_DATA}, Case{"notes.txt", ERROR_BAD_FORMAT},
                       Case{"huge.png", ERROR_NOT_ENOUGH_MEMORY}, Case{"missing.png", ERROR_FILE_NOT_FOUND},
                       Case{"pipe.png", ERROR_BAD_FORMAT}}) {
    SetLastError(0);
    EXPECT_EQ(plat::load_picture_file(Path(c.file)), nullptr) << c.file;
    EXPECT_EQ(GetLastError(), c.error) << c.file;
  }
  const auto huge = plat::picture_file_size(Path("huge.png"));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->width, 20000);
  // A 1 x 1 picture is a picture: whether it makes a puzzle is the program's question.
  EXPECT_EQ(Decode(Path("dot.png")).width, 1);
}

TEST_F(PictureFileTest, LoadImageReadsThePlayersFileByItsWindowsPath) {
  WriteAll();
  // The path is absolute and starts with a slash, so the drive letter and colon alone make it a
  // Windows path.
  const std::string windows = "Z:" + Path("photo.png");
  std::string backslashed = windows;
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  // Width and height of 0 without LR_DEFAULTSIZE ask for the file's own size, which the check on
  // bmWidth relies on.
  HANDLE image = LoadImage(nullptr, backslashed.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  ASSERT_NE(image, nullptr);
  BITMAP bm{};
  GetObject(image, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, W);
  DeleteObject(image);
}

TEST(PictureFitTest, APictureIsReducedToFitItsBoxProportionsKeptAndNeverEnlarged) {
  struct Case {
    int w, h, box_w, box_h, fitted_w, fitted_h;
  };
  for (const Case c : {Case{640, 480, 1446, 944, 640, 480}, Case{4000, 3000, 1446, 944, 1258, 944},
                       Case{3000, 1000, 1446, 944, 1446, 482}, Case{1446, 944, 1446, 944, 1446, 944},
                       Case{135, 135, 1446, 944, 135, 135}, Case{5000, 2, 100, 100, 100, 1}, Case{800, 600, 0, 0, 800, 600}}) {
    const plat::PictureSize f = plat::fitted_size({c.w, c.h}, {c.box_w, c.box_h});
    EXPECT_EQ(f.width, c.fitted_w) << c.w << "x" << c.h;
    EXPECT_EQ(f.height, c.fitted_h) << c.w << "x" << c.h;
  }
}

// The mean of the pixels of `d` that each pixel of a w x h reduction covers.
Decoded Reduced(const Decoded& d, int w, int h) {
  Decoded r{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * d.width / w, x1 = std::max(x0 + 1, (x + 1) * d.width / w);
      const int y0 = y * d.height / h, y1 = std::max(y0 + 1, (y + 1) * d.height / h);
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        unsigned sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += (d.pixels[static_cast<std::size_t>(sy) * d.width + sx] >> (8 * c)) & 255;
        const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
        pixel |= ((sum + n / 2) / n) << (8 * c);
      }
      r.pixels.push_back(pixel);
    }
  return r;
}

// A picture asked for smaller comes at the fitted size: a PNG as the exact mean of its pixels, a
// JPEG decoded at a smaller scale first, within a few levels of the mean of its full decode (a
// photo's kind of content: colour fields, a texture, a grain).
TEST_F(PictureFileTest, APictureAskedForSmallerIsReducedWhileItIsDecoded) {
  constexpr int BW = 1600, BH = 1200;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, BW, BH, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < BH; ++y)
    for (int x = 0; x < BW; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / BW);
      p[1] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.02) * std::sin(y * 0.03));
      p[2] = static_cast<std::uint8_t>(128 + 90 * std::sin((x + 2 * y) * 0.004) + ((x * 7 + y * 13) % 17) - 8);
    }
  ASSERT_EQ(IMG_SavePNG(s, Path("big.png").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(s, Path("big.jpg").c_str(), 92), 0);
  SDL_FreeSurface(s);
  struct Case {
    const char* file;
    int worst;        // the largest difference of one channel
    double average;   // and the mean difference
  };
  for (const Case c : {Case{"big.png", 0, 0.0}, Case{"big.jpg", 8, 1.0}}) {
    const Decoded whole = Decode(Path(c.file));
    ASSERT_EQ(whole.width, BW) << c.file;
    const Decoded fitted = Decode(Path(c.file), {700, 500});
    ASSERT_EQ(fitted.width, 666) << c.file;
    ASSERT_EQ(fitted.height, 500) << c.file;
    const Decoded reference = Reduced(whole, 666, 500);
    int worst = 0;
    double total = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i)
      for (int ch = 0; ch < 3; ++ch) {
        const int diff = std::abs(static_cast<int>((fitted.pixels[i] >> (8 * ch)) & 255) - static_cast<int>((reference.pixels[i] >> (8 * ch)) & 255));
        worst = std::max(worst, diff);
        total += diff;
      }
    EXPECT_LE(worst, c.worst) << c.file;
    EXPECT_LE(total / (3.0 * reference.pixels.size()), c.average) << c.file;
  }
}

}  // namespace
