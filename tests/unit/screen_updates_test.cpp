// What the presenter sends while the whole editor runs: after every key the
// terminal (a model fed the bytes) shows what a full repaint would, and a
// key that moves rows sends little more than the new ones.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "common/encodings/codepage.h"
#include "common/terminal/presenter.h"
#include "editor/top/main_loop.h"
#include "tests/unit/editor_files.h"
#include "tests/unit/editor_fixture.h"
#include "tests/unit/random_run.h"
#include "tests/unit/terminal_model.h"

namespace {

// The editor itself on a document of lines of different lengths, presented
// after every key.
struct PresentedEditor {
  TestEditor e;
  ModelledTerminal t;
  explicit PresentedEditor(std::string_view keys) : e(300, keys) {
    for (int i = 1; i <= 300; ++i)
      e.ed.doc.line_table[i] = "Riadok " + std::to_string(i) + std::string(size_t(i * 37 % 60), char('a' + i % 26));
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
      static const uint8_t kMoves[] = {scan::kUp,
                                       scan::kDown,
                                       scan::kPgUp,
                                       scan::kPgDn,
                                       scan::kLeft,
                                       scan::kRight,
                                       scan::kEnd,
                                       scan::kHome,
                                       scan::kDel,
                                       scan::kCtrlLeft,
                                       scan::kCtrlRight,
                                       scan::kIns,
                                       scan::f(8),
                                       scan::f(10),
                                       scan::kCtrlHome,
                                       scan::kCtrlEnd,
                                       scan::kAltMinus,
                                       scan::alt_letter('l'),
                                       scan::alt_letter('k'),
                                       scan::alt_letter('y')};
      queue_.insert(queue_.end(), {0, kMoves[size_t(pick(int(sizeof kMoves)))]});
    }
  }
  std::mt19937 rng_;
  std::deque<uint8_t> queue_;
};

void type_in_the_middle(Editor& ed, Screen& screen, int keys) {
  ed.modes.kb_layout = ed.modes.text_layout = 2;
  ed.view.cur_line = ed.doc.line_count / 2;
  ed.view.scr_row = 12;
  ed.view.cur_col = 1;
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
  EXPECT_EQ(screen.title(), ed->doc.modified ? "* demo.tex" : "demo.tex") << "the mark of unsaved changes";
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
  ASSERT_EQ(ed.doc.kind, DocumentKind::Today);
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
