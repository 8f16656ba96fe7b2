/*
 * Checks how the word before the cursor is cut out and which stored expressions are offered to
 * complete it. Candidates come from the numbered slots of the word's first letter and then from
 * the overflow list, which has to be indexed after it is filled. The last test compares a fresh
 * lookup with one narrowed from the shorter word's result.
 */
#include "editor/tex/completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tex_typing_editor.h"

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
      {"abc", 1, ""},  // the cursor in column 1: nothing before it
      {"a ", 3, ""},   // right after a blank
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.x));
    const WordSpan w = completion_word(c.line, c.x);
    // The span counts columns from 1, so for "x~beta" with the cursor in column 7 it starts at 3
    // and substr takes index 2. An empty span skips substr, which throws when the start lies past
    // the end.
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
    t->expressions[2] = "al";  // the word itself is not offered
    t->expressions[3] = "xy";
    t->expressions[5] = "aleph";
    t->expressions[101] = "alfabet";  // another letter's slot
    t->overflow[1] = "algebra";
    t->overflow[2] = "beta";
    t->overflow_count = 2;
    // The index is built from the entries and their count, so both have to be set first.
    index_overflow_list(*t);
  }
};

TEST_F(CompletionTables, SlotsOfTheLetterThenItsOverflowGroup) {
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(completion_candidates(*t, "al")), (V{"alpha", "aleph", "algebra"}));
  // Only the first letter may differ in case: "Al" finds what "al" does, while "aL" below finds
  // nothing.
  EXPECT_EQ(texts(completion_candidates(*t, "Al")), (V{"alpha", "aleph", "algebra"}));
  EXPECT_EQ(texts(completion_candidates(*t, "alp")), (V{"alpha"}));
  EXPECT_EQ(texts(completion_candidates(*t, "be")), (V{"beta"}));
  for (const char* none : {"aL", "alpha", "a", "", "1a", "\xa0l", "qq"}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(completion_candidates(*t, none).count, 0);
  }
}

TEST_F(CompletionTables, NineAtMostSlotsFirst) {
  // Twelve slots now match, three more than a result holds, so ab10 to ab12 drop out.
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
  // A generator of its own gives the same words on every run. Three letters only make shared
  // beginnings frequent, so that many lists fill up to nine.
  auto next = [&] { return seed = seed * 1103515245 + 12345, (seed >> 16) % 3; };
  auto expression = [&](char first) {
    std::string e(1, first);
    for (unsigned n = 2 + next() * 3; n > 0; --n) e += char('a' + next());
    return e;
  };
  for (int slot = 1; slot <= kExpressionSlots; ++slot)
    t->expressions[size_t(slot)] = expression(char('a' + (slot - 1) / 100));
  for (int i = 1; i <= 600; ++i) t->overflow[size_t(i)] = expression(char('a' + (i - 1) / 300));
  t->overflow_count = 600;
  index_overflow_list(*t);
  for (int k = 0; k < 300; ++k) {
    std::string word = expression(char('a' + k % 3)).substr(0, 2 + k % 5);
    // A word of two letters would be narrowed from a single letter, which has no candidates.
    if (word.size() < 3) continue;
    SCOPED_TRACE(word);
    const Candidates shorter = completion_candidates(*t, word.substr(0, word.size() - 1));
    const Candidates narrowed = narrowed_candidates(*t, word, shorter), full = completion_candidates(*t, word);
    ASSERT_EQ(narrowed.count, full.count);
    // The entries are pointers, so the same table entry is required and not just an equal text.
    for (int i = 0; i < full.count; ++i) EXPECT_EQ(narrowed.list[size_t(i)], full.list[size_t(i)]);
  }
}

}  // namespace
