#include "shell/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace plat {
namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  void reset() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

 private:
  int m_fd;
};

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Result<ChildResult> run_and_wait(const std::vector<std::string>& argv, int timeout_ms) {
  if (argv.empty()) return Error{ErrorCode::InvalidArgument, "empty command"};
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int out_pipe[2], status_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return Error::from_errno(errno, "pipe");
  Fd out_read(out_pipe[0]), out_write(out_pipe[1]);
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return Error::from_errno(errno, "pipe");
  Fd status_read(status_pipe[0]), status_write(status_pipe[1]);

  pid_t child = ::fork();
  if (child < 0) return Error::from_errno(errno, "fork");
  if (child == 0) {
    int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::execvp(args[0], args.data());
    int err = errno;
    [[maybe_unused]] auto n = ::write(status_pipe[1], &err, sizeof err);
    ::_exit(127);
  }
  out_write.reset();
  status_write.reset();
  int exec_error = 0;
  ssize_t got = ::read(status_read.get(), &exec_error, sizeof exec_error);
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    wait_for(child);
    return Error::from_errno(exec_error, argv[0]);
  }

  // Read until the tool has ended and its output is drained; a child of its own that keeps the output
  // open does not hold the answer back.
  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool exited = false, output_open = true;
  int status = 0;
  for (;;) {
    if (!exited) {
      pid_t done = ::waitpid(child, &status, WNOHANG);
      if (done < 0 && errno != EINTR) return Error::from_errno(errno, "waitpid");
      exited = done == child;
    }
    if (output_open) {
      pollfd p{out_read.get(), POLLIN, 0};
      int ready = ::poll(&p, 1, exited ? 0 : 10);
      if (ready > 0) {
        char buffer[4096];
        ssize_t n = ::read(out_read.get(), buffer, sizeof buffer);
        if (n > 0) {
          result.output.append(buffer, static_cast<std::size_t>(n));
          continue;
        }
        if (n == 0 || errno != EINTR) output_open = false;
      } else if (exited) {
        output_open = false;
      }
    } else if (!exited) {
      ::usleep(1000);
    }
    if (exited && !output_open) {
      result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return result;
    }
    if (!exited && std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      wait_for(child);
      return Error{ErrorCode::DeviceUnavailable, argv[0] + " did not answer in time"};
    }
  }
}

}  // namespace plat
