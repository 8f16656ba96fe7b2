// Long runs of random keys over the demo document: whatever the user
// presses, the document stays well formed, the cursor stays in its window
// and the text rows show the lines they stand for.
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

// Random PC key codes: mostly typing, with every editing, moving and
// switching key among them; the keys that end the editor are left out so
// that a run goes on.
class RandomKeys : public KeySource {
 public:
  explicit RandomKeys(unsigned seed) : rng_(seed) {}
  uint8_t read_code() override {
    if (pending_scan_) {
      const uint8_t s = pending_scan_;
      pending_scan_ = 0;
      return s;
    }
    const int kind = pick(100);
    if (kind < 55) return uint8_t(32 + pick(95));                 // ASCII text
    if (kind < 62) return uint8_t(128 + pick(127));               // national letters
    if (kind < 72) {
      static const uint8_t kControls[] = {13, 10, 8, 9, 27, 28, 21, 3, 25, 26, 22, 32};
      return kControls[pick(sizeof kControls)];
    }
    static const uint8_t kExtended[] = {
        scan::kLeft, scan::kRight, scan::kUp, scan::kDown, scan::kHome, scan::kEnd,
        scan::kPgUp, scan::kPgDn, scan::kCtrlHome, scan::kCtrlEnd, scan::kIns, scan::kDel,
        scan::kCtrlLeft, scan::kCtrlRight, scan::alt_letter('e'), scan::alt_letter('u'),
        scan::alt_letter('d'), scan::alt_letter('s'), scan::alt_letter('o'), scan::alt_letter('y'),
        scan::f(10), scan::alt_f(10), scan::ctrl_f(10), scan::alt_f(6), scan::shift_f(2),
        scan::alt_f(9), scan::kAlt1, scan::kAlt0};
    pending_scan_ = kExtended[pick(sizeof kExtended)];
    return 0;
  }

 private:
  int pick(size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }
  std::mt19937 rng_;
  uint8_t pending_scan_ = 0;
};

class RandomKeysRun : public editor_files::InScratchDir {};

// The text row of window row r as the document's line would be drawn.
std::string expected_row(const Editor& ed, int r) {
  const int i = ed.cur_line - ed.scr_row + r;
  std::string text = i >= 1 && i <= ed.line_count ? ed.line_table[i].str() : "";
  text.resize(Screen::kCols, ' ');
  return codepage::kam_to_utf8(text);
}

std::string shown_row(const Screen& s, int r) {
  std::string out;
  for (int c = 1; c <= Screen::kCols; ++c) codepage::append_utf8(out, codepage::to_unicode(s.cell(c, r + 1).ch));
  return out;
}

TEST_F(RandomKeysRun, DocumentCursorAndScreenStayConsistent) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::copy_file(fs::path(SOURCE_DIR) / "data" / "demo.tex", "demo.tex", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", "latex.frm", fs::copy_options::overwrite_existing);
    Screen screen;
    RandomKeys keys(seed);
    auto ed = std::make_unique<Editor>(screen, keys);
    ASSERT_TRUE(start_editor(*ed, {"demo.tex", "latex.frm"}));
    ASSERT_TRUE(document_load_cycle(*ed));
    for (int key = 0; key < 10000; ++key) {
      main_loop_pass(*ed);
      ASSERT_FALSE(ed->ending) << "key " << key;
      ASSERT_GE(ed->line_count, 1) << "key " << key;
      ASSERT_LE(ed->line_count, ed->lines_alloc) << "key " << key;
      ASSERT_GE(ed->cur_line, 1) << "key " << key;
      ASSERT_LE(ed->cur_line, ed->line_count) << "key " << key;
      ASSERT_GE(ed->scr_row, 1) << "key " << key;
      ASSERT_LE(ed->scr_row, 23) << "key " << key;
      ASSERT_LE(ed->scr_row, ed->cur_line) << "key " << key;  // no row shows line 0 above the cursor
      ASSERT_EQ(screen.win_top(), 2) << "key " << key;        // the editor window is active
      ASSERT_EQ(screen.cursor_row(), ed->scr_row + 1) << "key " << key;
      for (int i = -kLinesBeforeFirst; i <= 0; ++i) ASSERT_TRUE(ed->line_table[i].empty()) << "line " << i;
      for (int r = 1; r <= 23; ++r)
        ASSERT_EQ(shown_row(screen, r), expected_row(*ed, r)) << "key " << key << ", row " << r;
    }
  }
}

}  // namespace
