#pragma once
// A fresh headless layer whose program folder holds a Music folder with the first n tracks of the
// run folder's disc (links to the real files), and a window that records the MCI notices it gets.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "base/Clock.h"
#include "kernel/Folders.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

namespace mediatest {

struct Notice {
  WPARAM code;
  LPARAM device;
  std::uint64_t time_ms;
};

inline std::vector<Notice>& notices() {
  static std::vector<Notice> list;
  return list;
}

inline LRESULT CALLBACK notice_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == MM_MCINOTIFY) {
    notices().push_back({wp, lp, plat::Clock::instance().now_ms()});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// The lengths of the run folder's tracks, from their Vorbis headers (samples / 32 kHz, rounded).
constexpr std::uint64_t TRACK_MS[] = {101053, 114286, 96000, 90000, 87273};

class MediaSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    hb = &plat::HeadlessBackend::install();
    notices().clear();
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-media-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_root = tmpl;
    std::filesystem::create_directories(m_root + "/program");
    plat::set_folders({m_root + "/program", m_root + "/config", m_root + "/data"});
    WNDCLASS wc{};
    wc.lpfnWndProc = notice_proc;
    wc.lpszClassName = "MEDIATEST";
    RegisterClass(&wc);
    window = CreateWindowEx(0, "MEDIATEST", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  // The program folder's Music folder with the run folder's tracks 1..count.
  void disc(int count) {
    const std::string music = m_root + "/program/music";  // the program's name case differs on purpose
    std::filesystem::create_directories(music);
    for (int i = 1; i <= count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Track%02d.ogg", i);
      std::filesystem::create_symlink(std::string(VELMORA_GAME_DIR) + "/Music/" + name, music + "/" + name);
    }
  }

  static std::uint64_t now() { return plat::Clock::instance().now_ms(); }
  // The sandbox's program folder (C:\VELMORA\).
  std::string program() const { return m_root + "/program"; }

  plat::HeadlessBackend* hb = nullptr;
  HWND window = nullptr;

 private:
  std::string m_root;
};

}  // namespace mediatest
