#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "kernel/Folders.h"
#include "win32/kernel.h"
#include "win32/registry.h"
#include "win32/user.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* WALLPAPER = "C:\\WINDOWS\\Velmora.bmp";
// SPIF_UPDATEINIFILE is what makes the setting last; a call with 0 changes only the desktop.
constexpr UINT FLAGS = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;

class WallpaperSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "velmora-wallpaper-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_root = tmpl;
    fs::create_directories(m_root / "game");
    fs::create_directories(m_root / "config");
    plat::set_folders({(m_root / "game").string(), (m_root / "config").string(), (m_root / "data").string()});
    std::ofstream(m_root / "config" / "Velmora.bmp") << "BM";
    m_hb = &plat::HeadlessBackend::install();
  }
  void TearDown() override {
    plat::set_folders(plat::default_folders());
    // With an error code given, remove_all reports failure there and does not throw during
    // cleanup.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  static std::string current() {
    // Starts as "?" so that a call which writes nothing is not mistaken for an empty setting.
    char buffer[MAX_PATH] = "?";
    EXPECT_TRUE(SystemParametersInfo(SPI_GETDESKWALLPAPER, sizeof buffer, buffer, 0));
    return buffer;
  }
  static void tile(const char* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // The size 2 is one digit and its NUL, so pass only one-character values.
    ASSERT_EQ(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), 2), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The host file behind WALLPAPER: C:\WINDOWS is served from the config folder.
  std::string posix() const { return (m_root / "config" / "Velmora.bmp").string(); }

  fs::path m_root;
  plat::HeadlessBackend* m_hb = nullptr;
};

TEST_F(WallpaperSettingTest, NoneThenTheFileReachTheDesktopAndAreKept) {
  EXPECT_EQ(current(), "");
  EXPECT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), FLAGS));
  tile("0");
  EXPECT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(WALLPAPER), FLAGS));
  const std::vector<plat::WallpaperRequest> expected{{"", false}, {posix(), false}};
  EXPECT_EQ(m_hb->wallpaper_requests(), expected);
  EXPECT_EQ(current(), WALLPAPER);
  // Kept in the player's folder: another player's has none, and coming back finds it again.
  const plat::Folders mine = plat::folders();
  // Only the config folder changes, which shows that the setting is kept there.
  plat::set_folders({mine.program, (m_root / "other").string(), mine.user_data});
  EXPECT_EQ(current(), "");
  plat::set_folders(mine);
  EXPECT_EQ(current(), WALLPAPER);
}

TEST_F(WallpaperSettingTest, TileWallpaperOneTilesThePicture) {
  tile("1");
  // Spelled in another letter case than the file, yet the request must carry the real host name.
  EXPECT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>("c:\\windows\\VELMORA.BMP"), 0));
  ASSERT_EQ(m_hb->wallpaper_requests().size(), 1u);
  EXPECT_EQ(m_hb->wallpaper_requests()[0], (plat::WallpaperRequest{posix(), true}));
  // Without the profile flag the desktop changes and nothing is kept.
  EXPECT_EQ(current(), "");
}

TEST_F(WallpaperSettingTest, AMissingFileChangesNothing) {
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(WALLPAPER), FLAGS));
  EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>("C:\\WINDOWS\\Other.bmp"), FLAGS));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Still only the first request: the failed call reached neither the desktop nor the kept
  // setting.
  EXPECT_EQ(m_hb->wallpaper_requests().size(), 1u);
  EXPECT_EQ(current(), WALLPAPER);
  char small[4] = "?";
  EXPECT_TRUE(SystemParametersInfo(SPI_GETDESKWALLPAPER, sizeof small, small, 0));
  // Four bytes hold three characters and the NUL, so the path is cut to fit and the call still
  // succeeds.
  EXPECT_STREQ(small, "C:\\");
  EXPECT_FALSE(SystemParametersInfo(0x1234, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The program sets "none" and then its picture: a desktop that refuses both is reported once, and
// nothing is kept.
TEST_F(WallpaperSettingTest, ARefusingDesktopIsToldOnceAndNothingIsKept) {
  m_hb->refuse_wallpaper(true);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), FLAGS));
  EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(WALLPAPER), FLAGS));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("the desktop wallpaper stays as it was: no desktop to set it on"), std::string::npos) << said;
  EXPECT_EQ(current(), "");
  m_hb->refuse_wallpaper(false);
}

}  // namespace
