/*
 * Runs each cursor move on a numbered document and compares the current line, the window row and
 * the column with a table. Text rows filled with marks beforehand show whether a move repainted
 * the window or only shifted the cursor. A long random walk then checks what has to hold after any
 * sequence of moves, and the last test measures how much output a move causes.
 */
#include "editor/editing/cursor_moves.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "common/terminal/presenter.h"
#include "editor_fixture.h"

namespace {

// The vertical moves also tell whether they moved; the cases look at the
// editor only.
using Move = std::function<void(Editor&)>;

// As wide as the screen, so there is no column after its last character for the cursor to stand
// in.
const std::string kFull(80, 'x');

// Marks the text rows so that a test sees whether a move repainted them.
void mark_text_rows(Screen& s) {
  s.window(1, 2, 80, 24);
  for (int r = 1; r <= 23; ++r) {
    s.goto_xy(1, r);
    // The last row stays one character short, because a write into the window's last cell would
    // scroll the marks up.
    s.write(std::string(r == 23 ? 79 : 80, '#'));
  }
}

// The row counts text rows from 1 to 23; text row 1 is screen row 2, below the key-help line.
struct Place {
  int line, row, col;
};

// A case with first_shown 0 demands that the marks survive, any other value that the window was
// repainted from that line. The value may be negative when the document is shorter than the
// window.
struct MoveCase {
  const char* name;
  Move move;
  int lines;
  Place from, to;
  int first_shown = 0;         // line on text row 1 after a repaint; 0: rows untouched
  int full_line = 0;           // a line made 80 characters long
  const char* text = nullptr;  // text of the starting line, when it matters
};

void run_move(const MoveCase& c) {
  SCOPED_TRACE(c.name);
  TestEditor t(c.lines);
  if (c.full_line) t.ed.doc.line_table[c.full_line] = kFull;
  if (c.text) t.ed.doc.line_table[c.from.line] = c.text;
  mark_text_rows(t.screen);
  // Marking the rows left a smaller window active, so the editor's own has to come back before the
  // cursor is placed.
  editor_window(t.ed);
  t.place(c.from.line, c.from.row, c.from.col);
  // A full repaint resets the hint count, so a 4 that survives is a second sign that nothing was
  // redrawn.
  t.ed.popup.hint_count = 4;
  c.move(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, c.to.line);
  EXPECT_EQ(t.ed.view.scr_row, c.to.row);
  EXPECT_EQ(t.screen.where_x(), c.to.col);
  EXPECT_EQ(t.screen.where_y(), c.to.row);
  if (c.first_shown == 0) {
    // Row 23 is left out because it holds only 79 marks.
    for (int r = 1; r <= 22; ++r) ASSERT_EQ(t.text_row(r), std::string(80, '#')) << "row " << r;
    EXPECT_EQ(t.ed.popup.hint_count, 4);
  } else {
    const auto shown = [](int line) { return line >= 1 ? "L" + std::to_string(line) : std::string(); };
    EXPECT_EQ(t.text_row(1), shown(c.first_shown));
    EXPECT_EQ(t.text_row(23), shown(c.first_shown + 22));
    EXPECT_EQ(t.ed.popup.hint_count, 0);
  }
  // The status row follows every move that happened.
  if (c.from.line != c.to.line || c.from.col != c.to.col || c.first_shown) {
    EXPECT_EQ(t.status(1, 5), std::string(5 - std::to_string(c.to.line).size(), ' ') + std::to_string(c.to.line));
    EXPECT_EQ(t.ed.view.cur_col, c.to.col);
  }
}

TEST(CursorMoves, LeftAndRight) {
  const MoveCase cases[] = {
      {"left inside the line", cursor_left, 40, {5, 5, 3}, {5, 5, 2}},
      {"left in column 1 of line 1", cursor_left, 40, {1, 1, 1}, {1, 1, 1}},
      {"left from column 1 to past the end of the line above", cursor_left, 40, {5, 5, 1}, {4, 4, 3}},
      {"left from column 1 of the top row scrolls", cursor_left, 40, {10, 1, 1}, {9, 1, 3}, 9},
      {"left onto a full line stops on its last column", cursor_left, 40, {5, 5, 1}, {4, 4, 80}, 0, 4},
      {"right inside the line", cursor_right, 40, {5, 5, 1}, {5, 5, 2}},
      {"right past the end goes to the next line", cursor_right, 40, {5, 5, 3}, {6, 6, 1}},
      {"right in column 80 of a full line", cursor_right, 40, {5, 5, 80}, {6, 6, 1}, 0, 5},
      {"right past the end of the last line", cursor_right, 40, {40, 23, 4}, {40, 23, 4}},
      {"right past the end on the bottom row scrolls", cursor_right, 40, {30, 23, 4}, {31, 23, 1}, 9},
  };
  for (const MoveCase& c : cases) run_move(c);
}

TEST(CursorMoves, UpAndDownKeepTheColumn) {
  const MoveCase cases[] = {
      {"up", cursor_up, 40, {5, 5, 7}, {4, 4, 7}},
      {"up on line 1", cursor_up, 40, {1, 5, 2}, {1, 5, 2}},
      {"up on the top row scrolls", cursor_up, 40, {10, 1, 6}, {9, 1, 6}, 9},
      {"down", cursor_down, 40, {5, 5, 7}, {6, 6, 7}},
      {"down on the bottom row scrolls", cursor_down, 40, {30, 23, 2}, {31, 23, 2}, 9},
      {"down on the last line", cursor_down, 40, {40, 23, 2}, {40, 23, 2}},
      {"down below the end of a short document", cursor_down, 5, {5, 10, 1}, {5, 10, 1}},
  };
  for (const MoveCase& c : cases) run_move(c);
}

TEST(CursorMoves, HomeEndAndNextWord) {
  const MoveCase cases[] = {
      {"home", cursor_home, 40, {5, 5, 7}, {5, 5, 1}},
      {"end", cursor_end, 40, {5, 5, 1}, {5, 5, 3}},
      {"end of a full line", cursor_end, 40, {5, 5, 1}, {5, 5, 80}, 0, 5},
      {"next word", next_word, 40, {5, 5, 1}, {5, 5, 4}, 0, 0, "ab cd"},
      {"next word from the last word", next_word, 40, {5, 5, 4}, {6, 6, 1}, 0, 0, "ab cd"},
      {"next word on the bottom row scrolls", next_word, 40, {30, 23, 4}, {31, 23, 1}, 9, 0, "ab cd"},
  };
  for (const MoveCase& c : cases) run_move(c);
}

TEST(CursorMoves, Paging) {
  const MoveCase cases[] = {
      {"page up from line 30 shows lines 1 to 23", page_up, 40, {30, 12, 4}, {23, 23, 4}, 1},
      {"page up from line 50", page_up, 60, {50, 12, 4}, {27, 23, 4}, 5},
      {"page up above line 24", page_up, 60, {23, 12, 4}, {23, 12, 4}},
      {"page down near the end puts the last line at the bottom", page_down, 40, {30, 10, 2}, {40, 23, 2}, 18},
      {"page down", page_down, 100, {30, 10, 2}, {53, 23, 2}, 31},
      {"page down in a document of 23 lines", page_down, 23, {1, 1, 2}, {1, 1, 2}},
      {"document start", document_start, 40, {30, 10, 5}, {1, 1, 1}, 1},
      {"document start in a document of 23 lines", document_start, 23, {20, 20, 5}, {20, 20, 5}},
      {"document end keeps the column", document_end, 40, {5, 5, 6}, {40, 23, 6}, 18},
      {"document end of a short document", document_end, 5, {1, 1, 1}, {5, 23, 1}, -17},
  };
  for (const MoveCase& c : cases) run_move(c);
}

TEST(NextWordColumn, FindsTheFirstCharacterOfTheNextWord) {
  struct Case {
    const char* line;
    int col, expected;  // 0: on a later line
  };
  // Starting on a blank finds the word right after it, as column 3 of "ab cd  ef" gives 4.
  // Trailing blanks lead to no word, hence 0 for "ab ".
  const Case cases[] = {
      {"ab cd  ef", 1, 4}, {"ab cd  ef", 4, 8}, {"ab cd  ef", 3, 4}, {"ab cd  ef", 8, 0}, {"ab ", 1, 0},
      {"ab   ", 2, 0},     {"ab", 3, 0},        {"", 1, 0},          {"  ab", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.col));
    EXPECT_EQ(next_word_column(c.line, c.col), c.expected);
  }
}

// Whatever the moves, the current line stays in the document, the window
// row in range, the bottom row on a document line, and the screen shows
// the current line on its row.
TEST(CursorMoves, KeepTheWindowInvariant) {
  const Move moves[] = {cursor_left, cursor_right, cursor_up,      cursor_down,  cursor_home, cursor_end,
                        page_up,     page_down,    document_start, document_end, next_word};
  TestEditor t(70);
  for (int i = 1; i <= 70; i += 3) t.ed.doc.line_table[i] = "word " + std::to_string(i) + " more";
  t.place(70, 23, 1);
  redraw_text(t.ed);
  // A fixed seed repeats the same walk, so a failing step number can be reached again.
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    const Move move = moves[random() % std::size(moves)];
    move(t.ed);
    ASSERT_GE(t.ed.view.cur_line, 1);
    ASSERT_LE(t.ed.view.cur_line, t.ed.doc.line_count);
    ASSERT_GE(t.ed.view.scr_row, 1);
    ASSERT_LE(t.ed.view.scr_row, 23);
    ASSERT_LE(t.ed.view.cur_line - t.ed.view.scr_row + 23, t.ed.doc.line_count) << "step " << step;
    ASSERT_EQ(t.screen.where_y(), t.ed.view.scr_row);
    ASSERT_EQ(t.text_row(t.ed.view.scr_row), t.ed.doc.line_table[t.ed.view.cur_line].str()) << "step " << step;
  }
}

}  // namespace

namespace {

// What reaches the terminal: a move inside the window changes a few status
// fields and the cursor, far less than one text row.
TEST(CursorMoves, InsideTheWindowSendOnlyAFewBytes) {
  TestEditor t(60);
  // Neighbouring lines use different letters, so a repaint that shifts the text changes every one
  // of its cells.
  for (int i = 1; i <= 60; ++i) t.ed.doc.line_table[i] = std::string(70, char('a' + i % 26));
  t.place(30, 12, 5);
  redraw_text(t.ed);
  update_status_name(t.ed);
  Presenter presenter;
  // The first call sends the whole screen and its result is dropped; later calls return only what
  // changed since.
  presenter.present(t.screen);
  const Move moves[] = {cursor_down, cursor_right, cursor_up, cursor_left, cursor_end, cursor_home};
  for (const Move& move : moves) {
    move(t.ed);
    EXPECT_LT(presenter.present(t.screen).size(), 40u);
  }
  page_down(t.ed);
  EXPECT_GT(presenter.present(t.screen).size(), 23u * 70u) << "paging repaints the text rows";
}

}  // namespace
