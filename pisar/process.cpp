#include "pisar/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

bool is_executable_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Points `fd` at `path`; the child is the only one to see it.
bool redirect(int fd, const std::string& path, int flags) {
  if (path.empty()) return true;
  const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (opened < 0) return false;
  const bool ok = ::dup2(opened, fd) >= 0;
  ::close(opened);
  return ok;
}

// In the child between fork and exec: the signals the driver ignores get
// their defaults back, the files and the environment are set. Never returns.
[[noreturn]] void exec_child(const Child& child, int report_fd) {
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Standard error follows standard output unless it has a file of its own.
  const bool errors_follow_output = child.errors.empty() && !child.output.empty();
  const bool files_set = redirect(STDIN_FILENO, child.input, O_RDONLY) &&
                         redirect(STDOUT_FILENO, child.output, O_WRONLY | O_CREAT | O_TRUNC) &&
                         redirect(STDERR_FILENO, child.errors, O_WRONLY | O_CREAT | O_TRUNC) &&
                         (!errors_follow_output || ::dup2(STDOUT_FILENO, STDERR_FILENO) >= 0) &&
                         (child.dir.empty() || ::chdir(child.dir.c_str()) == 0);
  if (files_set) {
    for (const auto& [name, value] : child.env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& arg : child.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
  }
  const int err = errno;
  [[maybe_unused]] ssize_t ignored = ::write(report_fd, &err, sizeof err);
  ::_exit(127);
}

// Forks and execs; the parent learns through a pipe closed on exec whether
// the program started. The child's pid, or -1.
pid_t spawn(const Child& child, bool own_session) {
  if (child.argv.empty()) return -1;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    if (own_session) ::setsid();
    exec_child(child, report[1]);
  }
  ::close(report[1]);
  int err = 0;
  ssize_t n;
  do n = ::read(report[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (pid > 0 && n > 0) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return -1;
  }
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace

std::string find_program(std::string_view name, std::string_view path) {
  if (name.empty()) return "";
  if (name.find('/') != std::string_view::npos) {
    std::string direct(name);
    return is_executable_file(direct) ? direct : "";
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string dir(path.substr(start, end - start));
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + std::string(name);
    if (is_executable_file(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

std::string find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  return find_program(name, path ? path : "/usr/bin:/bin");
}

volatile sig_atomic_t running_child = 0;

int run_child(const Child& child) {
  const pid_t pid = spawn(child, false);
  if (pid < 0) return -1;
  running_child = pid;
  const int rc = wait_for(pid);
  running_child = 0;
  return rc;
}

// The child starts a grandchild and ends at once, so that the viewer is
// nobody's zombie and the loop does not wait for it.
bool start_detached(const Child& child) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) ::_exit(spawn(child, true) > 0 ? 0 : 1);
  return wait_for(pid) == 0;
}
