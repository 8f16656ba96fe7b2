#include "pisar/driver_terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "pisar/process.h"

namespace {

// Entering the alternate screen while on it changes nothing, so that the
// editor's last screen stays; the clear is separate.
constexpr char kEnterAlternate[] = "\x1b[?1049h";
// The window's title is the suite's while it runs: the terminal's own is
// pushed on its title stack and popped at the end.
constexpr char kPushTitle[] = "\x1b[22;0t";
constexpr char kPopTitle[] = "\x1b[23;0t";
constexpr char kClear[] = "\x1b[H\x1b[2J";
constexpr char kLeaveAlternate[] = "\x1b[?1049l";
// What a child may leave switched on: colours, a hidden cursor, cursor
// keys in application mode, the keypad in application mode, mouse
// reports, bracketed paste, a scroll region of part of the screen (whose
// reset moves the cursor, so the cursor is saved around it: what comes
// next may go below what the child wrote).
constexpr char kReset[] =
    "\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?2004l\x1b"
    "7\x1b[r\x1b"
    "8";
constexpr int kEscapeWaitMs = 25;

termios saved_modes;
bool modes_saved = false;
bool screen_active = false;

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
}

void restore_terminal() {
  if (screen_active) {
    screen_active = false;
    write_all(kReset);
    write_all(kLeaveAlternate);
    write_all(kPopTitle);
  }
  if (modes_saved) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
}

bool input_ready(int ms) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

}  // namespace

DriverTerminal::DriverTerminal() {
  if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_modes) == 0) modes_saved = true;
  // Keys that signal belong to the child in the foreground (Ctrl+C stops a
  // typesetting run that loops); the driver itself goes on.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGQUIT, SIG_IGN);
  end_on_termination_signals();
  screen_active = true;
  active_ = true;
  write_all(kPushTitle);
  write_all(kEnterAlternate);
  write_all(kClear);
}

void DriverTerminal::title(std::string_view text) { write_all("\x1b]2;" + printable(text) + "\a"); }

DriverTerminal::~DriverTerminal() { leave(); }

void DriverTerminal::leave() {
  if (!active_) return;
  active_ = false;
  restore_terminal();
}

void DriverTerminal::after_child(bool clear) {
  if (modes_saved) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
  write_all(kReset);
  write_all(kEnterAlternate);
  if (clear) write_all(kClear);
}

void DriverTerminal::line(int row, std::string_view text) {
  write_all("\x1b[0m\x1b[" + std::to_string(row) + ";1H\x1b[K");
  write_all(text);
}

void DriverTerminal::at_cursor(std::string_view text) {
  write_all("\x1b[0m");
  write_all(text);
}

void DriverTerminal::show(const std::vector<std::string>& lines) {
  write_all("\x1b[0m\x1b[2;1H\x1b[J");
  int row = 3;
  for (const std::string& text : lines) line(row++, text);
}

namespace {

// Raw input for a read: no echo, no line editing; false when the input is
// no terminal.
bool raw_input() {
  if (!modes_saved) return false;
  termios raw = saved_modes;
  raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  return true;
}

void cooked_input() {
  if (modes_saved) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
}

}  // namespace

std::string DriverTerminal::key_bytes() {
  raw_input();
  unsigned char c = 0;
  ssize_t n;
  do {
    n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) end_if_asked();
  } while (n < 0 && errno == EINTR);
  std::string bytes = n == 1 ? std::string(1, char(c)) : "";
  // The rest of an escape sequence (a function key) belongs to this key.
  while (n == 1 && c == 27 && input_ready(kEscapeWaitMs)) {
    char rest[64];
    const ssize_t got = ::read(STDIN_FILENO, rest, sizeof rest);
    if (got <= 0) break;
    bytes.append(rest, size_t(got));
  }
  cooked_input();
  return bytes;
}

int DriverTerminal::key() {
  const std::string bytes = key_bytes();
  return bytes.empty() ? -1 : uint8_t(bytes[0]);
}

std::string DriverTerminal::ask(std::string_view query, char final, int timeout_ms) {
  if (!raw_input()) return "";
  write_all(query);
  std::string answer;
  while (input_ready(timeout_ms)) {
    char c;
    if (::read(STDIN_FILENO, &c, 1) != 1) break;
    answer += c;
    if (c == final || answer.size() > 256) break;
  }
  cooked_input();
  return answer;
}

void DriverTerminal::write(std::string_view bytes) { write_all(bytes); }

void DriverTerminal::tell(const std::vector<std::string>& lines) {
  std::vector<std::string> with_prompt = lines;
  with_prompt.push_back("stlac klavesu");
  show(with_prompt);
  key();
}

std::string printable(std::string_view name) {
  std::string out;
  for (unsigned char c : name) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
  return out;
}
