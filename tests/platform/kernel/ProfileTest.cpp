/*
 * Checks the private-profile calls, which read and write INI files, against real files in the
 * sandbox. A bare file name means the Windows folder, which is the config folder here, while a
 * full path names its own. Reading is driven by a table of contents, names and buffer sizes;
 * writing compares the whole file before and after, byte for byte, and counts the folder's entries
 * to catch leftovers. The remaining tests cover links, read-only files, folders that cannot be
 * used, and an installed copy whose writes go to the data folder.
 */
#include <sys/stat.h>

#include <climits>
#include <optional>
#include <string>

#include "KernelSandbox.h"

namespace {

class ProfileTest : public KernelSandbox {
 protected:
  std::string ini() const { return config() + "/Velmora.ini"; }
  static std::string get(const char* section, const char* key, const char* fallback, DWORD size,
                         const char* file = "Velmora.ini", DWORD* count = nullptr) {
    // Eight guard bytes follow the size the call is told: for a size of 4 the string holds 12, and
    // the last 8 must still be '#'.
    std::string buffer(size + 8, '#');
    DWORD copied = GetPrivateProfileString(section, key, fallback, buffer.data(), size, file);
    if (count) *count = copied;
    // Nothing beyond the buffer given is touched.
    EXPECT_EQ(buffer.substr(size), std::string(8, '#'));
    // The text is cut by the returned count, so a wrong count shows up as a wrong string.
    return buffer.substr(0, copied);
  }
  // Used to spot temporary files left behind. The iterator throws when the config folder does not
  // exist, so it must have been made before.
  std::size_t entries_in_config() const {
    std::size_t count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(config())) ++count;
    return count;
  }
};

struct ReadCase {
  const char* what;
  std::optional<std::string> contents;  // of Velmora.ini in the Windows folder; nullopt: no file
  const char* file;
  const char* section;
  const char* key;
  DWORD size;
  const char* expected;
};

TEST_F(ProfileTest, ReadingFindsTheValueOrFallsBackToTheDefault) {
  const std::string huge_value(100000, 'v');
  // The size includes the terminator: 4 leaves room for "abc", and 1 for an empty string. Sections
  // of the same name are searched one after the other, so a key missing from the first is found in
  // the second. Quotes protect the blank inside them. A file holding NUL bytes, or one of 2 MiB,
  // is not used at all, even though the entry stands at its start. The "not text" row gives its
  // length, 19 characters of text and 3 further bytes, because a plain literal would end at the
  // NUL.
  const ReadCase cases[] = {
      {"plain", "[Velmora]\nIdioma=3\n", "Velmora.ini", "Velmora", "Idioma", 16, "3"},
      {"names in any case", "[velmora]\nIDIOMA=3\n", "VELMORA.INI", "VELMORA", "idioma", 16, "3"},
      {"missing file", std::nullopt, "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"missing section", "[Other]\nIdioma=3\n", "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"missing key", "[Velmora]\nTrack=2\n", "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"key of the next section", "[Velmora]\n[Other]\nIdioma=3\n", "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"cut to the buffer", "[Velmora]\nIdioma=abcdef\n", "Velmora.ini", "Velmora", "Idioma", 4, "abc"},
      {"a one-byte buffer", "[Velmora]\nIdioma=abcdef\n", "Velmora.ini", "Velmora", "Idioma", 1, ""},
      {"the default cut too", std::nullopt, "Velmora.ini", "Velmora", "Idioma", 3, "df"},
      {"a line longer than any buffer", "[Velmora]\nIdioma=" + huge_value + "\n", "Velmora.ini", "Velmora",
       "Idioma", 8, "vvvvvvv"},
      {"blanks and quotes", "  [ Velmora ]  \n\t Idioma = \"2 \" \n", "Velmora.ini", "Velmora", "Idioma", 16, "2 "},
      {"an empty value", "[Velmora]\nIdioma=\n", "Velmora.ini", "Velmora", "Idioma", 16, ""},
      {"line endings of Windows", "[Velmora]\r\nIdioma=4\r\n", "Velmora.ini", "Velmora", "Idioma", 16, "4"},
      {"no final line break", "[Velmora]\nIdioma=4", "Velmora.ini", "Velmora", "Idioma", 16, "4"},
      {"a comment is no entry", "[Velmora]\n;Idioma=4\n", "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"the first of two", "[Velmora]\nTrack=1\n[VELMORA]\nIdioma=5\nIdioma=6\n", "Velmora.ini", "Velmora",
       "Idioma", 16, "5"},
      {"a byte-order mark", "\xEF\xBB\xBF[Velmora]\nIdioma=2\n", "Velmora.ini", "Velmora", "Idioma", 16, "2"},
      {"not text", std::string("[Velmora]\nIdioma=3\n\0\x01\x02", 22), "Velmora.ini", "Velmora", "Idioma", 16, "dflt"},
      {"far too large", "[Velmora]\nIdioma=3\n" + std::string(2 * 1024 * 1024, ';'), "Velmora.ini", "Velmora",
       "Idioma", 16, "dflt"},
      {"a path names its folder", std::nullopt, "C:\\VELMORA\\Velmora.ini", "Velmora", "Idioma", 16, "9"},
      {"a NULL file", "[Velmora]\nIdioma=3\n", nullptr, "Velmora", "Idioma", 16, "dflt"},
  };
  // The same key holds 9 in the program folder, so a row that looked in the wrong folder would
  // show a 9.
  write_posix(program() + "/Velmora.ini", "[Velmora]\nIdioma=9\n");
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the row before has to go, since a row without contents expects none.
    std::filesystem::remove(ini());
    if (c.contents) write_posix(ini(), *c.contents);
    EXPECT_EQ(get(c.section, c.key, "dflt", c.size, c.file), c.expected);
  }
}

TEST_F(ProfileTest, AFileThatCannotBeReadGivesTheDefaultWithoutWaiting) {
  std::filesystem::create_directories(config());
  // A folder in the place of the file: there is no text to read from it, so the default is
  // returned.
  std::filesystem::create_directories(ini());
  EXPECT_EQ(get("Velmora", "Idioma", "1", 8), "1");
  std::filesystem::remove(ini());
  // A FIFO nobody writes to: opening it for reading must not wait for a writer.
  ASSERT_EQ(::mkfifo(ini().c_str(), 0644), 0);
  EXPECT_EQ(get("Velmora", "Idioma", "1", 8), "1");
  EXPECT_EQ(GetPrivateProfileInt("Velmora", "Idioma", 1, "Velmora.ini"), 1u);
}

TEST_F(ProfileTest, TheCountIsOfTheCharactersCopied) {
  write_posix(ini(), "[Velmora]\nIdioma=abcdef\n");
  DWORD count = 99;
  get("Velmora", "Idioma", "", 4, "Velmora.ini", &count);
  // Four bytes take three characters and the terminator, which is not counted.
  EXPECT_EQ(count, 3u);
  get("Velmora", "Idioma", "", 64, "Velmora.ini", &count);
  EXPECT_EQ(count, 6u);
  get("Velmora", "Missing", "dflt  ", 64, "Velmora.ini", &count);
  EXPECT_EQ(count, 4u);  // the default's trailing blanks go
  char buffer[4] = "xyz";
  // A size of zero has no room even for the terminator, so the buffer must stay as it was.
  EXPECT_EQ(GetPrivateProfileString("Velmora", "Idioma", "", buffer, 0, "Velmora.ini"), 0u);
  EXPECT_STREQ(buffer, "xyz");
}

TEST_F(ProfileTest, IntegersAreTheLeadingNumber) {
  // Blanks before the number are skipped, a sign is accepted and reading stops at the first
  // character that is no digit. Text without a number gives 0; the default of 77 is for an empty
  // or missing value. A negative number comes back as its unsigned equivalent, and one too large
  // is held at INT_MAX.
  const struct {
    const char* value;  // nullptr: no key
    UINT expected;
  } cases[] = {
      {"3", 3},           {"  42 ", 42},    {"12abc", 12}, {"abc", 0},
      {"-2", static_cast<UINT>(-2)},        {"+7", 7},     {"", 77},
      {nullptr, 77},      {"99999999999", static_cast<UINT>(INT_MAX)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(no key)");
    write_posix(ini(), c.value ? std::string("[Velmora]\nTrack=") + c.value + "\n" : "[Velmora]\n");
    EXPECT_EQ(GetPrivateProfileInt("velmora", "TRACK", 77, "Velmora.ini"), c.expected);
  }
}

// A null value removes the key, and a null key removes the whole section. Rows with `written`
// false expect the file to stay byte for byte as it was.
struct WriteCase {
  const char* what;
  std::optional<std::string> before;  // nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  bool written;
  std::optional<std::string> after;  // nullopt: no file
};

TEST_F(ProfileTest, WritingChangesOnlyTheEntryWritten) {
  // The new line has to take over the CR LF endings, and the key of the same name in [Other] must
  // keep its 9.
  const std::string other = "; settings\r\n[Other]\r\nIdioma=9\r\n\r\n[Velmora]\r\nTrack=2\r\n; end\r\n";
  // A new key goes behind the last entry of its section and so ahead of a closing comment. A file
  // without a final line break gets one before a new section is added. Names and values that would
  // break the syntax are refused: "5\n[Evil]" would otherwise start a section of its own.
  const WriteCase cases[] = {
      {"a new file", std::nullopt, "Velmora", "Idioma", "5", true, "[Velmora]\nIdioma=5\n"},
      {"a value replaced", "[Velmora]\nIdioma=1\nTrack=3\n", "Velmora", "Idioma", "5", true,
       "[Velmora]\nIdioma=5\nTrack=3\n"},
      {"names in any case keep their spelling", "[VELMORA]\nidioma=1\n", "Velmora", "IDIOMA", "0", true,
       "[VELMORA]\nidioma=0\n"},
      {"other sections, comments and line endings kept", other, "Velmora", "Idioma", "5", true,
       "; settings\r\n[Other]\r\nIdioma=9\r\n\r\n[Velmora]\r\nTrack=2\r\nIdioma=5\r\n; end\r\n"},
      {"a new section at the end", "[Other]\nA=1", "Velmora", "Idioma", "5", true,
       "[Other]\nA=1\n[Velmora]\nIdioma=5\n"},
      {"a key removed", "[Velmora]\nIdioma=1\nTrack=3\n", "Velmora", "Idioma", nullptr, true, "[Velmora]\nTrack=3\n"},
      {"a section removed", "[A]\nx=1\n[Velmora]\nIdioma=1\n[B]\ny=2\n", "Velmora", nullptr, nullptr, true,
       "[A]\nx=1\n[B]\ny=2\n"},
      {"a damaged file starts over", std::string("\0\0\0\0", 4), "Velmora", "Idioma", "5", true,
       "[Velmora]\nIdioma=5\n"},
      {"a value with a line break", "[Velmora]\n", "Velmora", "Idioma", "5\n[Evil]", false, "[Velmora]\n"},
      {"a key with '='", "[Velmora]\n", "Velmora", "a=b", "5", false, "[Velmora]\n"},
      {"a section with ']'", "[Velmora]\n", "Vel]mora", "Idioma", "5", false, "[Velmora]\n"},
      {"no section", "[Velmora]\n", nullptr, "Idioma", "5", false, "[Velmora]\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder goes too, so a row without a file also checks that writing creates the folder.
    std::filesystem::remove_all(config());
    if (c.before) write_posix(ini(), *c.before);
    // Cleared so that the error checked below can only come from this call.
    SetLastError(0);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "velmora.INI") != FALSE, c.written);
    if (!c.written) {
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // One file, no temporary file left behind; a new one has the name's case as given.
    EXPECT_EQ(entries_in_config(), c.after ? 1u : 0u);
    if (c.after) {
      EXPECT_EQ(read_posix(c.before ? ini() : config() + "/velmora.INI"), *c.after);
    }
  }
}

TEST_F(ProfileTest, WhatIsWrittenReadsBack) {
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Idioma", "4", "Velmora.ini"));
  // The other spelling must find the file just made; in a second file, one of the two values read
  // below would be missing.
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Track", "2", "Velmora.INI"));
  EXPECT_EQ(GetPrivateProfileInt("Velmora", "Idioma", 1, "VELMORA.ini"), 4u);
  EXPECT_EQ(get("VELMORA", "track", "0", 8), "2");
}

TEST_F(ProfileTest, TheSameValueAgainLeavesTheFileAlone) {
  write_posix(ini(), "[Velmora]\nIdioma=3\n");
  struct stat before {};
  ASSERT_EQ(::stat(ini().c_str(), &before), 0);
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Idioma", "3", "Velmora.ini"));
  struct stat after {};
  ASSERT_EQ(::stat(ini().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // a rewrite would have renamed a new file in
}

TEST_F(ProfileTest, ALinkStaysALink) {
  write_posix(m_root + "/dotfiles/Velmora.ini", "[Velmora]\nIdioma=3\n");
  std::filesystem::create_directories(config());
  // The target lies outside the config folder. Renaming a new file over the link's own name would
  // replace the link, so the write has to go to the target.
  std::filesystem::create_symlink(m_root + "/dotfiles/Velmora.ini", ini());
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Idioma", "5", "Velmora.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(ini()));
  EXPECT_EQ(read_posix(m_root + "/dotfiles/Velmora.ini"), "[Velmora]\nIdioma=5\n");
  EXPECT_EQ(entries_in_config(), 1u);
}

TEST_F(ProfileTest, AReadOnlyFileIsNotChanged) {
  write_posix(ini(), "[Velmora]\nIdioma=3\n");
  ::chmod(ini().c_str(), 0444);
  // Replacing a file by a rename needs a writable folder, not a writable file, so a file with mode
  // 0444 is refused only if its own permission is looked at.
  EXPECT_FALSE(WritePrivateProfileString("Velmora", "Idioma", "5", "Velmora.ini"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(read_posix(ini()), "[Velmora]\nIdioma=3\n");
  EXPECT_EQ(entries_in_config(), 1u);
}

TEST_F(ProfileTest, AFolderThatCannotBeWrittenFailsCleanly) {
  // The Windows folder cannot come into being: its parent is a file (root writes through any
  // permission bits, so those cannot make a folder unwritable here).
  write_posix(m_root + "/blocked", "");
  plat::set_folders({program(), m_root + "/blocked/config", data()});
  EXPECT_FALSE(WritePrivateProfileString("Velmora", "Idioma", "5", "Velmora.ini"));
  EXPECT_EQ(get("Velmora", "Idioma", "1", 8), "1");
  if (::geteuid() != 0) {
    plat::set_folders({program(), config(), data()});
    std::filesystem::create_directories(config());
    write_posix(ini(), "[Velmora]\nIdioma=3\n");
    ::chmod(config().c_str(), 0555);
    // The file itself may be written, but its folder takes no new entries. The write must fail
    // with the old contents intact. The mode is put back right after, so that TearDown can empty
    // the folder.
    EXPECT_FALSE(WritePrivateProfileString("Velmora", "Idioma", "5", "Velmora.ini"));
    ::chmod(config().c_str(), 0755);
    EXPECT_EQ(read_posix(ini()), "[Velmora]\nIdioma=3\n");
    EXPECT_EQ(entries_in_config(), 1u);
  }
}

TEST_F(ProfileTest, AnInstalledCopysFileIsWrittenToThePlayersCopy) {
  write_posix(program() + "/Game.ini", "[Velmora]\nIdioma=3\nTrack=1\n");
  plat::set_program_folder_read_only_for_testing(true);
  ASSERT_TRUE(WritePrivateProfileString("Velmora", "Idioma", "5", "C:\\VELMORA\\game.ini"));
  EXPECT_EQ(read_posix(program() + "/Game.ini"), "[Velmora]\nIdioma=3\nTrack=1\n");
  // The copy holds the whole file with the one entry changed, so Track is still there, and it
  // takes the program folder's spelling although the path said game.ini.
  EXPECT_EQ(read_posix(data() + "/Game.ini"), "[Velmora]\nIdioma=5\nTrack=1\n");
  // Reading the same path now finds the player's copy first, which is why it gives 5 and not 3.
  EXPECT_EQ(get("Velmora", "Idioma", "", 8, "C:\\VELMORA\\Game.ini"), "5");
}

}  // namespace
