// The completion popup through the editor's main loop: shown as a word is
// typed, and F1-F9 taking a hint before the key map does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/tex/completion.h"
#include "editor/top/main_loop.h"
#include "editor_files.h"
#include "tex_typing_editor.h"

namespace {

// An editor of 12 lines "riadok N" with the shipped formula file; the
// cursor after line 10 on row 10.
struct Popup : TexTypingEditor {
  explicit Popup(std::string_view script = "") : TexTypingEditor(lines12(), script) {
    place(10, 10, 10);
    redraw_text(ed);
  }
  static std::vector<std::string> lines12() {
    std::vector<std::string> l;
    for (int i = 1; i <= 12; ++i) l.push_back("riadok " + std::to_string(i));
    return l;
  }
  void run() {
    while (!keys.finished()) main_loop_pass(ed);
  }
};

TEST(CompletionPopup, ShownAboveTheWordInTheHighlightColours) {
  Popup p;
  p.type(" \\al");
  ASSERT_EQ(p.ed.popup.hint_count, 4);
  EXPECT_EQ(p.text_row(6), "riadok 6    F1 alpha");
  EXPECT_EQ(p.text_row(9), "riadok 9    F4 algebraický");
  EXPECT_EQ(p.attr(12, 7), 0x3E);  // yellow on cyan
  EXPECT_EQ(p.column(), 14);
  EXPECT_EQ(p.screen.where_y(), 10);
}

TEST(CompletionPopup, ReplaceModeOffersNothing) {
  Popup p;
  p.ed.modes.replace_mode = true;
  p.type(" \\al");
  EXPECT_EQ(p.ed.popup.hint_count, 0);
  EXPECT_EQ(p.text_row(9), "riadok 9");
}

TEST(CompletionPopup, FunctionKeyInsertsTheRestAndABlank) {
  Popup p(" \\al<F3>");
  p.run();
  EXPECT_EQ(p.line(10), "riadok 10 \\algebra ");
  EXPECT_EQ(p.column(), 20);
  EXPECT_EQ(p.ed.popup.hint_count, 0);
  EXPECT_EQ(p.text_row(8), "riadok 8");
  EXPECT_EQ(p.attr(12, 9), 0x03);  // the text colours again
}

// Every key that takes no hint closes the popup before it acts, so that the
// rows under it show the document and F1 to F9 have their own meaning.
TEST(CompletionPopup, ClosedBeforeEveryKeyThatTakesNoHint) {
  for (const char* key : {"<Home>", "<End>", "<A-e>", "<Enter>", "<Del>", "<C-Left>", "<Ins>", "<A-F4>", "<Left>",
                          "<Up>", "<C-F10>", "<A-F6>"}) {
    SCOPED_TRACE(key);
    Popup p(std::string(" \\al") + key);
    p.run();
    EXPECT_EQ(p.ed.popup.hint_count, 0);
    for (int r = 6; r <= 9; ++r)
      EXPECT_EQ(p.text_row(r), p.line(p.ed.view.cur_line - p.ed.view.scr_row + r)) << "row " << r;
  }
}

class CompletionKeys : public editor_files::InScratchDir {};

// F5 to F9 take a hint only while that many are shown; otherwise they
// keep their own meaning: F5 leaves, F8 is the math key.
TEST_F(CompletionKeys, HintKeysBeyondTheCountKeepTheirMeaning) {
  {
    Popup p(" \\ap<F2>");
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\appendix ");
  }
  {
    Popup p(" \\ar<F5>");  // five hints: F5 takes the fifth
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\aritmetický ");
    EXPECT_FALSE(p.ed.session.ending);
  }
  {
    Popup p(" \\in<F8>");  // eight hints: F8 takes the eighth, F7 the seventh
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\inverzný ");
    EXPECT_NE(p.ed.modes.bg_colour, p.ed.modes.math_bg);
  }
  {
    Popup p(" \\in<F6>");  // F6 takes the sixth before the block export sees the block
    p.ed.block.block_start = 1;
    p.ed.block.block_end = 2;
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\integrál ");
    EXPECT_FALSE(p.ed.session.ending);
  }
  {
    Popup p(" \\in<F7>");
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\interval ");
  }
  {
    Popup p(" \\de<F8>");  // seven hints: F8 is the math key
    p.run();
    EXPECT_EQ(p.ed.modes.bg_colour, p.ed.modes.math_bg);
    EXPECT_EQ(p.line(10), "riadok 10 \\de $");
  }
  {
    Popup p(" \\ap<Home><F5>");
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\ap");
    EXPECT_TRUE(p.ed.session.ending);
    EXPECT_EQ(p.ed.session.next_action, 1);
  }
}

TEST(CompletionPopup, OpensBelowOnTheTopRowsAndStopsAtColumn57) {
  TexTypingEditor t({"riadok " + std::string(60, 'x'), "riadok 2"});
  t.place(1, 1, 68);
  redraw_text(t.ed);
  t.type(" \\al");
  ASSERT_EQ(t.ed.popup.hint_count, 4);
  EXPECT_EQ(t.ed.popup.top, 2);
  EXPECT_EQ(t.cols(3, 57, 66), " F1 alpha ");
  EXPECT_EQ(t.text_row(5), std::string(56, ' ') + " F4 algebraický");
}

TEST(CompletionPopup, NoneAfterABlankTypedInColumn80) {
  TexTypingEditor t({std::string(79, 'a')});
  t.place(1, 1, 80);
  t.type(" ");
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.popup.hint_count, 0);
}

}  // namespace
