// Long runs of random keys with the navigation keys among them, over the
// demo document: marking, copying, moving and deleting blocks, the line
// clip, searches and replacements answered at random, brackets and jumps
// leave the document well formed, the cursor on a line of it and the text
// rows showing the lines they stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/codepage.h"
#include "editor/core/editor.h"
#include "editor/core/main_loop.h"
#include "editor/core/startup.h"
#include "tests/unit/editor_files.h"

namespace fs = std::filesystem;

namespace {

// Every key of the navigation commands, with typing, moving and the keys
// their questions and prompts take; the keys that end the editor are
// left out so that a run goes on.
class NavigationKeys : public KeySource {
 public:
  explicit NavigationKeys(unsigned seed) : rng_(seed) {}
  uint8_t read_code() override {
    if (pending_scan_) return std::exchange(pending_scan_, uint8_t(0));
    const int kind = pick(100);
    if (kind < 30) return uint8_t("aey{}()[] \\sl"[pick(13)]);
    if (kind < 45) return uint8_t("yn\r\x1b\x08"[pick(5)]);
    if (kind < 50) return uint8_t('0' + pick(10));
    static const uint8_t kExtended[] = {
        scan::alt_letter('b'), scan::alt_letter('h'), scan::alt_letter('p'), scan::alt_f(8),
        scan::alt_letter('m'), scan::alt_f(7),        scan::kAltMinus,       scan::alt_letter('l'),
        scan::alt_letter('k'), scan::alt_letter('i'), scan::ctrl_f(8),       scan::alt_letter('f'),
        scan::alt_letter('c'), scan::alt_letter('r'), scan::alt_letter('t'), scan::alt_letter('a'),
        scan::alt_letter('j'), scan::alt_letter('v'), scan::alt_letter('g'), scan::f(1),
        scan::f(2),            scan::f(3),            scan::f(4),            scan::kRight,
        scan::kLeft,           scan::kUp,             scan::kDown,           scan::kPgDn,
        scan::kPgUp,           scan::kEnd,            scan::kCtrlLeft,       scan::kIns};
    pending_scan_ = kExtended[pick(sizeof kExtended)];
    return 0;
  }

 private:
  int pick(size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }
  std::mt19937 rng_;
  uint8_t pending_scan_ = 0;
};

class NavigationRandomKeys : public editor_files::InScratchDir {};

std::string row_text(const Screen& s, int r) {
  std::string out;
  for (int c = 1; c <= Screen::kCols; ++c) codepage::append_utf8(out, codepage::to_unicode(s.cell(c, r + 1).ch));
  return out;
}

std::string line_shown(const Editor& ed, int r) {
  const int i = ed.cur_line - ed.scr_row + r;
  std::string text = i >= 1 && i <= ed.line_count ? ed.line_table[i].str() : "";
  text.resize(Screen::kCols, ' ');
  return codepage::kam_to_utf8(text);
}

TEST_F(NavigationRandomKeys, DocumentCursorBlockAndScreenStayConsistent) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::copy_file(fs::path(SOURCE_DIR) / "data" / "demo.tex", "demo.tex", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", "latex.frm", fs::copy_options::overwrite_existing);
    Screen screen;
    NavigationKeys keys(seed);
    auto ed = std::make_unique<Editor>(screen, keys);
    ASSERT_TRUE(start_editor(*ed, {"demo.tex", "latex.frm"}));
    ASSERT_TRUE(document_load_cycle(*ed));
    ed->column_count = 2;
    ed->bracket_kind = 'a';
    for (int key = 0; key < 6000; ++key) {
      // A store taken now and then, as switching documents takes it.
      if (key % 500 == 0) {
        ed->stored_block.assign(3, Line("{ulozene}"));
        ed->second_file_first = ed->lines_alloc - 2;
      }
      main_loop_pass(*ed);
      ASSERT_FALSE(ed->ending) << "key " << key;
      ASSERT_GE(ed->line_count, 1) << "key " << key;
      ASSERT_LE(ed->line_count, ed->lines_alloc) << "key " << key;
      ASSERT_GE(ed->cur_line, 1) << "key " << key;
      ASSERT_LE(ed->cur_line, ed->line_count) << "key " << key;
      ASSERT_GE(ed->scr_row, 1) << "key " << key;
      ASSERT_LE(ed->scr_row, 23) << "key " << key;
      if (ed->block_start != 0) {
        ASSERT_GE(ed->block_start, 1) << "key " << key;
        ASSERT_LE(ed->block_start, ed->block_end) << "key " << key;
      }
      ASSERT_EQ(screen.win_top(), 2) << "key " << key;
      ASSERT_EQ(screen.cursor_row(), ed->scr_row + 1) << "key " << key;
      ASSERT_LE(screen.cursor_col(), 80) << "key " << key;
      for (int i = -kLinesBeforeFirst; i <= 0; ++i) ASSERT_TRUE(ed->line_table[i].empty()) << "line " << i;
      // Alt+A colours braces on the screen only; the characters stay.
      for (int r = 1; r <= 23; ++r)
        ASSERT_EQ(row_text(screen, r), line_shown(*ed, r)) << "key " << key << ", row " << r;
    }
  }
}

}  // namespace
