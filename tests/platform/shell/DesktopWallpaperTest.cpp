// The desktop mapping against the real gsettings (keyfile backend, settings in the test's folder;
// schemas of the other gsettings desktops compiled there) and fake xfconf-query and
// plasma-apply-wallpaperimage, which record their arguments, on a PATH of the test's own.

#include "shell/DesktopWallpaper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PrivatePath.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ENVIRONMENT[] = {"XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                       "GSETTINGS_BACKEND", "GSETTINGS_SCHEMA_DIR", "XDG_CONFIG_HOME"};

// gsettings works only with keys that a schema declares, so these give the two desktops theirs on
// a machine that lacks them. GNOME's current schema is not among them; the cases that need it rely
// on the one installed.
constexpr const char* OTHER_SCHEMAS = R"(<schemalist>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-options" type="s"><default>'zoom'</default></key>
  </schema>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-filename" type="s"><default>''</default></key>
    <key name="picture-options" type="s"><default>'zoom'</default></key>
  </schema>
</schemalist>
)";
// GNOME before its dark style: no picture-uri-dark.
constexpr const char* OLD_GNOME_SCHEMA = R"(<schemalist>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-options" type="s"><default>'zoom'</default></key>
  </schema>
</schemalist>
)";

// A file that does not exist reads as empty, which the cases that expect no settings or no calls
// depend on.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesktopWallpaperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : ENVIRONMENT)
      if (const char* value = std::getenv(name)) m_saved[name] = value;
    std::string tmpl = (fs::temp_directory_path() / "velmora-desktop-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_root = tmpl;
    // The picture's folder has a space and an apostrophe, which the address and the quoting carry.
    m_file = (m_root / "it's here" / "Velmora.bmp").string();
    fs::create_directories(m_root / "it's here");
    std::ofstream(m_file) << "BM";
    // gsettings is the real one; the other desktops' tools are stand-ins, whatever is installed.
    m_path.emplace(m_root / "bin", std::initializer_list<const char*>{"gsettings", "glib-compile-schemas"});
    fake("xfconf-query",
         "if [ \"$3\" = -l ]; then\n"
         "  printf '/backdrop/screen0/monitorVirtual-1/workspace0/last-image\\n"
         "/backdrop/screen0/monitorVirtual-1/workspace0/image-style\\n"
         "/backdrop/screen0/monitorVirtual-1/workspace1/last-image\\n/desktop-icons/style\\n'\n"
         "fi\n");
    fake("plasma-apply-wallpaperimage", "");
    schemas("other-schemas", OTHER_SCHEMAS);
    schemas("old-gnome", OLD_GNOME_SCHEMA);
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
    ::setenv("GSETTINGS_SCHEMA_DIR", (m_root / "other-schemas").c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (m_root / "bus").string()).c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    m_path.reset();
    for (const char* name : ENVIRONMENT) {
      auto saved = m_saved.find(name);
      if (saved != m_saved.end()) ::setenv(name, saved->second.c_str(), 1);
      else ::unsetenv(name);
    }
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  // A tool that records its arguments, one call a line, then runs `body`.
  void fake(const char* name, const std::string& body) {
    m_path->StandIn(name, std::string("{ printf '%s' \"") + name + "\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; " +
                              "echo; } >> '" + (m_root / "calls").string() + "'\n" + body);
  }
  void schemas(const char* folder, const char* xml) {
    fs::create_directories(m_root / folder);
    std::ofstream(m_root / folder / "test.gschema.xml") << xml;
    ASSERT_EQ(std::system(("glib-compile-schemas '" + (m_root / folder).string() + "'").c_str()), 0);
  }

  // The keyfile backend saves below XDG_CONFIG_HOME, which SetUp points at the test's folder, so
  // the user's own settings are not touched.
  std::string keyfile() const { return read(m_root / "glib-2.0" / "settings" / "keyfile"); }
  std::string calls() const { return read(m_root / "calls"); }
  std::string uri() const { return plat::file_uri(m_file); }

  fs::path m_root;
  std::optional<test_support::PrivatePath> m_path;
  std::string m_file;
  std::map<std::string, std::string> m_saved;
};

TEST(DesktopNamesTest, TheFirstKnownNameOfTheListDecides) {
  using plat::Desktop;
  // The value is a list with colons, read from the left. "X-Generic:kde" passes over an unknown
  // name and ignores case, while "gnomeish" shows that a name must match as a whole.
  const std::pair<const char*, Desktop> cases[] = {
      {"GNOME", Desktop::Gnome},        {"ubuntu:GNOME", Desktop::Gnome},   {"Unity", Desktop::Gnome},
      {"Budgie:GNOME", Desktop::Gnome}, {"Pantheon", Desktop::Gnome},       {"GNOME-Flashback:GNOME", Desktop::Gnome},
      {"X-Cinnamon", Desktop::Cinnamon}, {"MATE", Desktop::Mate},           {"XFCE", Desktop::Xfce},
      {"KDE", Desktop::Kde},            {"LXQt", Desktop::Other},           {"", Desktop::Other},
      {"X-Generic:kde", Desktop::Kde},  {"gnomeish", Desktop::Other},
  };
  for (const auto& [name, desktop] : cases) EXPECT_EQ(plat::desktop_from(name), desktop) << name;
}

TEST(DesktopNamesTest, AddressesEscapeEverythingButThePath) {
  EXPECT_EQ(plat::file_uri("/home/ana/.config/velmora/Velmora.bmp"), "file:///home/ana/.config/velmora/Velmora.bmp");
  // Escaping goes byte by byte: the two UTF-8 bytes of the accented letter become %C3%A9, the
  // percent sign becomes %25, and the slashes stay.
  EXPECT_EQ(plat::file_uri("/tmp/it's here/\xC3\xA9%.bmp"), "file:///tmp/it%27s%20here/%C3%A9%25.bmp");
}

// One row of the table: the environment to set up, whether the call should succeed, and what it
// should leave in the settings file and in the tools' record.
struct DesktopCase {
  const char* desktop;
  bool session_bus;
  const char* schema_dir;  // below the test's folder
  bool applied;
  std::vector<std::string> keyfile_lines;  // with FILE and URI standing for the picture
  std::vector<std::string> calls;          // likewise
};

// Case matters, so in picture-uri='URI' only the second word is replaced. The search goes on
// behind the inserted text, so a value that held its own token could not loop for ever.
std::string expand(std::string text, const std::string& file, const std::string& uri) {
  for (auto [token, value] : {std::pair<std::string, std::string>{"URI", uri}, {"FILE", file}})
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
      text.replace(at, token.size(), value);
  return text;
}

TEST_F(DesktopWallpaperTest, EachDesktopGetsThePictureThroughItsOwnSetting) {
  // The common start of the property calls; a row adds the workspace number and the rest.
  const std::string xfce = "xfconf-query [-c] [xfce4-desktop] [-p] [/backdrop/screen0/monitorVirtual-1/workspace";
  // MATE takes a plain path, whose apostrophe makes gsettings print the value in double quotes; in
  // an address it is %27, so single quotes remain. XFCE and KDE are set through their own tools
  // and succeed without a session bus. LXQt and an empty name fail even with one.
  const DesktopCase cases[] = {
      {"GNOME", true, "other-schemas", true,
       {"[org/gnome/desktop/background]", "picture-uri='URI'", "picture-uri-dark='URI'", "picture-options='scaled'"},
       {}},
      {"ubuntu:GNOME", true, "other-schemas", true, {"picture-uri='URI'", "picture-uri-dark='URI'"}, {}},
      {"GNOME", true, "old-gnome", true, {"picture-uri='URI'", "picture-options='scaled'"}, {}},
      {"X-Cinnamon", true, "other-schemas", true,
       {"[org/cinnamon/desktop/background]", "picture-uri='URI'", "picture-options='scaled'"}, {}},
      {"MATE", true, "other-schemas", true,
       {"[org/mate/desktop/background]", "picture-filename=\"FILE\"", "picture-options='scaled'"}, {}},
      // dconf cannot save without the bus and says nothing: no call at all.
      {"GNOME", false, "other-schemas", false, {}, {}},
      {"XFCE", false, "other-schemas", true, {},
       {"xfconf-query [-c] [xfce4-desktop] [-l]", xfce + "0/last-image] [-s] [FILE]",
        xfce + "0/image-style] [-n] [-t] [int] [-s] [4]", xfce + "1/last-image] [-s] [FILE]",
        xfce + "1/image-style] [-n] [-t] [int] [-s] [4]"}},
      {"KDE", false, "other-schemas", true, {}, {"plasma-apply-wallpaperimage [FILE]"}},
      {"LXQt", true, "other-schemas", false, {}, {}},
      {"", true, "other-schemas", false, {}, {}},
  };
  for (const DesktopCase& c : cases) {
    SCOPED_TRACE(std::string("XDG_CURRENT_DESKTOP=") + c.desktop + (c.session_bus ? "" : ", no bus"));
    // Both records are emptied for each row, or a line left by the row before could satisfy this
    // one.
    fs::remove(m_root / "calls");
    fs::remove_all(m_root / "glib-2.0");
    ::setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
    ::setenv("GSETTINGS_SCHEMA_DIR", (m_root / c.schema_dir).c_str(), 1);
    // The address only has to be present: nothing listens there, and the keyfile backend does not
    // use the bus.
    if (c.session_bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");

    auto applied = plat::apply_desktop_wallpaper({m_file, false});
    EXPECT_EQ(!applied.is_error(), c.applied) << (applied.is_error() ? applied.error().detail : "applied");
    const std::string settings = keyfile();
    // A row without expected lines must leave no settings at all, which also proves that a refused
    // change was not half made.
    if (c.keyfile_lines.empty()) {
      EXPECT_EQ(settings, "");
    }
    for (const std::string& line : c.keyfile_lines) {
      const std::string expected = expand(line, m_file, uri());
      // The added newline makes the value end where expected, so a longer one does not pass.
      EXPECT_NE(settings.find(expected + "\n"), std::string::npos) << expected << " not in\n" << settings;
    }
    // On the old schema the dark key is absent, and the call must still succeed without it.
    if (c.schema_dir == std::string("old-gnome")) {
      EXPECT_EQ(settings.find("picture-uri-dark"), std::string::npos);
    }
    std::string expected_calls;
    for (const std::string& call : c.calls) expected_calls += expand(call, m_file, uri()) + "\n";
    // Compared as a whole, so an extra, missing or reordered call fails.
    EXPECT_EQ(calls(), expected_calls);
  }
}

TEST_F(DesktopWallpaperTest, NoneThenTiledOnGnome) {
  ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  // An empty path means no picture: the address is cleared and the option becomes none.
  ASSERT_FALSE(plat::apply_desktop_wallpaper({"", false}).is_error());
  EXPECT_NE(keyfile().find("picture-uri=''\n"), std::string::npos) << keyfile();
  EXPECT_NE(keyfile().find("picture-options='none'\n"), std::string::npos) << keyfile();
  // The second member asks for tiling, which GNOME calls wallpaper. Coming after none, this also
  // shows that both keys are set anew.
  ASSERT_FALSE(plat::apply_desktop_wallpaper({m_file, true}).is_error());
  EXPECT_NE(keyfile().find("picture-uri='" + uri() + "'\n"), std::string::npos) << keyfile();
  EXPECT_NE(keyfile().find("picture-options='wallpaper'\n"), std::string::npos) << keyfile();
}

// The settings back end takes the value and forgets it, as dconf does without its bus: the value
// read back differs, and that is a failure, not a success.
TEST_F(DesktopWallpaperTest, ASettingThatDidNotStickIsAFailure) {
  ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  auto applied = plat::apply_desktop_wallpaper({m_file, false});
  ASSERT_TRUE(applied.is_error());
  // The text is checked too, so that a failure for another reason, such as a missing schema, does
  // not pass for this one.
  EXPECT_NE(applied.error().detail.find("did not keep"), std::string::npos) << applied.error().detail;
}

TEST_F(DesktopWallpaperTest, AFailingToolIsAFailure) {
  // Replaces the tool from SetUp with one that reports failure, which must reach the caller.
  fake("plasma-apply-wallpaperimage", "exit 1\n");
  ::setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
  EXPECT_TRUE(plat::apply_desktop_wallpaper({m_file, false}).is_error());
  // Here the tool itself succeeds. With no property listed there is nothing to set the picture on,
  // and that has to count as a failure as well.
  fake("xfconf-query", "exit 0\n");  // lists nothing
  ::setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
  EXPECT_TRUE(plat::apply_desktop_wallpaper({m_file, false}).is_error());
}

}  // namespace
