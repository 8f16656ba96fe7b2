#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "common/base/dos_error.h"
#include "presenter.h"
#include "terminal_keys.h"

namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
// For whatever runs after the program: the whole screen as the scroll
// region (a presentation cut short by a signal may have left a smaller one
// set; setting it moves the cursor, so the cursor is saved around it), and
// the default colours.
constexpr char kResetAttributes[] =
    "\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0m";
// The request for more room: 80 x 24 for a program that follows the
// window, the PC's 80 x 25 for another.
constexpr char kEnlargeRequest[] = "\x1b[0m\x1b[1;1H\x1b[2KZvacsite okno na 80 x 25";
constexpr char kEnlargeRequestFollowing[] = "\x1b[0m\x1b[1;1H\x1b[2KZvacsite okno na 80 x 24";
// Clears the row that held the request before the screen is drawn again.
constexpr char kClearRequest[] = "\x1b[0m\x1b[1;1H\x1b[2K";
// A changed window is drawn anew from nothing.
constexpr char kClearTerminal[] = "\x1b[0m\x1b[H\x1b[2J";
// An editor's keys: pasted text marked as such (bracketed paste), and keys
// with modifiers that plain terminal bytes cannot tell apart (Ctrl+Enter)
// reported with them, by xterm's modifyOtherKeys and by the "CSI u" of
// kitty, foot and WezTerm. Terminals that know neither ignore the asking.
// The window's title is the editor's while it runs: the terminal's own is
// pushed on its title stack and popped at the end.
constexpr char kEditingKeysOn[] = "\x1b[?2004h\x1b[>4;1m\x1b[>1u\x1b[22;0t";
constexpr char kEditingKeysOff[] = "\x1b[23;0t\x1b[<u\x1b[>4;0m\x1b[?2004l";

// What a signal handler needs to put the terminal back; set up before the
// handlers are installed and only read by them.
termios saved_modes;
volatile sig_atomic_t session_active = 0;
volatile sig_atomic_t raw_mode_on = 0;
volatile sig_atomic_t output_is_terminal = 0;
volatile sig_atomic_t editing_keys_on = 0;
volatile sig_atomic_t window_changed = 0;
volatile sig_atomic_t end_requested = 0;  // the signal of a deferred termination request
// Set once the key source has told the program that no key will come: the
// program is then saving its work, and further requests wait for it.
volatile sig_atomic_t rescue_begun = 0;
timespec first_request_time{};
int wake_pipe[2] = {-1, -1};

// The first four are termination requests, which a program may take at
// its next key; the others are crashes.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = int(sizeof kFatalSignals / sizeof kFatalSignals[0]);
constexpr int kEndRequestCount = 4;
// The handlers run on a stack of their own: a program that crashed by
// running out of stack has none left for them.
alignas(16) char signal_stack[65536];

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, -1);
        continue;
      }
      return;  // the terminal is gone; nothing more can be shown
    }
    bytes.remove_prefix(size_t(n));
  }
}

// Async-signal-safe: only write() and tcsetattr().
void restore_terminal() {
  if (!session_active) return;
  session_active = 0;
  if (output_is_terminal) {
    if (editing_keys_on) {
      [[maybe_unused]] ssize_t ignored = write(kOutputFd, kEditingKeysOff, sizeof kEditingKeysOff - 1);
    }
    [[maybe_unused]] ssize_t ignored = write(kOutputFd, kResetAttributes, sizeof kResetAttributes - 1);
  }
  if (raw_mode_on) tcsetattr(kInputFd, TCSADRAIN, &saved_modes);
}

// The handler is reset to the default action on entry (SA_RESETHAND), so
// raising the signal again ends the program as the signal would have.
void on_fatal_signal(int sig) {
  restore_terminal();
  raise(sig);
}

void wake_key_source() {
  const int saved_errno = errno;
  [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], "w", 1);
  errno = saved_errno;
}

void on_window_change(int) {
  window_changed = 1;
  wake_key_source();
}

// Closing a terminal brings several requests at once (from the kernel, the
// shell and a driver passing its own on); they are one request. Only a
// program that has not come to its next key this long after the first is
// taken for stuck, and a further request then ends it at once.
constexpr time_t kStuckSeconds = 2;

bool stuck_since_first_request() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec - first_request_time.tv_sec >= kStuckSeconds;
}

// A termination request kept for the program's next key. Once the program
// has taken it and is saving its work, further requests are ignored, so
// that the save is never cut short.
void on_end_request(int sig) {
  if (rescue_begun) return;
  if (end_requested) {
    if (!stuck_since_first_request()) return;
    restore_terminal();
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  clock_gettime(CLOCK_MONOTONIC, &first_request_time);
  end_requested = sig;
  wake_key_source();
}

// The saved modes count as to be restored before raw mode is set, so that
// a signal arriving in between still finds them.
void enter_raw_mode() {
  if (!isatty(kInputFd) || tcgetattr(kInputFd, &saved_modes) != 0) return;
  raw_mode_on = 1;
  termios raw = saved_modes;
  // Every key reaches the program: no signals, no flow control, no CR/LF
  // translation, no echo, one byte at a time.
  raw.c_iflag &= tcflag_t(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
  raw.c_oflag &= tcflag_t(~OPOST);
  raw.c_lflag &= tcflag_t(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag &= tcflag_t(~(CSIZE | PARENB));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(kInputFd, TCSADRAIN, &raw);
}

// The terminal for the length of one run: raw mode, the signal handlers and
// the pipe that wakes a waiting key source on a window change.
class TerminalSession {
 public:
  TerminalSession(EndRequests end_requests, TerminalKeyModes key_modes) : end_requests_(end_requests) {
    if (pipe(wake_pipe) == 0) {
      for (int fd : wake_pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    window_changed = 0;
    end_requested = 0;
    rescue_begun = 0;
    output_is_terminal = isatty(kOutputFd) ? 1 : 0;
    raw_mode_on = 0;
    session_active = 1;
    editing_keys_on = 0;
    install_handlers();
    enter_raw_mode();
    if (output_is_terminal && raw_mode_on && key_modes == TerminalKeyModes::Editing) {
      editing_keys_on = 1;
      write_all(kOutputFd, kEditingKeysOn);
    }
  }
  ~TerminalSession() {
    restore();
    remove_handlers();
    for (int& fd : wake_pipe) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  void restore() { restore_terminal(); }

 private:
  void install_handlers() {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    stack_t stack{};
    stack.ss_sp = signal_stack;
    stack.ss_size = sizeof signal_stack;
    sigaltstack(&stack, &old_stack_);
    struct sigaction request {};
    request.sa_handler = on_end_request;
    sigemptyset(&request.sa_mask);
    request.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) {
      const bool deferred = end_requests_ == EndRequests::AtNextKey && i < kEndRequestCount;
      sigaction(kFatalSignals[i], deferred ? &request : &sa, &old_fatal_[i]);
    }
    struct sigaction winch {};
    winch.sa_handler = on_window_change;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &old_winch_);
  }
  void remove_handlers() {
    for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &old_fatal_[i], nullptr);
    sigaction(SIGWINCH, &old_winch_, nullptr);
    sigaltstack(&old_stack_, nullptr);
  }

  EndRequests end_requests_;
  struct sigaction old_fatal_[kSignalCount] {};
  struct sigaction old_winch_ {};
  stack_t old_stack_{};
};

// The terminal's size; nothing when it is no terminal or does not say.
std::optional<winsize> terminal_size() {
  if (!isatty(kOutputFd)) return std::nullopt;
  winsize ws{};
  if (ioctl(kOutputFd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return ws;
}

// A program that follows the window needs 80 x 24, another the PC's 80 x 25.
bool terminal_too_small(bool follows_window) {
  const std::optional<winsize> ws = terminal_size();
  if (!ws) return false;
  return ws->ws_col < Screen::kCols || ws->ws_row < (follows_window ? Screen::kMinRows : Screen::kRows);
}

// Blocks until the window changes (or a termination request comes).
void wait_for_window_change() {
  pollfd p{wake_pipe[0], POLLIN, 0};
  while (!window_changed && !end_requested) {
    if (poll(&p, 1, -1) < 0 && errno != EINTR) return;
    char buf[64];
    while (read(wake_pipe[0], buf, sizeof buf) > 0) {
    }
  }
}

// Shows the screen on the terminal, handling window changes first. A
// program that follows the window gets a screen of the terminal's rows.
class Display {
 public:
  Display(Screen& screen, bool follows_window) : screen_(screen), follows_window_(follows_window) {
    if (const std::optional<winsize> ws = terminal_size()) {
      last_cols_ = ws->ws_col;
      last_rows_ = ws->ws_row;
    }
  }

  // The screen as many rows as the terminal has; true when that changed.
  bool fit_to_window() {
    const std::optional<winsize> ws = terminal_size();
    if (!follows_window_ || !ws) return false;
    const int rows = std::clamp(int(ws->ws_row), Screen::kMinRows, Screen::kMaxRows);
    if (rows == screen_.rows()) return false;
    screen_.resize(rows);
    return true;
  }

  // Before waiting for a key: a window too small is asked to grow first,
  // and a changed window gets everything again, on a cleared terminal (its
  // columns past 80 stay blank). True when the screen's rows changed: the
  // program draws them anew.
  bool present_before_wait() {
    if (end_requested) throw InputClosed(end_requested);
    bool asked = false, changed = false;
    while (true) {
      if (window_changed) {
        window_changed = 0;
        changed = true;
      }
      if (!terminal_too_small(follows_window_)) break;
      write_all(kOutputFd, follows_window_ ? kEnlargeRequestFollowing : kEnlargeRequest);
      asked = true;
      if (wake_pipe[0] < 0) break;
      wait_for_window_change();
      if (end_requested) throw InputClosed(end_requested);
    }
    if (asked) write_all(kOutputFd, kClearRequest);
    bool resized = false;
    if (changed) {
      resized = fit_to_window();
      // A window of another size is cleared first, so that nothing of the
      // old screen stays past the new one's edges.
      if (const std::optional<winsize> ws = terminal_size();
          ws && (ws->ws_col != last_cols_ || ws->ws_row != last_rows_)) {
        last_cols_ = ws->ws_col;
        last_rows_ = ws->ws_row;
        write_all(kOutputFd, kClearTerminal);
      }
      presenter_.invalidate();
    }
    present();
    return resized;
  }

  void present() { write_all(kOutputFd, presenter_.present(screen_)); }

 private:
  Screen& screen_;
  bool follows_window_;
  unsigned short last_cols_ = 0, last_rows_ = 0;  // the terminal's size when last drawn
  Presenter presenter_;
};

// The terminal's keys, telling the signal handlers when the program has
// learnt that no key will come: from then on it is saving its work.
class EndingKeys : public KeySource {
 public:
  explicit EndingKeys(KeySource& keys) : keys_(keys) {}
  uint8_t read_code() override {
    try {
      return keys_.read_code();
    } catch (const InputClosed&) {
      rescue_begun = 1;
      throw;
    }
  }
  bool key_waiting() override { return keys_.key_waiting(); }
  void set_stand_ins(const StandIns* stand_ins) override { keys_.set_stand_ins(stand_ins); }
  char32_t take_foreign() override { return keys_.take_foreign(); }
  std::optional<SourcePlace> take_place() override { return keys_.take_place(); }

 private:
  KeySource& keys_;
};

}  // namespace

int run_on_terminal(const std::function<void(Screen&, KeySource&)>& program, EndRequests end_requests,
                    TerminalKeyModes key_modes, WindowRows rows) {
  TerminalSession session(end_requests, key_modes);
  Screen screen;
  Display display(screen, rows == WindowRows::TheTerminal);
  display.fit_to_window();
  // A changed number of rows comes to the program as a key of its own.
  TerminalKeys terminal_keys(kInputFd, wake_pipe[0], [&display, &terminal_keys] {
    if (display.present_before_wait()) terminal_keys.push_key({0, scan::kResize});
  });
  // An editor of a session hears the places sent to the session.
  if (const char* fd = std::getenv(kPlacesFdVariable); fd != nullptr && key_modes == TerminalKeyModes::Editing)
    terminal_keys.listen_for_places(std::atoi(fd));
  EndingKeys keys(terminal_keys);
  try {
    program(screen, keys);
    display.present();
    return 0;
  } catch (const RuntimeError& e) {
    display.present();
    session.restore();
    std::fprintf(stderr, "%s\n", runtime_error_report(e).c_str());
    if (!e.farewell.empty()) std::fprintf(stderr, "%s\n", e.farewell.c_str());
    return e.code;
  } catch (const InputClosed& e) {
    // No key can come any more: the program cannot go on, and its end is
    // not a normal one. The input may also have ended because of the
    // request (the terminal went away): the request is what is reported.
    display.present();
    session.restore();
    if (!e.farewell.empty()) std::fprintf(stderr, "%s\n", e.farewell.c_str());
    const int sig = e.signal != 0 ? e.signal : int(end_requested);
    return sig != 0 ? 128 + sig : 1;
  }
}
