/*
 * Fills the window with the latest break counts.
 */
#include "break_counts.h"

#include <algorithm>
#include <string>

void write_break_counts(Screen& screen, long breaks) {
  const long rows = screen.win_bottom() - screen.win_top() + 1;
  // 30 breaks in 25 rows start at 6; zero breaks write nothing.
  for (long n = std::max(1L, breaks - rows + 1); n <= breaks; ++n) screen.write_line(std::to_string(n));
}
