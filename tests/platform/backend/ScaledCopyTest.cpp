// The step from the framebuffer to the window's pixels, against a pixel-by-pixel reference: every
// framebuffer format onto every window format the desktops give, at scales 1 to 3, at offsets.

#include "backend/sdl/ScaledCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

struct Case {
  plat::PixelFormat from;
  Uint32 to;
  int scale;
};

class ScaledCopyTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScaledCopyTest, EachPixelBecomesABlockOfItsColourAndNothingElseIsTouched) {
  const Case c = GetParam();
  plat::Surface framebuffer(37, 23, c.from);
  std::mt19937 random(7);
  for (int y = 0; y < framebuffer.height(); ++y)
    for (int x = 0; x < framebuffer.width(); ++x) framebuffer.set_pixel_rgb(x, y, random() & 0xFFFFFF);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 40 * c.scale + 9, 25 * c.scale + 5, 32, c.to);
  ASSERT_NE(window, nullptr);
  const Uint32 sentinel = SDL_MapRGB(window->format, 1, 2, 3);
  SDL_FillRect(window, nullptr, sentinel);
  const plat::Rect rect{5, 3, 31, 20};
  const int ox = 4, oy = 2;
  plat::copy_scaled(framebuffer, rect, *window, ox, oy, c.scale);

  const int bytes = window->format->BytesPerPixel;
  for (int y = 0; y < window->h; ++y) {
    for (int x = 0; x < window->w; ++x) {
      Uint32 raw = 0;
      SDL_memcpy(&raw, static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch + x * bytes, bytes);
      const int fx = (x - ox) >= 0 ? (x - ox) / c.scale : -1, fy = (y - oy) >= 0 ? (y - oy) / c.scale : -1;
      if (!rect.contains(fx, fy)) {
        ASSERT_EQ(raw, sentinel) << "(" << x << ", " << y << ") lies outside the rectangle's blocks";
        continue;
      }
      const std::uint32_t rgb = framebuffer.pixel_rgb(fx, fy);
      const Uint32 expected = SDL_MapRGB(window->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
      // The 5-6-5 framebuffer's colours widen the way SDL widens them.
      if (c.from == plat::PixelFormat::Rgb565 && c.to != SDL_PIXELFORMAT_RGB565) {
        Uint8 r, g, b, er, eg, eb;
        SDL_GetRGB(raw, window->format, &r, &g, &b);
        SDL_GetRGB(expected, window->format, &er, &eg, &eb);
        ASSERT_LE(std::abs(r - er) + std::abs(g - eg) + std::abs(b - eb), 12) << "(" << x << ", " << y << ")";
      } else {
        ASSERT_EQ(raw, expected) << "(" << x << ", " << y << ")";
      }
    }
  }
  SDL_FreeSurface(window);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ScaledCopyTest,
    ::testing::Values(Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_RGB888, 1},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_RGB888, 2},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_RGB888, 3},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_ARGB8888, 2},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_BGR888, 1},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_RGB565, 2},
                      Case{plat::PixelFormat::Bgrx32, SDL_PIXELFORMAT_RGB24, 2},
                      Case{plat::PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB565, 1},
                      Case{plat::PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB565, 2},
                      Case{plat::PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB888, 1},
                      Case{plat::PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB888, 3}),
    [](const auto& info) {
      return std::string(info.param.from == plat::PixelFormat::Rgb565 ? "Rgb565" : "Bgrx32") + "_to_" +
             (SDL_GetPixelFormatName(info.param.to) + 16) + "_x" + std::to_string(info.param.scale);
    });

}  // namespace
