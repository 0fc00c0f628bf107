// Players' photos through LoadImage: files written by other encoders (libpng, libjpeg and libwebp
// through their libraries, SDL's BMP writer), and files that must be refused before decoding.
#include "gdi/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>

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

constexpr int W = 160;
constexpr int H = 90;

// The colour of a pixel tells its place: red grows to the right, green downwards.
std::uint8_t Red(int x) { return static_cast<std::uint8_t>(x * 255 / (W - 1)); }
std::uint8_t Green(int y) { return static_cast<std::uint8_t>(y * 255 / (H - 1)); }
constexpr std::uint8_t BLUE = 96;

SDL_Surface* Gradient() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
      p[0] = Red(x);
      p[1] = Green(y);
      p[2] = BLUE;
    }
  return s;
}

class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = fs::temp_directory_path() / ("picture-file-" + std::to_string(::getpid())); fs::create_directories(m_dir); }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }

  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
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

Decoded Decode(const std::string& path) {
  Decoded d;
  HBITMAP bitmap = plat::load_picture_file(path);
  if (!bitmap) return d;
  DIBSECTION dib{};
  EXPECT_EQ(GetObject(bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
  d.width = dib.dsBm.bmWidth;
  d.height = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
  const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
  d.pixels.assign(bits, bits + static_cast<std::size_t>(d.width) * d.height);
  DeleteObject(bitmap);
  return d;
}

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
    for (auto [x, y] : {std::pair{4, 4}, std::pair{W - 5, 4}, std::pair{4, H - 5}, std::pair{W / 2, H / 2}})
      EXPECT_LE(Distance(d.pixels[static_cast<std::size_t>(y) * W + x], Red(x), Green(y), BLUE), c.tolerance)
          << c.file << " at " << x << "," << y;
  }
  const Decoded grey = Decode(Path("grey8.bmp"));
  EXPECT_EQ(grey.width, W);
  EXPECT_EQ(grey.height, H);
}

TEST_F(PictureFileTest, WhatCannotBeAPictureIsRefusedWithItsReason) {
  WriteAll();
  ::mkfifo(Path("pipe.png").c_str(), 0600);
  struct Case {
    const char* file;
    DWORD error;
  };
  for (const Case c : {Case{"truncated.png", ERROR_BAD_FORMAT}, Case{"notes.txt", ERROR_BAD_FORMAT},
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
  const std::string windows = "Z:" + Path("photo.png");
  std::string backslashed = windows;
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  HANDLE image = LoadImage(nullptr, backslashed.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  ASSERT_NE(image, nullptr);
  BITMAP bm{};
  GetObject(image, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, W);
  DeleteObject(image);
}

}  // namespace
