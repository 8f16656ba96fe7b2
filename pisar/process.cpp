#include "pisar/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {

// The process group of the child that run_child waits for, 0 when none.
volatile sig_atomic_t running_group = 0;
volatile sig_atomic_t asked_to_end = 0;  // the signal, 0 while none came
// How long a child may take to end after the driver passed its end on
// (the editor saves its text meanwhile) before its group is killed.
constexpr unsigned kEndGraceSeconds = 10;

void on_end_signal(int sig) {
  if (!asked_to_end) asked_to_end = sig;
  if (running_group > 0) {
    ::kill(-pid_t(running_group), sig);
    ::alarm(kEndGraceSeconds);
  }
}

void on_end_grace_over(int) {
  if (running_group > 0) ::kill(-pid_t(running_group), SIGKILL);
}

// Whether the driver has the terminal to give: standard input is a
// terminal whose foreground is the driver's own process group.
bool owns_terminal() { return ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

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
    if (child.keep_fd >= 0) ::fcntl(child.keep_fd, F_SETFD, 0);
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

// How a child is placed: in a session of its own, detached from the
// terminal; or in a process group of its own, given the terminal when the
// driver has it.
enum class Placement { OwnSession, OwnGroup, OwnGroupWithTerminal };

// Forks and execs; the parent learns through a pipe closed on exec whether
// the program started. The child's pid, or -1.
pid_t spawn(const Child& child, Placement placement) {
  if (child.argv.empty()) return -1;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    if (placement == Placement::OwnSession) {
      ::setsid();
    } else {
      ::setpgid(0, 0);
      // SIGTTOU is still ignored here, as in the driver.
      if (placement == Placement::OwnGroupWithTerminal) ::tcsetpgrp(STDIN_FILENO, ::getpid());
    }
    exec_child(child, report[1]);
  }
  // Both sides place the child, so that it is in its group whichever runs
  // first.
  if (pid > 0 && placement != Placement::OwnSession) {
    ::setpgid(pid, pid);
    if (placement == Placement::OwnGroupWithTerminal) ::tcsetpgrp(STDIN_FILENO, pid);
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

// Waits until the child ends, letting it go on when it stops. The child
// is left unreaped, so that its group id cannot be taken by another
// process meanwhile.
// A child with a time limit is looked at every few milliseconds; past the
// limit its whole group is ended.
void wait_for_end(pid_t pid, int time_limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(time_limit_ms);
  bool ended_by_limit = false;
  for (;;) {
    siginfo_t info{};
    const bool polling = time_limit_ms > 0 && !ended_by_limit;
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WSTOPPED | WNOWAIT | (polling ? WNOHANG : 0)) != 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (polling && info.si_pid == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(-pid, SIGKILL);
        ended_by_limit = true;
      } else {
        ::usleep(5000);
      }
      continue;
    }
    if (info.si_code != CLD_STOPPED) return;
    ::kill(-pid, SIGCONT);
    // Takes the stop that was seen, never the end.
    while (::waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOHANG) != 0 && errno == EINTR) {
    }
  }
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

void end_on_termination_signals() {
  struct sigaction end {};
  end.sa_handler = on_end_signal;
  sigemptyset(&end.sa_mask);
  end.sa_flags = 0;  // no restart: a wait for a key ends at once
  for (int sig : {SIGTERM, SIGHUP}) ::sigaction(sig, &end, nullptr);
  struct sigaction grace {};
  grace.sa_handler = on_end_grace_over;
  sigemptyset(&grace.sa_mask);
  grace.sa_flags = SA_RESTART;
  ::sigaction(SIGALRM, &grace, nullptr);
}

void end_if_asked() {
  if (asked_to_end) throw DriverEnd{int(asked_to_end)};
}

int end_signal() { return int(asked_to_end); }

int run_child(const Child& child) {
  end_if_asked();
  // The driver takes the terminal back from a group in the background.
  ::signal(SIGTTOU, SIG_IGN);
  const bool give_terminal = owns_terminal();
  const pid_t pid = spawn(child, give_terminal ? Placement::OwnGroupWithTerminal : Placement::OwnGroup);
  const auto take_terminal_back = [give_terminal] {
    if (give_terminal) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  };
  if (pid < 0) {
    take_terminal_back();
    return -1;
  }
  running_group = pid;
  // A request that came while the child was being started.
  if (asked_to_end) ::kill(-pid, int(asked_to_end));
  wait_for_end(pid, child.time_limit_ms);
  // On the way out nothing the child started may stay behind.
  if (asked_to_end) ::kill(-pid, SIGKILL);
  running_group = 0;
  ::alarm(0);
  const int rc = wait_for(pid);
  take_terminal_back();
  end_if_asked();
  return rc;
}

// The child starts a grandchild and ends at once, so that the viewer is
// nobody's zombie and the loop does not wait for it.
bool start_detached(const Child& child) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) ::_exit(spawn(child, Placement::OwnSession) > 0 ? 0 : 1);
  return wait_for(pid) == 0;
}
