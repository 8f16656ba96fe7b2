#include "scrolling_log.h"

ScrollingLog::ScrollingLog(Screen& screen)
    : screen_(screen), ring_(size_t(screen.win_bottom() - screen.win_top() + 1)) {}

void ScrollingLog::line(std::string_view text) {
  if (count_ == ring_.size()) {
    // The oldest pending line is followed by a window-height of lines.
    first_ = (first_ + 1) % ring_.size();
    --count_;
  }
  ring_[(first_ + count_) % ring_.size()].assign(text);
  ++count_;
}

void ScrollingLog::flush() {
  for (size_t i = 0; i < count_; ++i) screen_.write_line(ring_[(first_ + i) % ring_.size()]);
  first_ = count_ = 0;
}
