// Text typed on one row of the screen at the cursor: each character shows
// as it is added, and taking one back blanks its cell and steps the cursor
// back onto it. The prompts of Alt+G, search and the listing editor read
// their text so; a dialog's field, which scrolls its text, is read_field's
// (editor/navigation/input_field).
#pragma once
#include <string>

class Screen;

class TypedText {
 public:
  // The text starts at the screen cursor, which stays on its row.
  explicit TypedText(Screen& screen) : screen_(screen) {}

  void add(char c);
  // Takes the last character back; nothing when there is none.
  void take_back();

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }

 private:
  Screen& screen_;
  std::string text_;
};
