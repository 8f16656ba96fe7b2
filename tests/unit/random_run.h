// Runs of random keys over the demo document: the editor started on copies
// of the shipped files in the current directory, and what must hold after
// every key, whatever was pressed: a well-formed document, the cursor on
// one of its lines inside the window, and text rows showing the lines they
// stand for.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/encodings/codepage.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/startup.h"

namespace random_run {

// A key source of random PC key codes: a subclass picks each key, and an
// extended key's scan code follows its 0 by itself.
class RandomKeySource : public KeySource {
 public:
  explicit RandomKeySource(unsigned seed) : rng_(seed) {}
  // A "/" becomes "_", so that a name typed into a prompt stays inside
  // the test's scratch directory.
  uint8_t read_code() override {
    if (pending_scan_) return std::exchange(pending_scan_, uint8_t(0));
    const uint8_t code = pick_key();
    return code == '/' ? uint8_t('_') : code;
  }

 protected:
  // The next key: a character code, or extended(scan).
  virtual uint8_t pick_key() = 0;
  uint8_t extended(uint8_t scan) {
    pending_scan_ = scan;
    return 0;
  }
  int pick(size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }

 private:
  std::mt19937 rng_;
  uint8_t pending_scan_ = 0;
};

// An editor on demo.tex and latex.frm, copied afresh, after its first load.
inline std::unique_ptr<Editor> start_on_demo(Screen& screen, KeySource& keys) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(SOURCE_DIR) / "data" / "demo.tex", "demo.tex", fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", "latex.frm", fs::copy_options::overwrite_existing);
  auto ed = std::make_unique<Editor>(screen, keys);
  EXPECT_TRUE(start_editor(*ed, {"demo.tex", "latex.frm"}));
  EXPECT_TRUE(document_load_cycle(*ed));
  return ed;
}

// The text row of window row r as the document's line would be drawn,
// with the completion popup's row over it while the popup is shown: the
// code-page bytes, and as UTF-8 for readable failures.
inline std::string expected_row_bytes(const Editor& ed, int r) {
  const int i = ed.view.cur_line - ed.view.scr_row + r;
  std::string text = i >= 1 && i <= ed.doc.line_count ? ed.doc.line_table[i].str() : "";
  const bool marked =
      i >= 1 && i <= ed.doc.line_count && ed.doc.line_table.continued(i) && text.size() < size_t(Screen::kCols);
  text.resize(Screen::kCols, ' ');
  if (marked) text.back() = '\x1A';  // a run's row that goes on
  const int hint = r - ed.popup.top + 1;
  if (hint >= 1 && hint <= ed.popup.hint_count) {
    const std::string label = " F" + std::to_string(hint) + " " + ed.popup.hints[size_t(hint)].str() + " ";
    text.replace(size_t(ed.popup.col - 1), label.size(), label);
  }
  return text;
}
inline std::string expected_row(const Editor& ed, int r) { return codepage::kam_to_utf8(expected_row_bytes(ed, r)); }

inline std::string shown_row_bytes(const Screen& s, int r) {
  std::string out(Screen::kCols, ' ');
  for (int c = 1; c <= Screen::kCols; ++c) out[size_t(c - 1)] = char(s.cell(c, r + 1).ch);
  return out;
}
inline std::string shown_row(const Screen& s, int r) { return codepage::kam_to_utf8(shown_row_bytes(s, r)); }

// What holds after every key, whatever was pressed: the first thing that
// does not, empty when all do.
inline std::string editor_invariants(const Editor& ed) {
  const auto n = [](int v) { return std::to_string(v); };
  if (ed.doc.line_count < 1 || ed.doc.line_count > ed.doc.lines_alloc) return "line count " + n(ed.doc.line_count);
  if (ed.view.cur_line < 1 || ed.view.cur_line > ed.doc.line_count) return "cur_line " + n(ed.view.cur_line);
  // Rows above line 1 show the empty lines before it (a jump to line 1 on
  // the bottom row does that).
  if (ed.view.scr_row < 1 || ed.view.scr_row > 23) return "scr_row " + n(ed.view.scr_row);
  const Block& b = ed.block;
  if (b.block_start != 0 && !(1 <= b.block_start && b.block_start <= b.block_end && b.block_end <= ed.doc.line_count))
    return "block " + n(b.block_start) + "-" + n(b.block_end);
  // The last-edit position is a place in the line table. The jump mark may
  // name a line past the document (deleting lines does not move it, and
  // Alt+G keeps a line that is not there, so that Alt+V reports it), but
  // always one that its field of the position line can hold, and its
  // column and row are a place in the window.
  if (ed.view.edit_line < 1 || ed.view.edit_line > ed.doc.lines_alloc || ed.view.edit_col < 1 ||
      ed.view.edit_col > 80 || ed.view.edit_row < 1 || ed.view.edit_row > 23)
    return "the last-edit position at line " + n(ed.view.edit_line) + " column " + n(ed.view.edit_col) + " row " +
           n(ed.view.edit_row);
  if (ed.view.jump_line < -9999 || ed.view.jump_line > 99999 || ed.view.jump_col < 1 || ed.view.jump_col > 80 ||
      ed.view.jump_row < 1 || ed.view.jump_row > 23)
    return "the jump mark at line " + n(ed.view.jump_line) + " column " + n(ed.view.jump_col) + " row " +
           n(ed.view.jump_row);
  if (ed.screen.win_top() != 2) return "the editor window is not the active one";
  if (ed.screen.cursor_row() != ed.view.scr_row + 1) return "the cursor is off its row";
  if (ed.screen.cursor_col() != ed.view.cur_col)
    return "the screen cursor in column " + n(ed.screen.cursor_col()) + ", the cursor's column " + n(ed.view.cur_col);
  for (int i = -kLinesBeforeFirst; i <= 0; ++i)
    if (!ed.doc.line_table[i].empty()) return "line " + n(i) + " before the first is not empty";
  for (int i = 1; i <= ed.doc.line_count; ++i)
    if (ed.doc.line_table[i].size() > 80) return "line " + n(i) + " is longer than 80";
  // The rows: the lines, with the completion popup over them while it is
  // shown.
  for (int r = 1; r <= 23; ++r)
    if (shown_row_bytes(ed.screen, r) != expected_row_bytes(ed, r))
      return "row " + n(r) + " shows '" + shown_row(ed.screen, r) + "', not '" + expected_row(ed, r) + "'";
  return "";
}

// The checks after key number `key`; a failure ends the run.
inline void check_after_key(const Editor& ed, int key) {
  ASSERT_FALSE(ed.session.ending) << "key " << key;
  ASSERT_EQ(editor_invariants(ed), "") << "key " << key;
}

}  // namespace random_run
