#pragma once
// A fresh headless layer (800 x 600 x 32) with the control classes registered, the two interface
// sounds installed as the program's WAVE resources, and a parent window that logs every
// notification it receives, together with the sounds played just before it, as one list of words:
// "hover" and "click" for the sounds, "down", "up", "in", "out" and "4" ... "16" for the codes.
//
// Strips are 8-bit HIMAGE blocks whose colour i is (i, 255 - i, i / 2); frame k of a test strip is
// filled with colour k + 1, so the pixels on screen tell which frame a control shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "controls/zr_objects.h"
#include "util/himage.h"

namespace controls_test {

using Words = std::vector<std::string>;

// 0xRRGGBB of colour index i.
std::uint32_t Color(int i);
// The colour on screen of frame k of a test strip.
inline std::uint32_t FrameColor(int k) { return Color(k + 1); }

// An 8-bit block with 256 colours whose pixel (x, y) is valor(x, y); freed by the fixture.
HIMAGE MakeImage(int width, int height, const std::function<int(int, int)>& valor);

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  plat::HeadlessBackend& hb() { return *m_hb; }
  HWND parent() const { return m_parent; }

  // A child of the test parent at (x, y) in its client area (the screen: the parent covers it).
  HWND Create(const char* clase, int x, int y, bool visible = true);
  LRESULT Send(HWND control, UINT message, LPARAM lparam = 0, WPARAM wparam = 0);

  // A vertical strip of `frames` frames, each `width` x `height` and filled with its colour.
  HIMAGE Strip(int width, int height, int frames);
  HIMAGE Image(int width, int height, const std::function<int(int, int)>& valor);

  // Input, then the program's loop until idle.
  void Move(int x, int y);
  void Press(int x, int y);
  void Release(int x, int y);
  void Advance(std::uint64_t ms);

  // Everything the parent heard since the last call (and the sounds before each code).
  Words Heard();
  // What DebugStop reported since the last call.
  std::string Reports();

  std::uint32_t Pixel(int x, int y) { return m_hb->pixel(x, y); }
  RECT WindowRect(HWND hwnd);

  // Run by the parent for every notification, after logging it.
  std::function<void(HWND control, WPARAM code)> on_notify;

 private:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Log(WPARAM code);

  plat::HeadlessBackend* m_hb = nullptr;
  HWND m_parent = nullptr;
  std::vector<HIMAGE> m_images;
  Words m_heard;
  std::size_t m_sounds_seen = 0;
};

}  // namespace controls_test
