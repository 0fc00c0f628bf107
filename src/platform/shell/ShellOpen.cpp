/*
 * Turns a name into an argument vector, and starts such a vector as a process of its own. An
 * address goes to xdg-open unchanged; another target is first mapped to a POSIX path, then run
 * itself if it is an executable regular file and handed to xdg-open if not. Starting takes a
 * finished argv and knows nothing of how it was chosen.
 */
#include "shell/ShellOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "kernel/PathMapper.h"

namespace plat {
namespace {

bool is_address(std::string_view target) {
  auto colon = target.find("://");
  if (colon == std::string_view::npos || colon < 2) return false;
  for (char c : target.substr(0, colon))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
  return true;
}

bool is_program(const std::string& posix_path) {
  struct stat st {};
  return ::stat(posix_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(posix_path.c_str(), X_OK) == 0;
}

}  // namespace

Result<std::vector<std::string>> shell_open_command(std::string_view target, std::string_view parameters) {
  if (target.empty()) return Error{ErrorCode::InvalidArgument, "nothing to open"};
  if (is_address(target)) return std::vector<std::string>{"xdg-open", std::string(target)};
  std::string path = TRY(to_posix_path(target));
  if (is_program(path)) {
    std::vector<std::string> argv{path};
    // The parameters stay one argument: "-a -b" arrives as a single argv entry, not two.
    if (!parameters.empty()) argv.emplace_back(parameters);
    return argv;
  }
  return std::vector<std::string>{"xdg-open", path};
}

Result<void> spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return Error{ErrorCode::InvalidArgument, "empty command"};
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // Double fork: the grandchild is adopted by init, so no zombie is left behind and the program
  // never waits for it. The pipe tells the parent whether the exec itself worked.
  int status_pipe[2];
  // A successful exec closes the write end, so the parent reads 0 bytes; a failed one sends its
  // errno first.
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return Error::from_errno(errno, "pipe");
  pid_t child = ::fork();
  if (child < 0) {
    int err = errno;
    ::close(status_pipe[0]);
    ::close(status_pipe[1]);
    return Error::from_errno(err, "fork");
  }
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      ::execvp(args[0], args.data());
      int err = errno;
      [[maybe_unused]] auto n = ::write(status_pipe[1], &err, sizeof err);
      ::_exit(127);
    }
    ::_exit(0);
  }
  ::close(status_pipe[1]);
  int exec_error = 0;
  // Blocks until the other write ends are gone, which is why the parent closes its own first.
  ssize_t got = ::read(status_pipe[0], &exec_error, sizeof exec_error);
  ::close(status_pipe[0]);
  int ignored = 0;
  ::waitpid(child, &ignored, 0);
  if (got == static_cast<ssize_t>(sizeof exec_error)) return Error::from_errno(exec_error, argv[0]);
  return {};
}

}  // namespace plat
