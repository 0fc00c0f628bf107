/*
 * Asks the user for one file to open and, separately, looks up the pictures folder.
 * run_file_chooser tries the portal first and moves on to the programs only when the portal is
 * Unavailable; a cancel or failure there is final, so no second dialog follows. For the programs,
 * chooser_order gives the preference, on_path skips missing ones, chooser_command builds the
 * arguments and run_and_read collects the exit status and stdout.
 */
#include "shell/FileChooser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "shell/PortalChooser.h"

namespace plat {
namespace {

const char* program_name(ChooserProgram program) { return program == ChooserProgram::KDialog ? "kdialog" : "zenity"; }

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  // With PATH unset a short default is searched; an empty entry, as in /bin::/usr/bin, means the
  // current folder, by the usual PATH rule.
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    if (::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

std::string join_patterns(const std::vector<std::string>& patterns) {
  std::string out;
  for (const std::string& p : patterns) out += (out.empty() ? "" : " ") + p;
  return out;
}

// status is the raw waitpid value and must be read with WIFEXITED and WEXITSTATUS, not taken as an
// exit code.
struct Finished {
  int status = -1;
  std::string output;
};

// Runs argv with its standard output read through a pipe, until it ends.
Result<Finished> run_and_read(const std::vector<std::string>& argv) {
  int out[2];
  // Close-on-exec drops both original ends in the started program; the copy that dup2 puts on
  // stdout lacks the flag and stays open.
  if (::pipe2(out, O_CLOEXEC) != 0) return Error::from_errno(errno, "pipe");
  const pid_t child = ::fork();
  if (child < 0) {
    const int err = errno;
    ::close(out[0]);
    ::close(out[1]);
    return Error::from_errno(err, "fork");
  }
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Finished done;
  char buffer[4096];
  for (;;) {
    // Reading goes on to the end even when the text is no longer kept, because a full pipe would
    // block the child. The kept text can reach 65535 + 4096 bytes.
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      // A path is short; anything beyond a few pages is not an answer worth keeping.
      if (done.output.size() < 65536) done.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  while (::waitpid(child, &done.status, 0) < 0 && errno == EINTR) {
  }
  return done;
}

std::string unquote(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::vector<ChooserProgram> chooser_order(const char* current_desktop) {
  const std::string_view desktop = current_desktop ? current_desktop : "";
  // A case-sensitive substring test, so a list with KDE anywhere in it counts; null is handled as
  // empty and puts Zenity first.
  if (desktop.find("KDE") != std::string_view::npos) return {ChooserProgram::KDialog, ChooserProgram::Zenity};
  return {ChooserProgram::Zenity, ChooserProgram::KDialog};
}

std::vector<std::string> chooser_command(ChooserProgram program, const ChooserRequest& request) {
  std::string folder = request.folder;
  // The trailing slash tells the chooser that this is a folder to open, not a file name to
  // preselect.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (program == ChooserProgram::KDialog) {
    std::vector<std::string> argv{"kdialog", "--title", request.title, "--getopenfilename", folder.empty() ? "." : folder};
    // The two programs want opposite orders: *.png *.jpg|Pictures here, Pictures | *.png *.jpg for
    // zenity below.
    if (!request.patterns.empty()) argv.push_back(join_patterns(request.patterns) + "|" + request.filter_name);
    return argv;
  }
  std::vector<std::string> argv{"zenity", "--file-selection", "--title=" + request.title};
  if (!folder.empty()) argv.push_back("--filename=" + folder);
  if (!request.patterns.empty()) argv.push_back("--file-filter=" + request.filter_name + " | " + join_patterns(request.patterns));
  return argv;
}

Result<std::optional<std::string>> run_file_chooser(const ChooserRequest& request) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  PortalAnswer portal = run_portal_chooser(request, bus ? bus : "");
  switch (portal.kind) {
    case PortalAnswer::Kind::Chosen:
      return std::optional<std::string>(std::move(portal.path));
    case PortalAnswer::Kind::Cancelled:
      return std::optional<std::string>{};
    case PortalAnswer::Kind::Failed:
      return Error{ErrorCode::IoError, "the desktop portal's chooser failed: " + portal.detail};
    case PortalAnswer::Kind::Unavailable:
      break;
  }
  for (ChooserProgram program : chooser_order(std::getenv("XDG_CURRENT_DESKTOP"))) {
    if (!on_path(program_name(program))) continue;
    // The first program found decides: its failure is returned, not retried with the other. If
    // exec fails, the child's 127 becomes the IoError below.
    Finished done = TRY(run_and_read(chooser_command(program, request)));
    if (!WIFEXITED(done.status)) return Error{ErrorCode::IoError, std::string(program_name(program)) + " did not end normally"};
    // Both choosers answer 1 when the player cancels.
    if (WEXITSTATUS(done.status) == 1) return std::optional<std::string>{};
    if (WEXITSTATUS(done.status) != 0)
      return Error{ErrorCode::IoError, std::string(program_name(program)) + " failed with " + std::to_string(WEXITSTATUS(done.status))};
    std::string chosen = done.output.substr(0, done.output.find('\n'));
    // An answer that is not an absolute path is treated as a cancel.
    if (chosen.empty() || chosen.front() != '/') return std::optional<std::string>{};
    return std::optional<std::string>(std::move(chosen));
  }
  return Error{ErrorCode::NotFound, "no file chooser (zenity or kdialog) is installed"};
}

std::string pictures_folder() {
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env && home_env[0] == '/' ? home_env : "/";
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && env[0] == '/') return env;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs = (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("XDG_PICTURES_DIR=", 0) != 0) continue;
    std::string value = unquote(line.substr(std::strlen("XDG_PICTURES_DIR=")));
    // $HOME has 5 characters: $HOME/Pictures with home /home/me becomes /home/me/Pictures.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative or missing folder is passed over, and home is the answer if no later line fits.
    if (!value.empty() && value.front() == '/' && ::access(value.c_str(), F_OK) == 0) return value;
  }
  return home;
}

}  // namespace plat
