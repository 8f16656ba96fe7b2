/*
 * Keeps the typed string and its echo on the screen in step, one character and one cell at a time.
 */
#include "editor/core/typed_text.h"

#include "common/terminal/screen.h"

void TypedText::add(char c) {
  text_ += c;
  screen_.write(c);
}

void TypedText::take_back() {
  if (text_.empty()) return;
  text_.pop_back();
  const int row = screen_.where_y();
  screen_.goto_xy(screen_.where_x() - 1, row);
  screen_.write(' ');
  screen_.goto_xy(screen_.where_x() - 1, row);
}
