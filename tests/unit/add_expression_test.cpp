/*
 * Checks how an expression gets from the document into the completion tables, first step by step
 * and then through the editor command. The ExpressionDatabase tests work on bare tables, the
 * AddExpressionKey tests run add_expression on an open document. A piece is stored in lower case
 * in the first free slot of its letter, or in an overflow list grouped by letter once those slots
 * are taken. That list counts from 1, and its index has to be rebuilt when a test writes the list
 * directly.
 */
#include "editor/formulas/add_expression.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/tex/completion.h"
#include "tex_typing_editor.h"

namespace {

// x is the cursor column, counted from 1, and the word ends before it: in "al pha" column 4 is the
// p, so the blank in column 3 is skipped and "al" is found.
TEST(AddExpression, WordBeforeTheCursor) {
  struct Case {
    const char* line;
    int x;
    const char* word;
  };
  const Case cases[] = {
      {"\\alpha", 7, "alpha"},
      {"alpha~", 7, "alpha"},  // the tie before the cursor is skipped
      {"al pha", 4, "al"},
      {"ab", 3, "ab"},
      {"a", 2, "a"},  // a word in column 1
      {"~", 2, ""},
      {"x", 1, ""},            // the cursor in column 1
      {"alpha", 20, "alpha"},  // past the end: only the line's characters
      {"", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.x));
    const Piece p = word_before(c.line, c.x);
    // Piece columns count from 1, substr from 0. The length is tested first because substr throws
    // std::out_of_range for a start beyond the string.
    EXPECT_EQ(p.length() > 0 ? std::string(c.line).substr(size_t(p.first - 1), size_t(p.length())) : "", c.word);
  }
}

struct ExpressionDatabase : ::testing::Test {
  std::unique_ptr<FormulaTables> t = std::make_unique<FormulaTables>();
  void SetUp() override { index_overflow_list(*t); }
  // Entries such as "aslot0" are longer than two characters, so free_slot takes the letter's slots
  // as used.
  void fill_slots(char letter) {
    for (int i = 0; i < kSlotsPerLetter; ++i)
      t->expressions[size_t(first_slot_of(letter) + i)] = std::string(1, letter) + "slot" + std::to_string(i);
  }
  void set_overflow(const std::vector<std::string>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) t->overflow[i + 1] = entries[i];
    t->overflow_count = int(entries.size());
    // Without this, overflow_start would still describe the list as it was before.
    index_overflow_list(*t);
  }
  std::vector<std::string> overflow() const {
    std::vector<std::string> out;
    for (int i = 1; i <= t->overflow_count; ++i) out.push_back(t->overflow[size_t(i)].str());
    return out;
  }
};

TEST_F(ExpressionDatabase, FreeSlotIsTheFirstShorterThanThree) {
  fill_slots('a');
  t->expressions[50] = "ab";
  t->expressions[60].clear();
  EXPECT_EQ(free_slot(*t, 'a'), 50);
  t->expressions[50] = "abc";
  EXPECT_EQ(free_slot(*t, 'a'), 60);
}

// The slots the file does not keep and the document-prefix slot 2592 are
// never handed out.
TEST_F(ExpressionDatabase, TheLettersZSlotsPastTheFileAreNeverFree) {
  fill_slots('z');
  for (int slot = 2592; slot <= 2600; ++slot) t->expressions[size_t(slot)].clear();
  // Slots 2501 to 2591 are still full, so 0 says that none is free, although nine empty ones
  // follow.
  EXPECT_EQ(free_slot(*t, 'z'), 0);
  EXPECT_EQ(add_to_database(*t, "zvlastny"), AddOutcome::Added);
  EXPECT_EQ(overflow(), std::vector<std::string>{"zvlastny"});
  EXPECT_TRUE(t->expressions[2592].empty());
  t->expressions[2591].clear();
  EXPECT_EQ(free_slot(*t, 'z'), 2591);
}

TEST_F(ExpressionDatabase, OutcomesOfAdding) {
  struct Case {
    const char* piece;
    AddOutcome outcome;
  };
  const Case cases[] = {
      {"ab", AddOutcome::BadLength},
      {"abcdefghijklmnopqrs", AddOutcome::BadLength},  // 19
      {"", AddOutcome::BadLength},
      {"abc", AddOutcome::Added},
      {"abcdefghijklmnopqr", AddOutcome::Added},  // 18
      {"Matrix", AddOutcome::Added},
      {"matrix", AddOutcome::AlreadyThere},
      {"1abc", AddOutcome::NotALetter},
      {"\xa0pis", AddOutcome::NotALetter},  // a national letter
      {"a b c", AddOutcome::Added},
  };
  // The order of the rows counts, since they share one database: "Matrix" is stored as "matrix",
  // which makes the next row a duplicate.
  for (const Case& c : cases) EXPECT_EQ(add_to_database(*t, c.piece), c.outcome) << c.piece;
  EXPECT_EQ(t->expressions[1], "abc");
  // A letter has 100 slots, so m, the thirteenth, starts at 12 * 100 + 1 = 1201.
  EXPECT_EQ(t->expressions[1201], "matrix");
}

TEST_F(ExpressionDatabase, AFullLetterGoesToTheEndOfItsOverflowGroup) {
  fill_slots('b');
  set_overflow({"aaa", "bone", "ccc", "ddd"});
  EXPECT_EQ(add_to_database(*t, "Btwo"), AddOutcome::Added);
  EXPECT_EQ(overflow(), (std::vector<std::string>{"aaa", "bone", "btwo", "ccc", "ddd"}));
  // Index 0 stands for a, and the value is where that letter's group starts. The b group now holds
  // entries 2 and 3, which moves c from 3 to 4 and d from 4 to 5; index 26 gives the place after
  // the last entry.
  EXPECT_EQ(t->overflow_start[0], 1);
  EXPECT_EQ(t->overflow_start[1], 2);
  EXPECT_EQ(t->overflow_start[2], 4);
  EXPECT_EQ(t->overflow_start[3], 5);
  EXPECT_EQ(t->overflow_start[26], 6);
  EXPECT_EQ(add_to_database(*t, "btwo"), AddOutcome::AlreadyThere);
  EXPECT_EQ(t->overflow_count, 5);
}

TEST_F(ExpressionDatabase, TheOverflowListTakesNoMoreAfter2899) {
  fill_slots('q');
  // One entry short of the limit, so the first word fits and the second does not. "quux" lands at
  // 1 because the q group comes before the y group.
  set_overflow(std::vector<std::string>(2898, "yyy"));
  EXPECT_EQ(add_to_database(*t, "quux"), AddOutcome::Added);
  EXPECT_EQ(t->overflow[1], "quux");
  EXPECT_EQ(add_to_database(*t, "quuz"), AddOutcome::Full);
  EXPECT_EQ(t->overflow_count, 2899);
}

TEST(AddExpressionKey, TheWordIsOfferedAtOnce) {
  TexTypingEditor t({"Matrix"});
  t.place(1, 1, 7);
  add_expression(t.ed);
  EXPECT_EQ(t.status(1, 21), "pridane do databazy  ");
  EXPECT_EQ(t.column(), 7);
  EXPECT_TRUE(t.ed.session.formula_dirty);
  // The blank ends "Matrix", so the four letters are looked up as a word of their own.
  t.type(" matr");
  ASSERT_EQ(t.ed.popup.hint_count, 1);
  EXPECT_EQ(t.ed.popup.hints[1], "matrix");
}

// A word typed before the expression was added finds it with its next
// letter: the lookup is not narrowed from what was found before.
TEST(AddExpressionKey, AWordBeingTypedFindsTheNewExpression) {
  TexTypingEditor t({"quxyz", ""});
  t.place(2, 2, 1);
  t.type("qux");
  // No hint at this point shows that the one found later comes from the expression added in
  // between.
  EXPECT_EQ(t.ed.popup.hint_count, 0);
  t.place(1, 1, 6);
  add_expression(t.ed);
  t.place(2, 2, 4);
  t.type("y");
  ASSERT_EQ(t.ed.popup.hint_count, 1);
  EXPECT_EQ(t.ed.popup.hints[1], "quxyz");
}

// With the cursor right after the line clip the clip is taken, blanks and
// all, and marked in the highlight colours.
TEST(AddExpressionKey, TheLineClip) {
  // Both clip columns are inclusive: 3 to 6 of the first line is "b zz", and 1 to 19 of the second
  // is one character over the limit of 18.
  struct Case {
    const char* line;
    int from, to;
    const char* message;
    bool added;
    const char* piece;
  };
  const Case cases[] = {
      {"a b zz riadok", 3, 6, "pridane do databazy  ", true, "b zz"},
      {"abcdefghijklmnopqrstuvwxyz", 1, 19, "kratky/dlhy vyraz (3-18)  ", false, "abcdefghijklmnopqrs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TexTypingEditor t({c.line});
    t.ed.clip.clip_line = 1;
    t.ed.clip.clip_from = c.from;
    t.ed.clip.clip_to = c.to;
    t.place(1, 1, c.to + 1);
    add_expression(t.ed);
    EXPECT_EQ(t.status(1, int(std::string_view(c.message).size())), c.message);
    EXPECT_EQ(t.column(), c.to + 1);
    EXPECT_EQ(t.attr(c.from, 2), 0x3E);
    EXPECT_EQ(t.ed.session.formula_dirty, c.added);
    // Adding the piece again tells what the command did: AlreadyThere means it was stored with its
    // blanks, BadLength that its length is refused here too.
    EXPECT_EQ(add_to_database(t.ed.formulas, c.piece), c.added ? AddOutcome::AlreadyThere : AddOutcome::BadLength);
  }
}

}  // namespace
