// Lines written one below the other into a scrolling window, drawn lazily.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"

// Collects lines for the active window of a screen and draws them on
// flush(). Of a long run of lines only the last window-height ones are
// drawn: each line before them would scroll out of the window anyway, so
// the window ends up exactly as if every line had been written. That holds
// when the lines fit in a row, the cursor is at column 1 with nothing
// below it but blanks in the current attribute (a freshly cleared window
// written line by line), and nothing else writes to the window before
// flush().
class ScrollingLog {
 public:
  explicit ScrollingLog(Screen& screen);

  void line(std::string_view text);
  void flush();

 private:
  Screen& screen_;
  std::vector<std::string> ring_;  // one slot per window row
  size_t first_ = 0, count_ = 0;
};
