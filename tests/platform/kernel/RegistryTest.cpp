/*
 * Drives the Win32 registry calls and checks the outcome in plat::RegistryStore, which keeps its
 * keys and values in Registry.txt under the configuration folder. Values are set through a handle,
 * which carries the access it was opened with, and are read back straight from the store. The
 * store is one shared instance, so a test that wants the file's content and not what is in memory
 * calls reread() first.
 */
#include "KernelSandbox.h"
#include "kernel/RegistryStore.h"
#include "win32/registry.h"

namespace {

constexpr const char* DESKTOP = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

class RegistryTest : public KernelSandbox {
 protected:
  static plat::RegistryStore& store() { return plat::RegistryStore::instance(); }
  // Joins the type number and the raw bytes, so one comparison covers both. A terminating null
  // stays in: REG_SZ "0" set with 2 bytes gives "1:0" and a null.
  static std::string value_of(const char* key, const char* name) {
    auto value = store().value(key, name);
    return value ? std::to_string(value->type) + ":" + value->data : "<none>";
  }
  // The store as a fresh run would read it from its file.
  void reread() {
    plat::set_folders({program(), config() + "-elsewhere", data()});
    // The store must be asked something while the other folder is set; otherwise the folder would
    // be back before the store was used again.
    store().key_exists(DESKTOP);
    plat::set_folders({program(), config(), data()});
  }
};

TEST_F(RegistryTest, TheDesktopKeyExistsOthersAreCreated) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", 0, KEY_SET_VALUE, &key), ERROR_FILE_NOT_FOUND);
  // key still held the closed handle, so this shows that a failed open overwrites it with null.
  EXPECT_EQ(key, nullptr);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  reread();
  // Other case and a forward slash must still find the key created above.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software/VELMORA", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  HKEY below = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key, "", 0, KEY_SET_VALUE, &below), ERROR_SUCCESS);
  RegCloseKey(below);
  RegCloseKey(key);
  // Software was not created by name; it exists because a key below it does.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesPersistInThePlayersFolder) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2), ERROR_SUCCESS);
  // Holds what could upset the file's format: its tab and newline separators, a backslash before x
  // that looks like an escape, a null and a final backslash. The length is given because the null
  // would otherwise end the string.
  const std::string odd("a\tb\nc\\d\\x\0\xE9\\", 12);
  EXPECT_EQ(RegSetValueEx(key, "Odd", 0, REG_BINARY, reinterpret_cast<const BYTE*>(odd.data()), 12), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(exists_posix(config() + "/Registry.txt"));
  reread();
  EXPECT_EQ(value_of(DESKTOP, "tilewallpaper"), std::string("1:0\0", 4));
  EXPECT_EQ(value_of("hkey_current_user\\control panel\\DESKTOP", "ODD"), "3:" + odd);
  EXPECT_EQ(value_of(DESKTOP, "Wallpaper"), "<none>");
}

TEST_F(RegistryTest, AKeyOpenedForReadingSetsNothing) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2),
            ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  EXPECT_EQ(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(value_of(DESKTOP, "TileWallpaper"), "<none>");
}

TEST_F(RegistryTest, AChangeThatCannotBeSavedIsRefusedWhole) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_SUCCESS);
  // A folder where the store's file goes: nothing can be renamed over it.
  std::filesystem::remove(config() + "/Registry.txt");
  std::filesystem::create_directories(config() + "/Registry.txt/x");
  EXPECT_NE(RegSetValueEx(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2), ERROR_SUCCESS);
  RegCloseKey(key);
  // The refused 0 must not show in memory either.
  EXPECT_EQ(value_of(DESKTOP, "TileWallpaper"), std::string("1:1\0", 4));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config()), std::filesystem::directory_iterator()), 1)
      << "a temporary file was left behind";
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
  // A line is key, name, type and data between tabs, with \x00 for a null byte. The first is
  // whole; the others have a type that is no number, a negative type, and two fields instead of
  // four.
  write_posix(config() + "/Registry.txt",
              "HKEY_CURRENT_USER\\Control Panel\\Desktop\tWallpaper\t1\tZ:\\tmp\\a.bmp\\x00\n"
              "HKEY_CURRENT_USER\\Control Panel\\Desktop\tBroken\tone\tx\n"
              "HKEY_CURRENT_USER\\Control Panel\\Desktop\tNegative\t-1\tx\n"
              "too\tfew\n");
  reread();
  EXPECT_EQ(value_of(DESKTOP, "Wallpaper"), std::string("1:Z:\\tmp\\a.bmp\0", 15));
  EXPECT_EQ(value_of(DESKTOP, "Broken"), "<none>");
  EXPECT_EQ(value_of(DESKTOP, "Negative"), "<none>");
  EXPECT_FALSE(store().key_exists("too"));
}

}  // namespace
