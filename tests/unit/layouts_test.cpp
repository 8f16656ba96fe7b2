/*
 * Presses the layout and mode keys on a fresh TestEditor for each case and compares the mode
 * fields with the words shown in the status row. The layout tests also check that text_layout
 * follows kb_layout. The last test calls translate_key directly, with small replacement tables put
 * into the editor's formulas, and looks at the returned code alone.
 */
#include "editor/core/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

TEST(Layouts, AltF10GoesThroughTheFiveLayouts) {
  struct Case {
    int from, to;
    const char* word;
  };
  // Layout 5 wraps round to 1, and values outside 1 to 5, here 0 and 9, also lead to 1.
  const Case cases[] = {{1, 2, "eng "}, {2, 3, "rus "}, {3, 4, "kb1 "}, {4, 5, "kb2 "},
                        {5, 1, "slo "}, {0, 1, "slo "}, {9, 1, "slo "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TestEditor t(5);
    t.ed.modes.kb_layout = c.from;
    next_layout(t.ed);
    EXPECT_EQ(t.ed.modes.kb_layout, c.to);
    EXPECT_EQ(t.ed.modes.text_layout, c.to);
    EXPECT_EQ(t.status(67, 70), c.word);
  }
}

TEST(Layouts, F10AlternatesBetweenTheHomeAndTheMathLayout) {
  struct Case {
    const char* name;
    int from, home, math, to;
  };
  // The math layout is reached only from the home layout; from any other start the key goes home.
  // With math layout 9 there is nothing to switch to, so even the home layout stays.
  const Case cases[] = {
      {"home to math", 2, 2, 1, 1},
      {"math to home", 1, 2, 1, 2},
      {"a third layout goes home", 4, 2, 1, 2},
      {"math layout 9 stays home", 2, 2, 9, 2},
      {"math layout 9 from elsewhere goes home", 3, 2, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(5);
    t.ed.modes.kb_layout = c.from;
    t.ed.modes.home_layout = c.home;
    t.ed.modes.math_layout = c.math;
    toggle_home_math_layout(t.ed);
    EXPECT_EQ(t.ed.modes.kb_layout, c.to);
    EXPECT_EQ(t.ed.modes.text_layout, c.to);
  }
}

TEST(Layouts, ModeSwitchesToggleAndShowTheirWords) {
  struct Case {
    const char* name;
    void (*key)(Editor&);
    int EditorModes::*mode;  // nullptr: the switch `flag`
    int from, to;
    int col;
    const char* word;
    // Rows that leave this out test replace_mode; the typing aids rows name their own switch. It
    // is ignored when `mode` is set.
    bool EditorModes::*flag = &EditorModes::replace_mode;
  };
  const Case cases[] = {
      {"typing aids off", toggle_doubled_keys, nullptr, 1, 0, 61, "dd ", &EditorModes::typing_aids},
      {"typing aids on", toggle_doubled_keys, nullptr, 0, 1, 61, "dc ", &EditorModes::typing_aids},
      {"expression mode on", next_expr_mode, &EditorModes::expr_mode, 0, 1, 64, "on "},
      {"expression mode off", next_expr_mode, &EditorModes::expr_mode, 1, 0, 64, "of "},
      {"expression mode 2 goes off", next_expr_mode, &EditorModes::expr_mode, 2, 0, 64, "of "},
      {"replace", toggle_replace_mode, nullptr, 0, 1, 71, "rep"},
      {"insert", toggle_replace_mode, nullptr, 1, 0, 71, "ins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(5);
    if (c.mode)
      t.ed.modes.*c.mode = c.from;
    else
      t.ed.modes.*c.flag = c.from;
    // Showing the word writes into the status row, so the cursor starts at a place of its own,
    // column 9 of row 3, where the checks below expect it again.
    t.place(3, 3, 9);
    c.key(t.ed);
    EXPECT_EQ(c.mode ? t.ed.modes.*c.mode : int(t.ed.modes.*c.flag), c.to);
    EXPECT_EQ(t.status(c.col, c.col + 2), c.word);
    EXPECT_EQ(t.ed.view.cur_col, 9);
    EXPECT_EQ(t.screen.where_x(), 9) << "the cursor keeps its column";
    EXPECT_EQ(t.screen.where_y(), 3);
  }
}

TEST(TranslateKey, LayoutsFourAndFiveReplaceThroughTheirTables) {
  // kb1 makes "q" a "-"; kb2 is a short table reaching only the first codes.
  std::string kb1;
  // The table holds one character for each code from 32 to 126, at index code - 32: "q" is code
  // 113, so its "-" stands at index 81.
  for (int c = 32; c <= 126; ++c) kb1 += char(c == 'q' ? '-' : c);
  struct Case {
    const char* name;
    int layout;
    uint8_t typed, result;
  };
  const Case cases[] = {
      {"kb1 replaces", 4, 'q', '-'},
      {"kb1 keeps the others", 4, 'w', 'w'},
      {"kb2 table entry", 5, ' ', '!'},
      {"kb2 table too short", 5, 'q', 'q'},
      {"no replacement above 126", 4, 0x87, 0x87},
      {"no replacement below 32", 4, 13, 13},
      {"layout 2 types itself", 2, 'q', 'q'},
      {"layout 1 types itself here", 1, 'q', 'q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(1);
    t.ed.formulas.kb1_table = kb1;
    // Two entries cover codes 32 and 33 only: a blank becomes "!", while "q" would need index 81
    // and so stays as typed.
    t.ed.formulas.kb2_table = "!\"";
    t.ed.modes.kb_layout = c.layout;
    EXPECT_EQ(translate_key(t.ed, c.typed), c.result);
  }
}

}  // namespace
