// The terminal as the driver keeps it: the alternate screen for the whole
// session (the shell's scroll-back survives), the terminal modes put back
// after every child whatever it did, and the driver's own messages and
// one-key questions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class DriverTerminal {
 public:
  DriverTerminal();
  ~DriverTerminal();
  DriverTerminal(const DriverTerminal&) = delete;
  DriverTerminal& operator=(const DriverTerminal&) = delete;

  // After a child: the saved modes, default colours, a visible cursor,
  // the keys and mouse as the editor expects them, and the alternate
  // screen again (a pager may have left it). `clear` wipes
  // what the child left; the editor's last screen is kept, since a refused
  // document's message stays on it for the driver.
  void after_child(bool clear);

  // A line of the driver on row `row` (1-25), cleared to its end.
  void line(int row, std::string_view text);
  // Writes where the cursor is (below what a child wrote last).
  void at_cursor(std::string_view text);
  // Clears rows 2-25 and writes the lines from row 3 on.
  void show(const std::vector<std::string>& lines);
  // Waits for one key; its first byte, or -1 when no key can come.
  int key();
  // The same key whole: its bytes (an escape sequence of a function key
  // with it); empty when no key can come.
  std::string key_bytes();
  // Sends the query and reads the terminal's answer up to `final`, waiting
  // at most timeout_ms for each byte; empty when none comes.
  std::string ask(std::string_view query, char final, int timeout_ms);
  // Bytes for the terminal as they are (a picture).
  void write(std::string_view bytes);
  // show() and "stlac klavesu", then a key.
  void tell(const std::vector<std::string>& lines);

  // The window's title (the terminal's own comes back at the end).
  void title(std::string_view text);

  // Leaves the alternate screen and puts the modes back (also done at the end).
  void leave();

 private:
  bool active_ = false;
};

// A name as it can be shown: control characters become "?", so that no
// file name can send the terminal a command.
std::string printable(std::string_view name);
