/*
 * Checks the balances of open braces and environments that the editor keeps while text is
 * inserted, deleted or restored. The tests call the counting functions directly on a new editor,
 * whose balances start at zero, so a table's expected values are the change made by one call. An
 * environment is looked for anywhere in inserted text, at the end of the collected deletions, and
 * at the front of a restored buffer.
 */
#include "editor/core/balance_counters.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "tests/support/scripted_keys.h"

namespace {

// The editor comes last because members are initialised in order and it is built from the other
// two.
struct Counters {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
};

TEST(BalanceCounters, InsertedTextCountsEnvironmentsOnlyWithABrace) {
  struct Case {
    const char* text;
    int n, braces, environments;
  };
  // In the second row two begins and one end leave 1 environment, while the three pairs of braces
  // cancel out.
  const Case cases[] = {
      {"\\begin{itemize}", 15, 0, 1},
      {"\\begin{a}\\begin{b}\\end{c}", 25, 0, 1},
      {"{", 1, 1, 0},
      {"}}", 2, -2, 0},
      {"x^{2}_{", 7, 1, 0},
      {"{ab}{", 3, 1, 0},  // only the first n characters count their braces
      {"\\", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Counters k;
    count_inserted(k.ed, c.text, c.n);
    EXPECT_EQ(k.ed.doc.brace_balance, c.braces);
    EXPECT_EQ(k.ed.doc.env_balance, c.environments);
  }
}

TEST(BalanceCounters, RemovedTextUndoesInsertedText) {
  Counters k;
  const char* text = "\\begin{equation}{x}\\end{equation}\\begin{b}{";
  count_inserted(k.ed, text, 44);
  EXPECT_EQ(k.ed.doc.brace_balance, 1);
  EXPECT_EQ(k.ed.doc.env_balance, 1);
  count_removed(k.ed, text, 44);
  EXPECT_EQ(k.ed.doc.brace_balance, 0);
  EXPECT_EQ(k.ed.doc.env_balance, 0);
}

}  // namespace

namespace {

TEST(BalanceCounters, DeletedCharacterCountsWhatItCompletes) {
  struct Case {
    const char* collected;
    int braces, environments;
  };
  // The last character collected is the one whose brace counts: "\begin{" takes away a brace and
  // an environment, "begin{" without the backslash only the brace.
  const Case cases[] = {
      {"\\begin{", -1, -1}, {"x\\end{", -1, 1}, {"}", 1, 0}, {"begin{", -1, 0}, {"a", 0, 0}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    Counters k;
    count_deleted_character(k.ed, c.collected);
    EXPECT_EQ(k.ed.doc.brace_balance, c.braces);
    EXPECT_EQ(k.ed.doc.env_balance, c.environments);
  }
}

TEST(BalanceCounters, RestoredCharacterCountsAnEnvironmentAtTheFront) {
  struct Case {
    const char* buffer;
    int environments;
  };
  const Case cases[] = {{"\\begin{x", 1}, {"\\end{", -1}, {"x\\begin{", 0}, {"{", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffer);
    Counters k;
    count_restored_character(k.ed, c.buffer);
    EXPECT_EQ(k.ed.doc.env_balance, c.environments);
    // Braces are left alone here, even when the buffer is a single "{".
    EXPECT_EQ(k.ed.doc.brace_balance, 0);
  }
}

}  // namespace

namespace {

// Past the ends the status row's three columns and the position line's
// fields would overflow.
TEST(BalanceCounters, StayWithinWhatTheStatusRowHolds) {
  Counters k;
  const std::string opening(1200, '{');
  count_inserted(k.ed, opening, int(opening.size()));
  EXPECT_EQ(k.ed.doc.brace_balance, 999);
  for (int i = 0; i < 5; ++i) count_deleted_character(k.ed, "{");
  // The 201 braces over the limit were dropped, not remembered, so deletions count down from 999.
  EXPECT_EQ(k.ed.doc.brace_balance, 994);
  std::string begins;
  for (int i = 0; i < 150; ++i) begins += "\\begin{x}";
  count_removed(k.ed, begins, int(begins.size()));
  EXPECT_EQ(k.ed.doc.env_balance, -99);
  EXPECT_EQ(k.ed.doc.brace_balance, 994);  // each "\begin{x}" closes its brace
  count_restored_character(k.ed, "\\end{");
  EXPECT_EQ(k.ed.doc.env_balance, -99);
}

}  // namespace
