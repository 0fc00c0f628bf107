#pragma once
// Small window programs on a fresh headless layer. Every test window class uses one procedure that
// calls the test's hook for the messages it wants to handle and leaves the rest to DefWindowProc.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "base/Clock.h"
#include "win32/user.h"

namespace wmtest {

// Return true from the hook to answer with `result`.
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;

inline Hook& hook() {
  static Hook h;
  return h;
}

inline LRESULT CALLBACK test_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (hook() && hook()(hwnd, msg, wp, lp, result)) return result;
  return DefWindowProc(hwnd, msg, wp, lp);
}

// One expected delivery; `depth` -1 = any.
struct Expect {
  HWND hwnd;
  UINT message;
  int depth = -1;
};

class WmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hook() = nullptr;
    hb = &plat::HeadlessBackend::install();
    register_class("TESTWND", 0);
    register_class("TESTOWNDC", CS_OWNDC);
    register_class("TESTDBL", CS_DBLCLKS, 16);
  }
  void TearDown() override { hook() = nullptr; }

  static void register_class(const char* name, UINT style, int extra = 0, HBRUSH brush = nullptr) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = test_proc;
    wc.cbWndExtra = extra;
    wc.hbrBackground = brush;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
  }

  static HWND popup(int x, int y, int w, int h, HWND owner = nullptr, DWORD style = WS_VISIBLE,
                    const char* cls = "TESTWND") {
    return CreateWindowEx(0, cls, "", WS_POPUP | style, x, y, w, h, owner, nullptr, nullptr, nullptr);
  }
  static HWND child(HWND parent, int x, int y, int w, int h, int id = 0, DWORD style = WS_VISIBLE,
                    const char* cls = "TESTWND") {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_CLIPSIBLINGS | style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  // The deliveries of the listed messages to the listed windows, in order.
  std::vector<Expect> deliveries(std::initializer_list<HWND> windows, std::initializer_list<UINT> messages) const {
    std::vector<Expect> out;
    for (const auto& e : hb->trace()) {
      bool w = windows.size() == 0;
      for (HWND h : windows) w |= e.hwnd == h;
      bool m = false;
      for (UINT u : messages) m |= e.message == u;
      if (w && m) out.push_back({e.hwnd, e.message, e.depth});
    }
    return out;
  }

  static void expect_sequence(const std::vector<Expect>& got, const std::vector<Expect>& want) {
    ASSERT_EQ(got.size(), want.size()) << "number of deliveries";
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].hwnd, want[i].hwnd) << "delivery " << i;
      EXPECT_EQ(got[i].message, want[i].message) << "delivery " << i;
      if (want[i].depth >= 0) {
        EXPECT_EQ(got[i].depth, want[i].depth) << "delivery " << i;
      }
    }
  }

  plat::HeadlessBackend* hb = nullptr;
};

}  // namespace wmtest
