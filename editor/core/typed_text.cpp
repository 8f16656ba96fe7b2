#include "editor/core/typed_text.h"

#include "common/screen.h"

TypedText::TypedText(Screen& screen) : screen_(screen), row_(screen.where_y()) {}

void TypedText::add(char c) {
  text_ += c;
  screen_.write(c);
}

void TypedText::take_back() {
  if (text_.empty()) return;
  text_.pop_back();
  screen_.goto_xy(screen_.where_x() - 1, row_);
  screen_.write(' ');
  screen_.goto_xy(screen_.where_x() - 1, row_);
}
