#include "base/RunConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list starts with the first option, with no program name in front, and may be empty.
plat::RunConfig parse(std::vector<const char*> args) {
  return plat::parse_run_config(static_cast<int>(args.size()), args.data());
}

TEST(RunConfig, DefaultsToTheSdlBackendWithNothingForced) {
  plat::RunConfig c = parse({});
  EXPECT_TRUE(c.error.empty());
  EXPECT_EQ(c.backend, plat::BackendKind::Sdl);
  EXPECT_FALSE(c.window);
  EXPECT_FALSE(c.screen);
  EXPECT_FALSE(c.depth);
}

TEST(RunConfig, ReadsEveryOption) {
  plat::RunConfig c = parse({"--headless", "--screen", "800x600", "--depth", "16", "--script", "a.txt"});
  ASSERT_TRUE(c.error.empty()) << c.error;
  EXPECT_EQ(c.backend, plat::BackendKind::Headless);
  ASSERT_TRUE(c.screen);
  EXPECT_EQ(c.screen->width, 800);
  EXPECT_EQ(c.screen->height, 600);
  EXPECT_EQ(c.depth, 16);
  EXPECT_EQ(c.script, "a.txt");

  plat::RunConfig w = parse({"--window", "1024x768"});
  ASSERT_TRUE(w.window);
  EXPECT_EQ(w.window->width, 1024);
  EXPECT_EQ(w.window->height, 768);
  EXPECT_FALSE(w.scale);

  EXPECT_EQ(parse({"--scale", "2"}).scale, 2);
  EXPECT_EQ(parse({"--scale", "8"}).scale, 8);
  EXPECT_EQ(parse({"--scale", "auto"}).scale, 0);
}

TEST(RunConfig, MalformedCommandLinesAreErrors) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"--window"},
      {"--window", "800"},
      {"--window", "x600"},
      {"--window", "800x"},
      {"--window", "0x600"},
      {"--screen", "800x600x2"},
      {"--depth", "15"},
      {"--depth"},
      {"--scale", "0"},
      {"--scale", "9"},
      {"--scale", "2x"},
      {"--scale", ""},
      {"--scale", "-1"},
      {"--scale"},
      {"--script", "s.txt"},  // a script drives only the headless backend
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const char* a : args) joined += std::string(a) + " ";
    EXPECT_FALSE(parse(args).error.empty()) << joined;
  }
}

}  // namespace
