#include "common/presenter.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "common/codepage.h"
#include "editor/top/main_loop.h"
#include "tests/unit/editor_files.h"
#include "tests/unit/editor_fixture.h"
#include "tests/unit/random_run.h"
#include "tests/unit/terminal_model.h"

namespace {

// A screen fully drawn in light grey on black and already presented.
struct PresentedScreen : testing::Test {
  PresentedScreen() {
    screen.clear_window();
    presenter.present(screen);
  }
  Screen screen;
  Presenter presenter;
};

TEST(SgrParameters, PcColoursMapToAnsiColours) {
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int fg = 0; fg < 16; ++fg)
    EXPECT_EQ(sgr_parameters(uint8_t(fg)), std::to_string(foreground[fg]) + ";40") << fg;
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int bg = 0; bg < 8; ++bg)
    EXPECT_EQ(sgr_parameters(uint8_t(bg << 4 | 7)), "37;" + std::to_string(background[bg])) << bg;
  EXPECT_EQ(sgr_parameters(0x9E), "93;44;5");
}

TEST(Presenter, FirstCellsSetEveryAttributeAndShowGlyphs) {
  Screen screen;
  screen.goto_xy(3, 2);
  screen.text_color(14);
  screen.text_background(1);
  screen.write(std::string{'\xa0', '\x01', '\0', '\xc4'});
  Presenter presenter;
  EXPECT_EQ(presenter.present(screen), "\x1b[2;3H\x1b[0;93;44m" "á☺ ─");
}

TEST(Presenter, CellsNeverWrittenAreLeftAlone) {
  Screen screen;
  screen.goto_xy(1, 5);
  screen.write("ab");
  Presenter presenter;
  EXPECT_EQ(presenter.present(screen), "\x1b[5H\x1b[0;37;40mab");
}

TEST_F(PresentedScreen, NothingChangedSendsNothing) {
  EXPECT_EQ(presenter.present(screen), "");
  screen.goto_xy(5, 5);
  screen.write('x');
  presenter.present(screen);
  // Writing a cell again as it was is no change.
  screen.goto_xy(5, 5);
  screen.write('x');
  EXPECT_EQ(presenter.present(screen), "");
}

TEST_F(PresentedScreen, OnlyChangedCellsAreSent) {
  screen.goto_xy(40, 10);
  screen.write("XY");
  screen.goto_xy(50, 10);
  screen.write('Z');
  screen.goto_xy(1, 1);
  // The gap between is crossed by moving forward, the cursor goes home.
  EXPECT_EQ(presenter.present(screen), "\x1b[10;40HXY\x1b[8CZ\x1b[H");
}

TEST_F(PresentedScreen, CursorMoveAloneCostsAFewBytes) {
  screen.goto_xy(70, 20);
  const std::string out = presenter.present(screen);
  EXPECT_EQ(out, "\x1b[20;70H");
  EXPECT_LT(out.size(), 16u);
}

TEST_F(PresentedScreen, AttributeChangesSendOnlyTheirPart) {
  const struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x17, "\x1b[44m"},       // background only
      {0x1E, "\x1b[93m"},       // then foreground only
      {0x4C, "\x1b[91;41m"},    // both
      {0xCC, "\x1b[5m"},        // blink on
      {0x4C, "\x1b[25m"},       // blink off
  };
  for (const auto& c : cases) {
    screen.goto_xy(1, 1);
    screen.set_attr(c.attr);
    screen.write('a');
    screen.goto_xy(1, 1);
    EXPECT_EQ(presenter.present(screen), std::string(c.sgr) + "a\r") << int(c.attr);
  }
}

TEST_F(PresentedScreen, LastColumnIsFollowedByAnAbsoluteMove) {
  // Terminals differ in where the cursor stands after the last column.
  screen.goto_xy(80, 3);
  screen.write("AB");
  EXPECT_EQ(presenter.present(screen), "\x1b[3;80HA\x1b[4HB");
}

TEST_F(PresentedScreen, InvalidateSendsEverythingWrittenAgain) {
  screen.goto_xy(10, 10);
  screen.text_color(12);
  screen.write("red");
  Presenter fresh;
  const std::string from_nothing = fresh.present(screen);
  presenter.present(screen);
  presenter.invalidate();
  EXPECT_EQ(presenter.present(screen), from_nothing);
}

// The window's title goes when it changes, and only then; a control
// character of a file's name cannot end it early.
TEST_F(PresentedScreen, TheTitleIsSentWhenItChanges) {
  screen.set_title("praca.tex");
  EXPECT_EQ(presenter.present(screen), "\x1b]2;praca.tex\a");
  EXPECT_EQ(presenter.present(screen), "");
  screen.set_title("* zl\x1b]0;y\x07.tex");
  EXPECT_EQ(presenter.present(screen), "\x1b]2;* zl?]0;y?.tex\a");
}

// A presenter whose output goes to a terminal model, checked after every
// presentation against the screen itself: each written cell's glyph and
// colours (by the PC-to-ANSI colour table, written out here again), the
// cells never written as the terminal had them, and the cursor.
struct ModelledTerminal {
  Presenter presenter;
  TerminalModel terminal;
  std::string sent;

  static ModelCell expected(const Cell& c) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = c.attr & 0x0F;
    return ModelCell{codepage::glyph(c.ch), (fg < 8 ? 30 : 90) + kAnsi[fg % 8], 40 + kAnsi[(c.attr >> 4) & 7],
                     (c.attr & 0x80) != 0};
  }

  // Presents the screen; "" when the terminal then looks as the screen
  // does, else where it differs.
  std::string show(const Screen& screen) {
    sent = presenter.present(screen);
    terminal.feed(sent);
    std::array<ModelCell, TerminalModel::kCols * TerminalModel::kRows> want{};
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        if (screen.written(c, r)) want[size_t((r - 1) * Screen::kCols + c - 1)] = expected(screen.cell(c, r));
    return terminal.difference(want, screen.cursor_col(), screen.cursor_row());
  }
};

// Rows that each show a line of their own, in light grey on black.
void draw_lines(Screen& screen, int first_line, int from_row = 1, int to_row = Screen::kRows) {
  screen.full_window();
  screen.set_attr(0x07);
  for (int row = from_row; row <= to_row; ++row) {
    screen.goto_xy(1, row);
    screen.clear_to_eol();
    const int line = first_line + row - from_row;
    screen.write("line " + std::to_string(line) + " " + std::string(size_t(10 + line * 7 % 40), char('a' + line % 26)));
  }
}

TEST(PresenterRowMoves, DeletedAndOpenedLinesMoveTheRowsBelowInAScrollRegion) {
  const struct {
    const char* what;
    int first_line;  // of rows 3..24 after the change
    bool opened;     // row 3 is then empty
    const char* moves;
  } cases[] = {
      {"a line deleted at row 3", 4, false, "\x1b[3;24r\x1b[3H\x1b[M\x1b[r"},
      {"a line opened at row 3", 2, true, "\x1b[3;24r\x1b[3H\x1b[L\x1b[r"},
  };
  for (const auto& c : cases) {
    Screen screen;
    draw_lines(screen, 1);
    screen.goto_xy(1, 25);
    screen.write("status row");
    ModelledTerminal t;
    t.show(screen);
    draw_lines(screen, c.first_line, 3, 24);
    if (c.opened) {
      screen.goto_xy(1, 3);
      screen.clear_to_eol();
    }
    EXPECT_EQ(t.show(screen), "") << c.what;
    EXPECT_EQ(t.sent.substr(0, std::string(c.moves).size()), c.moves) << c.what;
    // Besides the move only the one row that came in is written.
    EXPECT_LT(t.sent.size(), std::string(c.moves).size() + 40) << c.what;
  }
}

TEST(PresenterRowMoves, ARegionDownToTheLastRowNeedsNoScrollRegion) {
  Screen screen;
  draw_lines(screen, 1);
  ModelledTerminal t;
  t.show(screen);
  draw_lines(screen, 12, 10, 25);  // two lines deleted at row 10
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.sent.substr(0, 9), "\x1b[10H\x1b[2M");
  EXPECT_EQ(t.sent.find("\x1b[r"), std::string::npos);
}

TEST(PresenterRowMoves, RowsWithCellsNeverWrittenStayWhereTheyAre) {
  Screen screen;
  draw_lines(screen, 1, 1, 9);
  draw_lines(screen, 11, 11, 25);
  screen.goto_xy(1, 10);
  screen.write("half a row");  // the rest of row 10 is the terminal's own
  ModelledTerminal t;
  t.show(screen);
  draw_lines(screen, 2, 1, 9);
  draw_lines(screen, 12, 11, 25);
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.terminal.at(20, 10).ch, U'?');
}

TEST(PresenterCells, ABlankTailIsErasedAndAShortGapSentAgain) {
  Screen screen;
  draw_lines(screen, 1);
  ModelledTerminal t;
  screen.goto_xy(1, 5);
  screen.write("line 5 of the text shown here");
  t.show(screen);
  screen.goto_xy(1, 5);
  screen.clear_to_eol();
  screen.write("line 5 XY tHe text");
  screen.goto_xy(1, 1);
  EXPECT_EQ(t.show(screen), "");
  // From "line 5 of the text shown here": "XY" and "H" with the " t"
  // between them sent again, a move over "e text ", the rest erased.
  EXPECT_EQ(t.sent, "\r\x1b[7CXY tH\x1b[7C\x1b[K\x1b[H");
}

TEST(PresenterCells, AGapOfCellsNeverWrittenIsMovedOver) {
  Screen screen;
  screen.goto_xy(1, 3);
  screen.write('a');
  screen.goto_xy(3, 3);
  screen.write('b');
  ModelledTerminal t;
  t.show(screen);
  screen.goto_xy(1, 3);
  screen.write('A');
  screen.goto_xy(3, 3);
  screen.write('B');
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.sent, "\rA\x1b[CB");
  EXPECT_EQ(t.terminal.at(2, 3).ch, U'?');
}

// Random changes of the kinds the programs make: rows redrawn from a
// document that gains and loses lines, windows cleared and scrolled in
// other colours, short writes, cells left unwritten between them.
TEST(PresenterModel, EveryPresentationLooksAsAFullRepaintWould) {
  std::mt19937 random(20261223);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<std::string> doc;
  for (int i = 0; i < 200; ++i) doc.push_back(std::string(size_t(pick(0, 80)), char('a' + i % 26)));
  Screen screen;
  ModelledTerminal t;
  int top = 0;
  for (int step = 0; step < 400; ++step) {
    switch (pick(0, 6)) {
      case 0:
      case 1: {  // a line deleted or opened, rows 2..24 redrawn
        const int at = top + pick(0, 22);
        if (pick(0, 1))
          doc.erase(doc.begin() + at);
        else
          doc.insert(doc.begin() + at, std::string(size_t(pick(0, 80)), char('A' + step % 26)));
        [[fallthrough]];
      }
      case 2: {  // scrolled by a few lines
        top = std::clamp(top + pick(-3, 3), 0, 150);
        screen.window(1, 2, 80, 24);
        screen.set_attr(uint8_t(pick(0, 1) ? 0x13 : 0x1B));
        for (int row = 1; row <= 23; ++row) {
          screen.goto_xy(1, row);
          screen.clear_to_eol();
          screen.write(doc[size_t(top + row - 1)].substr(0, 79));
        }
        break;
      }
      case 3: {  // a message window cleared and written
        const int left = pick(1, 60), topr = pick(2, 20);
        screen.window(left, topr, pick(left, 80), pick(topr, 25));
        screen.set_attr(uint8_t(pick(0, 255)));
        screen.clear_window();
        screen.write("zprava");
        break;
      }
      case 4: {  // a full-width window scrolled up by its last row
        const int topr = pick(2, 24);
        screen.window(1, topr, 80, pick(topr + 1, 25));
        screen.set_attr(uint8_t(pick(0, 127)));
        screen.goto_xy(1, screen.win_bottom() - topr + 1);
        screen.write("posledny riadok");
        screen.new_line();
        break;
      }
      case 5: {  // two characters a few columns apart anywhere, national
                 // letters too; row 1 gets no other writes, so cells never
                 // written stay between them
        screen.full_window();
        const int col = pick(1, 75), row = pick(0, 2) ? 1 : pick(2, 25);
        screen.set_attr(uint8_t(pick(0, 255)));
        screen.goto_xy(col, row);
        screen.write(char(pick(32, 255)));
        screen.goto_xy(col + pick(2, 4), row);
        screen.write(char(pick(32, 255)));
        break;
      }
      case 6:  // the status row
        screen.full_window();
        screen.goto_xy(1, 25);
        screen.set_attr(0x70);
        screen.write(std::to_string(pick(1, 3000)) + "  ");
        break;
    }
    screen.full_window();
    screen.goto_xy(pick(1, 80), pick(1, 25));
    const std::string diff = t.show(screen);
    ASSERT_EQ(diff, "") << "step " << step;
  }
}

// The editor itself on a document of lines of different lengths, presented
// after every key.
struct PresentedEditor {
  TestEditor e;
  ModelledTerminal t;
  explicit PresentedEditor(std::string_view keys) : e(300, keys) {
    for (int i = 1; i <= 300; ++i)
      e.ed.line_table[i] = "Riadok " + std::to_string(i) + std::string(size_t(i * 37 % 60), char('a' + i % 26));
    e.place(100, 12, 1);
    redraw_text(e.ed);
    update_status_name(e.ed);
    t.show(e.screen);
  }
  // Runs the next key; "" when the terminal then looks right.
  std::string next_key() {
    main_loop_pass(e.ed);
    return t.show(e.screen);
  }
};

TEST(PresenterModel, EditorKeysLookAsAFullRepaintWould) {
  PresentedEditor p(
      "<C-Left><Down><Down><Enter>text<PgDn><PgUp><C-End><Up><C-Home><Up><Down>"
      "<End><BS><Del><C-y><Home>ab<Enter><Enter>");
  for (int key = 1; !p.e.keys.finished(); ++key) ASSERT_EQ(p.next_key(), "") << "key " << key;
}

TEST(PresenterModel, DeletingALineAndScrollingByOneSendOnlyTheNewRow) {
  const struct {
    const char* keys;
    int row;  // where the cursor starts
    size_t most_bytes;
  } cases[] = {
      {"<C-Left>", 12, 30 + 80},  // the move, the row that comes in, the status field
      {"<Down>", 23, 30 + 80},
      {"<Up>", 1, 30 + 80},
  };
  for (const auto& c : cases) {
    PresentedEditor p(c.keys);
    p.e.place(100, c.row, 1);
    redraw_text(p.e.ed);
    p.t.show(p.e.screen);
    EXPECT_EQ(p.next_key(), "") << c.keys;
    EXPECT_NE(p.t.sent.find(std::string(c.keys) == "<Up>" ? "\x1b[L" : "\x1b[M"), std::string::npos) << c.keys;
    EXPECT_LT(p.t.sent.size(), c.most_bytes) << c.keys;
  }
}

// Random keys that move rows: lines opened, deleted and joined, scrolling
// and paging, typing that wraps.
class RowMovingKeys : public random_run::RandomKeySource {
 public:
  using RandomKeySource::RandomKeySource;

 private:
  uint8_t pick_key() override {
    const int kind = pick(100);
    if (kind < 50) return uint8_t(32 + pick(95));
    if (kind < 60) return kind < 55 ? 13 : 8;  // Enter, Backspace
    static const uint8_t kMoves[] = {scan::kUp,       scan::kDown,    scan::kPgUp,     scan::kPgDn,
                                     scan::kCtrlHome, scan::kCtrlEnd, scan::kCtrlLeft, scan::kDel};
    return extended(kMoves[pick(sizeof kMoves)]);
  }
};

class PresenterOnEditor : public editor_files::InScratchDir {};

// Long random typing in the middle of a document: words and blanks that
// wrap, the keys the typing aids act on, national letters, line-editing
// keys, pastes of several lines, scrolling and paging, math mode and the
// layout. After every key the terminal must look as the screen does, and
// the screen as a full repaint of the document would.
class TypingAndPasting : public KeySource {
 public:
  explicit TypingAndPasting(unsigned seed) : rng_(seed) {}
  uint8_t read_code() override {
    if (queue_.empty()) pick();
    const uint8_t code = queue_.front();
    queue_.pop_front();
    return code;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  void pick() {
    const int kind = pick(100);
    if (kind < 55) {  // letters and blanks, and the keys the typing aids act on
      static const char kTyped[] = "aaeeiioouusstvkz      ..,,::!?%{}\\$^_1234567890+=";
      queue_.push_back(uint8_t(kTyped[pick(int(sizeof kTyped) - 1)]));
    } else if (kind < 60) {  // national letters of the code page
      static const uint8_t kNational[] = {0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0x9F, 0xA7, 0x87, 0x8D, 0x9B};
      queue_.push_back(kNational[pick(int(sizeof kNational))]);
    } else if (kind < 68) {  // Enter, Backspace, Ctrl+J, Ctrl+Y, Tab, Ctrl+\, Ctrl+T, Ctrl+K, Ctrl+U
      static const uint8_t kControls[] = {13, 13, 8, 8, 10, 25, 9, 28, 20, 11, 21};
      queue_.push_back(kControls[pick(int(sizeof kControls))]);
    } else if (kind < 72) {  // a paste of a few lines, one perhaps longer than a row
      queue_.insert(queue_.end(), {0, scan::kPasteStart});
      for (int line = pick(4); line >= 0; --line) {
        for (int c = pick(line == 1 ? 200 : 40); c > 0; --c) queue_.push_back(pick(6) ? uint8_t('a' + pick(26)) : ' ');
        if (line > 0) queue_.push_back(13);
      }
      queue_.insert(queue_.end(), {0, scan::kPasteEnd});
    } else {  // moves, scrolling, math mode, the layout, the line clip
      static const uint8_t kMoves[] = {
          scan::kUp,        scan::kDown,       scan::kPgUp,     scan::kPgDn,          scan::kLeft,
          scan::kRight,     scan::kEnd,        scan::kHome,     scan::kDel,           scan::kCtrlLeft,
          scan::kCtrlRight, scan::kIns,        scan::f(8),      scan::f(10),          scan::kCtrlHome,
          scan::kCtrlEnd,   scan::kAltMinus,   scan::alt_letter('l'), scan::alt_letter('k'), scan::alt_letter('y')};
      queue_.insert(queue_.end(), {0, kMoves[size_t(pick(int(sizeof kMoves)))]});
    }
  }
  std::mt19937 rng_;
  std::deque<uint8_t> queue_;
};

void type_in_the_middle(Editor& ed, Screen& screen, int keys) {
  ed.kb_layout = ed.text_layout = 2;
  ed.cur_line = ed.line_count / 2;
  ed.scr_row = 12;
  ed.cur_col = 1;
  redraw_text(ed);
  ModelledTerminal t;
  ASSERT_EQ(t.show(screen), "");
  for (int key = 1; key <= keys; ++key) {
    main_loop_pass(ed);
    ASSERT_EQ(t.show(screen), "") << "key " << key;
    random_run::check_after_key(ed, key);
  }
}

TEST_F(PresenterOnEditor, TypingAndPastingInTheMiddleOfTheDemoLookAsAFullRepaint) {
  Screen screen;
  TypingAndPasting keys(11);
  auto ed = random_run::start_on_demo(screen, keys);
  EXPECT_EQ(screen.title(), "demo.tex");
  type_in_the_middle(*ed, screen, 4000);
  EXPECT_EQ(screen.title(), ed->modified ? "* demo.tex" : "demo.tex") << "the mark of unsaved changes";
}

TEST_F(PresenterOnEditor, TypingAndPastingInTheMiddleOfLongLinesLookAsAFullRepaint) {
  std::string text;
  for (int i = 0; i < 120; ++i) {
    for (int w = 0; w < (i % 3 == 0 ? 40 : 6); ++w) text += "slovo" + std::to_string(w) + " ";
    text += "\n";
  }
  test_files::write_bytes("dlhe.tex", text);
  std::filesystem::copy_file(std::filesystem::path(SOURCE_DIR) / "data" / "latex.frm", "latex.frm");
  Screen screen;
  TypingAndPasting keys(23);
  Editor ed(screen, keys);
  ASSERT_TRUE(start_editor(ed, {"dlhe.tex", "latex.frm"}));
  ASSERT_TRUE(document_load_cycle(ed));
  ASSERT_EQ(ed.doc_kind, DocumentKind::Today);
  type_in_the_middle(ed, screen, 4000);
}

TEST_F(PresenterOnEditor, RandomKeysOverTheDemoLookAsTheScreen) {
  Screen screen;
  RowMovingKeys keys(7);
  auto ed = random_run::start_on_demo(screen, keys);
  ModelledTerminal t;
  ASSERT_EQ(t.show(screen), "");
  for (int key = 1; key <= 3000; ++key) {
    main_loop_pass(*ed);
    ASSERT_EQ(t.show(screen), "") << "key " << key;
  }
}

}  // namespace
