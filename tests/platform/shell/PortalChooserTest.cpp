// The desktop portal's file chooser on a private session bus with a stand-in portal, and the
// fallback to the chooser program when no portal answers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PrivatePath.h"
#include "shell/FileChooser.h"
#include "shell/PortalChooser.h"

// POSIX leaves the declaration of this variable to the program; posix_spawnp needs it to hand our
// environment on to the child.
extern char** environ;

namespace {

using Kind = plat::PortalAnswer::Kind;

// Each row goes through path_of_file_uri. Escapes are decoded once, so "100%25.png" gives
// "100%.png", and a query or fragment is cut off. An encoded NUL, a broken escape, a host other
// than localhost or a missing leading slash must give no path at all, not a shortened one.
TEST(PortalUriTest, LocalFileUrisBecomePaths) {
  struct Case {
    const char* uri;
    const char* path;  // nullptr: not a local file
  };
  for (const Case c : {
           Case{"file:///home/ana/My%20Picture.png", "/home/ana/My Picture.png"},
           Case{"file://localhost/tmp/a.bmp", "/tmp/a.bmp"},
           Case{"FILE:///tmp/a.bmp", "/tmp/a.bmp"},
           Case{"file:///tmp/%C3%B1and%c3%BA.jpg", "/tmp/\xC3\xB1" "and\xC3\xBA.jpg"},
           Case{"file:///tmp/100%25.png", "/tmp/100%.png"},
           Case{"file:///tmp/a.png?x=1#y", "/tmp/a.png"},
           Case{"file:///tmp/a%00.png", nullptr},
           Case{"file:///tmp/a%2.png", nullptr},
           Case{"file:///tmp/a%", nullptr},
           Case{"file:///tmp/a%zz", nullptr},
           Case{"file://server/share/a.png", nullptr},
           Case{"file:relative.png", nullptr},
           Case{"https://example.org/a.png", nullptr},
           Case{"", nullptr},
       }) {
    const std::optional<std::string> path = plat::path_of_file_uri(c.uri);
    if (c.path) {
      ASSERT_TRUE(path.has_value()) << c.uri;
      EXPECT_EQ(*path, c.path) << c.uri;
    } else {
      EXPECT_FALSE(path.has_value()) << c.uri << " -> " << path.value_or("");
    }
  }
}

// A program we started, with its standard output on a pipe; killed and reaped at the end.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that adddup2 makes at standard
    // output lacks the flag and survives. If the pipe fails, both members stay -1 and the
    // destructor has nothing to do.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A name without a slash, such as "dbus-daemon", is looked up in PATH. After a failed spawn
    // the pid has no defined value, hence the reset to -1.
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Our write end is closed by now, so the read end reports end of file once the child is gone,
    // and first_line need not sit out its timeout.
    m_out = out[0];
  }
  // Waits until the process has ended, so a reset() of the owning pointer returns only when the
  // child is gone.
  ~Child() {
    // The test for a positive pid matters: kill() with 0 or -1 would signal a whole group of
    // processes.
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) ::close(m_out);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Its first line of output, empty when none comes within five seconds.
  std::string first_line() {
    std::string line;
    pollfd p{m_out, POLLIN, 0};
    char c;
    // Reads byte by byte so that nothing behind the newline is taken from the pipe. The five
    // seconds run anew for each byte.
    while (::poll(&p, 1, 5000) == 1 && ::read(m_out, &c, 1) == 1) {
      if (c == '\n') return line;
      line += c;
    }
    // Reached on timeout, error or end of file; a line begun but not ended is dropped.
    return {};
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
};

class PortalChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/velmora-portal-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_root = folder;
    // The session bus is real; the chooser program is the stand-in, and no other on the machine.
    m_path.emplace(m_root + "/bin", std::initializer_list<const char*>{"dbus-daemon"});
    m_path->Link("zenity", FAKE_PORTAL);
    std::ofstream(m_root + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << m_root << "/bus</listen><auth>EXTERNAL</auth>"
        << "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    // No service folder: nothing on this bus is started on demand.
    m_daemon = std::make_unique<Child>(
        std::vector<std::string>{"dbus-daemon", "--config-file=" + m_root + "/bus.conf", "--nofork", "--print-address"});
    m_address = m_daemon->first_line();
    ASSERT_FALSE(m_address.empty()) << "dbus-daemon did not start";
    m_request.title = "Add a picture";
    m_request.folder = m_root;
    m_request.filter_name = "Pictures";
    m_request.patterns = {"*.bmp", "*.png"};
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    m_bus = bus ? std::optional<std::string>(bus) : std::nullopt;
  }
  void TearDown() override {
    m_portal.reset();
    m_daemon.reset();
    m_path.reset();
    if (m_bus)
      ::setenv("DBUS_SESSION_BUS_ADDRESS", m_bus->c_str(), 1);
    else
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::filesystem::remove_all(m_root);
  }
  void StartPortal(const std::string& mode) {
    m_portal = std::make_unique<Child>(std::vector<std::string>{FAKE_PORTAL, m_address, mode, m_root + "/asked"});
    ASSERT_EQ(m_portal->first_line(), "ready");
  }
  std::string Asked() const {
    std::ifstream in(m_root + "/asked");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string m_root, m_address;
  std::optional<test_support::PrivatePath> m_path;
  std::optional<std::string> m_bus;
  std::unique_ptr<Child> m_daemon, m_portal;
  plat::ChooserRequest m_request;
};

TEST_F(PortalChooserTest, ThePortalAnswersEachWay) {
  struct Case {
    const char* mode;
    Kind kind;
  };
  // "early" requires listening for the response before the call is made, and "ownpath" requires
  // following the handle in the reply, which ends in "t42" and not in the token sent. "refuse" is
  // Unavailable rather than Failed: no dialog was ever promised.
  for (const Case c : {Case{"chosen", Kind::Chosen}, Case{"early", Kind::Chosen}, Case{"ownpath", Kind::Chosen},
                       Case{"cancelled", Kind::Cancelled}, Case{"failed", Kind::Failed}, Case{"vanish", Kind::Failed},
                       Case{"refuse", Kind::Unavailable}}) {
    StartPortal(c.mode);
    const plat::PortalAnswer answer = plat::run_portal_chooser(m_request, m_address);
    EXPECT_EQ(answer.kind, c.kind) << c.mode << ": " << answer.detail;
    EXPECT_EQ(answer.path, c.kind == Kind::Chosen ? m_root + "/My Picture.png" : "") << c.mode;
    m_portal.reset();
  }
}

TEST_F(PortalChooserTest, TheRequestCarriesTitleFolderAndGlobs) {
  StartPortal("cancelled");
  ASSERT_EQ(plat::run_portal_chooser(m_request, m_address).kind, Kind::Cancelled);
  // The folder travels as bytes with a closing NUL, hence size() + 1: a root of 26 characters is
  // recorded as 27. The "0:" before each pattern is the portal's kind for a glob.
  EXPECT_EQ(Asked(), "Add a picture\n" + m_root + "|" + std::to_string(m_root.size() + 1) +
                         "\nPictures\n0:*.bmp 0:*.png \nmodal\n");
}

TEST_F(PortalChooserTest, ThePortalComesFirstAndItsCancelIsFinal) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
  StartPortal("chosen");
  auto chosen = plat::run_file_chooser(m_request);
  ASSERT_FALSE(chosen.is_error()) << chosen.error().detail;
  EXPECT_EQ(chosen.value(), std::optional<std::string>(m_root + "/My Picture.png"));
  m_portal.reset();
  StartPortal("cancelled");
  auto cancelled = plat::run_file_chooser(m_request);
  ASSERT_FALSE(cancelled.is_error()) << cancelled.error().detail;
  // A cancel is a success without a value. Had the fallback run, the path from "zenity" would be
  // here, as that program is still in PATH.
  EXPECT_EQ(cancelled.value(), std::nullopt);
  m_portal.reset();
  StartPortal("failed");
  // A portal that took the request and then failed gives an error, again without the fallback.
  EXPECT_TRUE(plat::run_file_chooser(m_request).is_error());
}

TEST_F(PortalChooserTest, WithoutAPortalTheChooserProgramIsUsed) {
  struct Case {
    const char* name;
    std::string bus;
    const char* portal;  // nullptr: none on the bus
  };
  // The first three rows have no portal to ask; the last two have one that refuses or never
  // replies. The silent one takes as long as the chooser is willing to wait for a reply.
  for (const Case& c : {Case{"no bus", "", nullptr}, Case{"unreachable bus", "unix:path=" + m_root + "/none", nullptr},
                        Case{"no portal", m_address, nullptr}, Case{"portal says no", m_address, "refuse"},
                        Case{"portal is silent", m_address, "silent"}}) {
    if (c.portal) StartPortal(c.portal);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", c.bus.c_str(), 1);
    auto chosen = plat::run_file_chooser(m_request);
    ASSERT_FALSE(chosen.is_error()) << c.name << ": " << chosen.error().detail;
    EXPECT_EQ(chosen.value(), std::optional<std::string>("/picked/by/zenity.png")) << c.name;
    m_portal.reset();
  }
}

}  // namespace
