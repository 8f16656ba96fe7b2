#include "editor/navigation/line_clip.h"

#include <gtest/gtest.h>

#include <string>

#include "typing_editor.h"

namespace {

TEST(LineClip, FirstPieceOfALongClip) {
  const std::string a39(39, 'a');
  struct Case {
    std::string clip;
    size_t first;
  };
  const std::vector<Case> cases = {
      {a39 + " " + std::string(30, 'b'), 39},                   // a blank as the 40th character
      {a39 + "bbbb\\cc" + std::string(30, 'd'), 43},            // a backslash further on
      {std::string(30, 'x') + " " + std::string(40, 'y'), 59},  // a blank before the 40th does not count
      {std::string(70, 'z'), 59},
      {std::string(59, 'z') + " " + std::string(10, 'z'), 59},  // the 60th character is not looked at
  };
  for (const Case& c : cases) EXPECT_EQ(clip_first_piece(c.clip), c.first) << c.clip;
}

TEST(LineClip, ExtendsOneCharacterAtATimeAndStartsAgainOnAnotherLine) {
  TypingEditor t({"hello world", "second"});
  t.place(1, 1, 2);
  extend_line_clip(t.ed);
  extend_line_clip(t.ed);
  extend_line_clip(t.ed);
  EXPECT_EQ(t.ed.clip.clip_text, "ell");
  EXPECT_EQ(t.column(), 5);
  EXPECT_EQ(t.attr(2, 2) >> 4, 3);  // on cyan
  EXPECT_EQ(t.attr(5, 2) >> 4, 0);
  t.place(2, 2, 9);  // beyond the line's end: from its last character
  extend_line_clip(t.ed);
  EXPECT_EQ(t.ed.clip.clip_text, "d");
  EXPECT_EQ(t.ed.clip.clip_line, 2);
}

// A clip begun on a line that has since grown shorter than its start
// begins again at the cursor instead of reading past the line.
TEST(LineClip, StartsAgainWhenTheLineGrewShorterThanItsStart) {
  TypingEditor t({"hello world"});
  t.place(1, 1, 10);
  extend_line_clip(t.ed);
  t.ed.doc.line_table[1] = "hello";
  t.place(1, 1, 3);
  extend_line_clip(t.ed);
  EXPECT_EQ(t.ed.clip.clip_from, 3);
  EXPECT_EQ(t.ed.clip.clip_text, "l");
}

// An empty line has nothing to take, and a clip never puts the cursor
// past the last column.
TEST(LineClip, EmptyLineAndTheLastColumn) {
  TypingEditor t({"", std::string(80, 'x')});
  t.ed.clip.clip_text = "kept";
  t.place(1, 1, 1);
  extend_line_clip(t.ed);
  EXPECT_EQ(t.ed.clip.clip_text, "kept");
  EXPECT_EQ(t.column(), 1);
  t.place(2, 2, 80);
  extend_line_clip(t.ed);
  extend_line_clip(t.ed);
  EXPECT_EQ(t.ed.clip.clip_text, "x");
  EXPECT_EQ(t.column(), 80);
  take_whole_line(t.ed);
  EXPECT_EQ(t.column(), 80);
}

TEST(LineClip, InsertedThroughTheTypingRoutineInTwoPieces) {
  const std::string clip = std::string(45, 'a') + " " + std::string(20, 'b');
  TypingEditor t({"x", ""});
  t.ed.clip.clip_text = clip;
  t.ed.doc.brace_balance = 0;
  t.place(2, 2, 1);
  insert_line_clip(t.ed);
  EXPECT_EQ(t.line(2), clip);
  EXPECT_EQ(t.ed.doc.keys_since_save, 4);  // two insertions of many characters

  TypingEditor braces({""});
  braces.ed.clip.clip_text = "{a}{";
  insert_line_clip(braces.ed);
  EXPECT_EQ(braces.line(1), "{a}{");
  EXPECT_EQ(braces.ed.doc.brace_balance, 1);
}

}  // namespace
