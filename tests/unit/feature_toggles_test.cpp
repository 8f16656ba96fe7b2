/*
 * Checks the switches and counters that single keys change, first by passing keys straight to
 * apply_toggle_key and then through the window that feature_toggles opens. The direct tests set
 * known values and compare the settings afterwards. The window tests feed scripted keys and read
 * the in-memory screen; a script without Esc ends in KeysExhausted, which leaves the open window
 * there to be examined.
 */
#include "editor/tex/feature_toggles.h"

#include <gtest/gtest.h>

#include "typing_editor.h"

namespace {

// The order of the members must match the list in settings_of and the rows of the case table.
// Several neighbours share a type, so a swap would still compile.
struct Settings {
  int braces, environments;
  char pairing, bracket, char_code, tie;
  int columns;
  bool operator==(const Settings&) const = default;
};

Settings settings_of(const Editor& ed) {
  return {ed.doc.brace_balance,         ed.doc.env_balance,     ed.settings.pairing_switch, ed.settings.bracket_kind,
          ed.settings.char_code_switch, ed.settings.tie_option, ed.settings.column_count};
}

// The editor's values at start-up, with counters of 3 and -2.
void start_values(Editor& ed) {
  ed.doc.brace_balance = 3;
  ed.doc.env_balance = -2;
  ed.settings.pairing_switch = 'y';
  ed.settings.bracket_kind = '{';
  ed.settings.char_code_switch = 'n';
  ed.settings.tie_option = 'y';
  ed.settings.column_count = 1;
}

TEST(FeatureToggles, KeyEffects) {
  struct Case {
    const char* keys;
    Settings after;
  };
  // Upper and lower case differ for the column key alone: "c" adds one and "C" takes one away.
  // "zZ" counts 3 up to 5, and "tTt" steps the bracket forward three times, from "{" past "[" to
  // "a".
  const Case cases[] = {
      {"zZ", {5, -2, 'y', '{', 'n', 'y', 1}},
      {"xX", {1, -2, 'y', '{', 'n', 'y', 1}},
      {"pP", {3, 0, 'y', '{', 'n', 'y', 1}},
      {"[", {3, -3, 'y', '{', 'n', 'y', 1}},
      {"b", {3, -2, 'n', '{', 'n', 'y', 1}},
      {"bB", {3, -2, 'y', '{', 'n', 'y', 1}},
      {"t", {3, -2, 'y', '[', 'n', 'y', 1}},
      {"tTt", {3, -2, 'y', 'a', 'n', 'y', 1}},
      {"tttt", {3, -2, 'y', '{', 'n', 'y', 1}},  // four presses come round
      {"k", {3, -2, 'y', '{', 'y', 'y', 1}},
      {"kK", {3, -2, 'y', '{', 'n', 'y', 1}},
      {"v", {3, -2, 'y', '{', 'n', 'n', 1}},
      {"vV", {3, -2, 'y', '{', 'n', 'y', 1}},
      {"ccc", {3, -2, 'y', '{', 'n', 'y', 4}},
      {"C", {3, -2, 'y', '{', 'n', 'y', 1}},  // at least 1
      {"cC", {3, -2, 'y', '{', 'n', 'y', 1}},
      // The reset leaves the character code, the ties and the columns.
      {"tkvcn", {0, 0, 'n', '{', 'y', 'n', 2}},
      {"N", {0, 0, 'n', '{', 'n', 'y', 1}},
      {"q1 ]", {3, -2, 'y', '{', 'n', 'y', 1}},  // other keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypingEditor t({""});
    start_values(t.ed);
    for (const char* k = c.keys; *k; ++k) apply_toggle_key(t.ed, uint8_t(*k));
    EXPECT_EQ(settings_of(t.ed), c.after);
  }
}

TEST(FeatureToggles, EdgeValues) {
  TypingEditor t({""});
  // 50 is the upper end of the column count, as 1 is the lower.
  t.ed.settings.column_count = 50;
  apply_toggle_key(t.ed, 'c');
  EXPECT_EQ(t.ed.settings.column_count, 50);
  // Any value but "y" (or "n") switches to it.
  t.ed.settings.pairing_switch = '?';
  t.ed.settings.char_code_switch = '?';
  t.ed.settings.tie_option = '?';
  // A bracket outside the cycle is left as it is, unlike the three switches, which fall to a fixed
  // value.
  t.ed.settings.bracket_kind = '<';
  for (char k : std::string_view("bkvt")) apply_toggle_key(t.ed, uint8_t(k));
  EXPECT_EQ(t.ed.settings.pairing_switch, 'y');
  EXPECT_EQ(t.ed.settings.char_code_switch, 'n');
  EXPECT_EQ(t.ed.settings.tie_option, 'y');
  EXPECT_EQ(t.ed.settings.bracket_kind, '<');
  // The counters stay within what the status row shows.
  t.ed.doc.brace_balance = 999;
  // 999 and -99 each fill three characters; one step further, 1000 or -100, would need four.
  t.ed.doc.env_balance = -99;
  apply_toggle_key(t.ed, 'z');
  apply_toggle_key(t.ed, '[');
  EXPECT_EQ(t.ed.doc.brace_balance, 999);
  EXPECT_EQ(t.ed.doc.env_balance, -99);
}

TEST(FeatureToggles, TheWindowShowsTheValuesUntilEsc) {
  // Function keys and arrows are read and dropped; only Esc closes.
  TypingEditor t({"text"}, "zzt<F1><Up><A-x>c");
  start_values(t.ed);
  redraw_text(t.ed);
  t.place(1, 1, 3);
  // The exception is expected: without Esc the window asks for another key when the script has run
  // out.
  EXPECT_THROW(feature_toggles(t.ed), KeysExhausted);
  const std::vector<std::string> rows = {
      "",
      " zatvorky.....5",
      " prostredia...-2",
      " begin\\end....y",
      " to {[()]}....[",
      " kod znaku....n",
      " vlnka........y",
      " nulovanie",
      " column.......2",
      "",
  };
  for (int r = 0; r < 10; ++r) {
    // The slice covers screen columns 30 to 50 of rows 10 to 19.
    std::string row = t.screen.row_text(10 + r).substr(29, 21);
    // On an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
    // erased and equals "".
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, rows[size_t(r)]) << "window row " << r + 1;
  }
  // Black on light grey.
  EXPECT_EQ(t.attr(31, 11), 0x70);
  EXPECT_EQ(t.screen.cursor_col(), 50);
  // Row 18 is the row of the column count, the ninth of the window.
  EXPECT_EQ(t.screen.cursor_row(), 18);
}

TEST(FeatureToggles, AfterEscTheEditorWindowAndStatusRowShowTheNewValues) {
  TypingEditor t({"text"}, "zzpk<Esc>");
  redraw_text(t.ed);
  t.place(1, 1, 3);
  feature_toggles(t.ed);
  // Each counter takes three columns: two presses of "z" give 2 and one "p" gives 1, both counted
  // from 0.
  EXPECT_EQ(t.status(74, 79), "  2  1");
  EXPECT_EQ(t.status(14, 16), "120");  // the code of the "x" under the cursor
  EXPECT_EQ(t.text_row(9), "");
  EXPECT_EQ(t.screen.win_top(), 2);
  // The cursor is back on the column where it stood before the window opened.
  EXPECT_EQ(t.screen.cursor_col(), 3);
}

}  // namespace
