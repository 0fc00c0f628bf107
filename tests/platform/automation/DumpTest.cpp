/*
 * Opens known windows on a headless screen and compares the JSON state dump with its exact text.
 * The file writer must then produce that same text plus a newline, and return an error for a path
 * it cannot open. The fixture installs the backend before it registers the window classes that the
 * tests open.
 */
#include "automation/Dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "backend/headless/HeadlessBackend.h"
#include "win32/user.h"

namespace plat::automation {
namespace {

LRESULT CALLBACK plain_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// Returns void because a fatal assertion needs it. A failure leaves only this helper, not SetUp.
void register_class(const char* name) {
  WNDCLASS wc{};
  wc.lpfnWndProc = plain_proc;
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClass(&wc), 0);
}

// The rectangle holds edges, so sizes are differences: {1, 2, 4, 6} becomes 3 x 4 in the dump.
HWND popup(const char* cls, const char* text, DWORD style, RECT r, HWND owner = nullptr) {
  return CreateWindowEx(0, cls, text, WS_POPUP | style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                        nullptr, nullptr, nullptr);
}

class DumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessBackend::install({640, 480}, 32);
    register_class("DUMPMAIN");
    register_class("DUMPOWNED");
    register_class("DUMPHIDDEN");
  }
};

TEST_F(DumpTest, DescribesTheTopLevelWindowsTopmostFirstThenFocusCaptureAndTheProgramsKeys) {
  HWND main = popup("DUMPMAIN", "Velmora", WS_VISIBLE, {0, 0, 640, 480});
  // The single byte F1 must come out as the UTF-8 pair C3 B1.
  HWND owned = popup("DUMPOWNED", "Caja \xF1", WS_VISIBLE, {60, 78, 360, 378}, main);
  EnableWindow(main, FALSE);
  // Created last and therefore topmost, so it is listed first although hidden.
  popup("DUMPHIDDEN", "", 0, {1, 2, 4, 6});
  SetCapture(owned);
  // Fields from a provider follow the built-in ones.
  add_dump_provider([](JsonWriter& json) { json.field("language", 1); });

  EXPECT_EQ(dump_json(),
            R"({"screen": {"width": 640, "height": 480, "depth": 32}, "time_ms": 10000, "windows": [)"
            R"({"class": "DUMPHIDDEN", "text": "", "x": 1, "y": 2, "w": 3, "h": 4, "visible": false, )"
            R"("enabled": true, "owner": null}, )"
            R"({"class": "DUMPOWNED", "text": "Caja )"
            "\xC3\xB1"
            R"(", "x": 60, "y": 78, "w": 300, "h": 300, "visible": true, "enabled": true, "owner": "DUMPMAIN"}, )"
            R"({"class": "DUMPMAIN", "text": "Velmora", "x": 0, "y": 0, "w": 640, "h": 480, "visible": true, )"
            R"("enabled": false, "owner": null}], "focus": "DUMPOWNED", "capture": "DUMPOWNED", "printed_pages": 0, )"
            R"("printed_documents": [], "language": 1})");
}

TEST_F(DumpTest, WritesTheDumpToAFileAndReportsAnUnwritablePath) {
  popup("DUMPMAIN", "Velmora", WS_VISIBLE, {0, 0, 640, 480});
  std::string path = ::testing::TempDir() + "velmora-dump-test.json";
  ASSERT_FALSE(write_dump(path).is_error());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Comparing with a fresh dump keeps this test independent of window details.
  EXPECT_EQ(text.str(), dump_json() + "\n");
  std::remove(path.c_str());
  EXPECT_TRUE(write_dump("/nonexistent-folder/state.json").is_error());
}

}  // namespace
}  // namespace plat::automation
