#include "editor/tex/completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/top/main_loop.h"
#include "editor_files.h"
#include "typing_editor.h"

namespace {

TEST(CompletionWord, StartsAfterADelimiterAndHoldsAtMostTwelveCharacters) {
  struct Case {
    const char* line;
    int x;
    const char* word;
  };
  const Case cases[] = {
      {"\\al", 4, "al"},
      {"x~beta", 7, "beta"},
      {"a b", 4, "b"},
      {"alpha", 6, "alpha"},
      {"abcdefghijklmn", 15, "cdefghijklmn"},  // the last 12 of a longer run
      {"x abcdefghijkl", 15, "abcdefghijkl"},
      {"abc", 1, ""},   // the cursor in column 1: nothing before it
      {"a ", 3, ""},    // right after a blank
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.x));
    const WordSpan w = completion_word(c.line, c.x);
    const std::string word = w.length() > 0 ? std::string(c.line).substr(size_t(w.first - 1), size_t(w.length())) : "";
    EXPECT_EQ(word, c.word);
  }
}

std::vector<std::string> texts(const Candidates& found) {
  std::vector<std::string> out;
  for (int i = 0; i < found.count; ++i) out.push_back(found.list[size_t(i)]->str());
  return out;
}

struct CompletionTables : ::testing::Test {
  std::unique_ptr<FormulaTables> t = std::make_unique<FormulaTables>();
  void SetUp() override {
    t->expressions[1] = "alpha";
    t->expressions[2] = "al";      // the word itself is not offered
    t->expressions[3] = "xy";
    t->expressions[5] = "aleph";
    t->expressions[101] = "alfabet";  // another letter's slot
    t->overflow[1] = "algebra";
    t->overflow[2] = "beta";
    t->overflow_count = 2;
    index_overflow_list(*t);
  }
};

TEST_F(CompletionTables, SlotsOfTheLetterThenItsOverflowGroup) {
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(completion_candidates(*t, "al")), (V{"alpha", "aleph", "algebra"}));
  EXPECT_EQ(texts(completion_candidates(*t, "Al")), (V{"alpha", "aleph", "algebra"}));
  EXPECT_EQ(texts(completion_candidates(*t, "alp")), (V{"alpha"}));
  EXPECT_EQ(texts(completion_candidates(*t, "be")), (V{"beta"}));
  for (const char* none : {"aL", "alpha", "a", "", "1a", "\xa0l", "qq"}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(completion_candidates(*t, none).count, 0);
  }
}

TEST_F(CompletionTables, NineAtMostSlotsFirst) {
  for (int i = 1; i <= 12; ++i) t->expressions[size_t(i)] = "ab" + std::to_string(i);
  const auto found = texts(completion_candidates(*t, "ab"));
  ASSERT_EQ(found.size(), 9u);
  EXPECT_EQ(found.front(), "ab1");
  EXPECT_EQ(found.back(), "ab9");
}

// Narrowing the lookup of a word by its next letter finds what a full
// lookup finds, also when the shorter word's list was cut at nine.
TEST(CompletionCandidates, NarrowingFindsWhatAFullLookupFinds) {
  auto t = std::make_unique<FormulaTables>();
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245 + 12345, (seed >> 16) % 3; };
  auto expression = [&](char first) {
    std::string e(1, first);
    for (unsigned n = 2 + next() * 3; n > 0; --n) e += char('a' + next());
    return e;
  };
  for (int slot = 1; slot <= kExpressionSlots; ++slot) t->expressions[size_t(slot)] = expression(char('a' + (slot - 1) / 100));
  for (int i = 1; i <= 600; ++i) t->overflow[size_t(i)] = expression(char('a' + (i - 1) / 300));
  t->overflow_count = 600;
  index_overflow_list(*t);
  for (int k = 0; k < 300; ++k) {
    std::string word = expression(char('a' + k % 3)).substr(0, 2 + k % 5);
    if (word.size() < 3) continue;
    SCOPED_TRACE(word);
    const Candidates shorter = completion_candidates(*t, word.substr(0, word.size() - 1));
    const Candidates narrowed = narrowed_candidates(*t, word, shorter), full = completion_candidates(*t, word);
    ASSERT_EQ(narrowed.count, full.count);
    for (int i = 0; i < full.count; ++i) EXPECT_EQ(narrowed.list[size_t(i)], full.list[size_t(i)]);
  }
}

// An editor of 12 lines "riadok N" with the shipped formula file; the
// cursor after line 10 on row 10.
struct Popup : TypingEditor {
  explicit Popup(std::string_view script = "") : TypingEditor(lines12(), script) {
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
  p.ed.replace_mode = true;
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
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(p.text_row(r), p.line(p.ed.cur_line - p.ed.scr_row + r)) << "row " << r;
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
    EXPECT_FALSE(p.ed.ending);
  }
  {
    Popup p(" \\in<F8>");  // eight hints: F8 takes the eighth, F7 the seventh
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\inverzný ");
    EXPECT_NE(p.ed.bg_colour, p.ed.math_bg);
  }
  {
    Popup p(" \\in<F7>");
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\interval ");
  }
  {
    Popup p(" \\de<F8>");  // seven hints: F8 is the math key
    p.run();
    EXPECT_EQ(p.ed.bg_colour, p.ed.math_bg);
    EXPECT_EQ(p.line(10), "riadok 10 \\de $");
  }
  {
    Popup p(" \\ap<Home><F5>");
    p.run();
    EXPECT_EQ(p.line(10), "riadok 10 \\ap");
    EXPECT_TRUE(p.ed.ending);
    EXPECT_EQ(p.ed.next_action, 1);
  }
}

TEST(CompletionPopup, OpensBelowOnTheTopRowsAndStopsAtColumn57) {
  TypingEditor t({"riadok " + std::string(60, 'x'), "riadok 2"});
  t.place(1, 1, 68);
  redraw_text(t.ed);
  t.type(" \\al");
  ASSERT_EQ(t.ed.popup.hint_count, 4);
  EXPECT_EQ(t.ed.popup.top, 2);
  EXPECT_EQ(t.cols(3, 57, 66), " F1 alpha ");
  EXPECT_EQ(t.text_row(5), std::string(56, ' ') + " F4 algebraický");
}

TEST(CompletionPopup, NoneAfterABlankTypedInColumn80) {
  TypingEditor t({std::string(79, 'a')});
  t.place(1, 1, 80);
  t.type(" ");
  EXPECT_EQ(t.ed.cur_line, 2);
  EXPECT_EQ(t.ed.popup.hint_count, 0);
}

}  // namespace
