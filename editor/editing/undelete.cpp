/*
 * Deletes text at the cursor and brings it back from the buffers in ed.undelete. A deletion reads
 * its text while the line still holds it, stores and counts it, and only then erases and repaints.
 * Columns and lines count from 1, so column c is index c - 1 of a string. The restoring functions
 * for characters and words hand their text to the caller, while restore_line puts its line into
 * the document itself. Successive Dels form a run tracked by del_run_pos and last_del; Backspace
 * and the restoring of a character end it.
 */
#include "editor/editing/undelete.h"

#include <algorithm>

#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr size_t kDelRunKeeps = 79;  // a Del keeps one character less than the buffer holds
// Reached after the 80th Del of a run, so the 81st starts a new run at the front of the buffer.
constexpr int kDelRunEnd = 80;
constexpr int kLongestDeletedWord = 33;

void erase_from_line(Editor& ed, int col, int count) {
  std::string line = current_line(ed).str();
  line.erase(size_t(col - 1), size_t(count));
  current_line(ed) = line;
}

// Puts `text` in front of a bounded buffer; the end falls off.
template <size_t N>
void put_in_front(ShortString<N>& buffer, std::string_view text) {
  buffer = std::string(text) + buffer.str();
}

// A deleted line leaves the block: a line above it moves the block up, a
// line inside it makes it shorter, and a block left without lines is gone.
void block_after_deleted_line(Editor& ed, int deleted) {
  if (ed.block.block_start == 0) return;
  if (deleted < ed.block.block_start) {
    --ed.block.block_start;
    --ed.block.block_end;
  } else if (deleted <= ed.block.block_end) {
    --ed.block.block_end;
  }
  if (ed.block.block_end < ed.block.block_start) {
    ed.block.block_start = 0;
    ed.block.block_end = -1;
  }
}

void empty_the_only_line(Editor& ed) {
  ed.block.block_start = 0;
  ed.block.block_end = -1;
  const Line& line = current_line(ed);
  // `line` refers to the live line, so counting and storing must come before clear().
  count_removed(ed, line.view(), int(line.size()));
  push_deleted_line(ed, line.view());
  current_line(ed).clear();
  rewrite_current_line(ed);
  ed.view.jump_line = 1;
  put_cursor(ed, 1);
  update_status(ed);
}

// After a line was deleted the window keeps its bottom row on the
// document: when the rows below the cursor would reach past the end, the
// rows above the cursor move down one row.
void repaint_after_deleted_line(Editor& ed) {
  if (ed.view.scr_row == text_rows(ed)) {
    if (ed.view.cur_line == ed.doc.line_count)
      redraw_text_bottom(ed);
    else
      redraw_from_row(ed);
  } else if (text_rows(ed) - ed.view.scr_row >= ed.doc.line_count - ed.view.cur_line) {
    ++ed.view.scr_row;
    ed.view.cur_col = 1;
    redraw_text(ed);
  } else {
    redraw_from_row(ed);
  }
}

}  // namespace

int deleted_word_start(std::string_view line, int e) {
  // In "x \alpha" with e = 8 the result is 3. An e past the end starts at the last character, and
  // an empty line gives 1.
  for (int col = std::min(e, int(line.size())); col >= 1; --col) {
    const char c = line[size_t(col - 1)];
    if (c == '\\' || c == ' ') return col;
  }
  return 1;
}

size_t restored_word_length(std::string_view words) {
  // The search skips the first character, which may be the delimiter deleted with the word:
  // "\beta\alpha" gives 5.
  const size_t end = words.find_first_of(" \\", 1);
  return end == std::string_view::npos ? words.size() : end;
}

std::string add_to_del_run(std::string_view buffer, int run_pos, char ch) {
  std::string b(buffer);
  // Deleting "a" and then "b" in front of an older "xyz" gives "axyz" and then "abxyz", so a run
  // stays in reading order. The min keeps insert from throwing when run_pos lies past the end.
  b.insert(std::min(size_t(run_pos), b.size()), 1, ch);
  if (b.size() > kDelRunKeeps) b.resize(kDelRunKeeps);
  return b;
}

void push_deleted_line(Editor& ed, std::string_view line) {
  auto& slots = ed.undelete.deleted_lines;
  // Slot 1 is the newest and slot 0 takes no part. The move starts at the high end, so no slot is
  // overwritten before its line has moved on.
  std::move_backward(slots.begin() + 1, slots.end() - 1, slots.end());
  slots[1] = line;
  ed.undelete.last_deleted_line = line;
}

void pop_deleted_line(Editor& ed) {
  auto& slots = ed.undelete.deleted_lines;
  std::move(slots.begin() + 2, slots.end(), slots.begin() + 1);
  // The move down puts nothing new into the last slot, so it is emptied here, and
  // last_deleted_line then follows slot 1 again.
  slots[kDeletedLineSlots].clear();
  ed.undelete.last_deleted_line = slots[1];
}

void delete_char_before(Editor& ed) {
  const int x = cursor_column(ed);
  // Nothing happens in column 1: Backspace does not join lines here.
  if (x == 1) return;
  ed.doc.modified = true;
  const int c = x - 1;
  // The character goes in front of the buffer, so a position counted by a Del run would no longer
  // fit.
  ed.undelete.del_run_pos = 0;
  // Past the end of the line there is no character to take, and the cursor just steps left.
  if (c <= current_length(ed)) {
    const char ch = current_line(ed).at(c);
    put_in_front(ed.undelete.deleted_chars, std::string_view(&ch, 1));
    // Backspacing over a command collects it in reading order, so the
    // environment word is complete when its backslash goes.
    const std::string_view collected = ed.undelete.deleted_chars.view();
    if (collected.starts_with("\\begin{")) --ed.doc.env_balance;
    if (collected.starts_with("\\end{")) ++ed.doc.env_balance;
    // Losing a "}" leaves one more brace open, so the balance rises; losing a "{" lowers it.
    if (ch == '}') ++ed.doc.brace_balance;
    if (ch == '{') --ed.doc.brace_balance;
    keep_balances_in_range(ed);
    erase_from_line(ed, c, 1);
  }
  rewrite_current_line(ed);
  put_cursor(ed, c);
  update_status(ed);
}

void delete_char_at(Editor& ed) {
  const int x = cursor_column(ed);
  if (x > current_length(ed)) return;
  ed.doc.modified = true;
  const UndeleteBuffers::DelPlace here{ed.view.cur_line, x, ed.view.scr_row, ed.doc.line_count};
  // Del leaves the cursor in its column, so the run goes on only while line, column, screen row
  // and line count all match the previous Del.
  if (!(here == ed.undelete.last_del) || ed.undelete.del_run_pos >= kDelRunEnd) ed.undelete.del_run_pos = 0;
  const char ch = current_line(ed).at(x);
  // The run as collected, ending with this character, whether or not the
  // bounded buffer keeps it.
  std::string run = ed.undelete.deleted_chars.str().substr(0, size_t(ed.undelete.del_run_pos));
  run += ch;
  ed.undelete.deleted_chars = add_to_del_run(ed.undelete.deleted_chars.view(), ed.undelete.del_run_pos, ch);
  ++ed.undelete.del_run_pos;
  ed.undelete.last_del = here;
  count_deleted_character(ed, run);
  erase_from_line(ed, x, 1);
  rewrite_current_line(ed, x);
  put_cursor(ed, x);
  update_status(ed);
}

std::string take_restored_char(Editor& ed) {
  if (ed.undelete.deleted_chars.empty()) return "";
  ed.undelete.del_run_pos = 0;
  // The counter gets the buffer with the character still in front, so this must come before the
  // cut.
  count_restored_character(ed, ed.undelete.deleted_chars.view());
  const std::string first(1, ed.undelete.deleted_chars.at(1));
  ed.undelete.deleted_chars = ed.undelete.deleted_chars.view().substr(1);
  return first;
}

void delete_word(Editor& ed) {
  const std::string line = current_line(ed).str();
  const int length = int(line.size());
  int x = cursor_column(ed);
  // A cursor past the end moves onto the last character. On a line of one character it stays,
  // since column 1 would end the call below with nothing deleted.
  if (x > length && length >= 2) x = length;
  if (x > 1 && current_line(ed).at(x) == ' ') --x;
  put_cursor(ed, x);
  if (length == 0 || x == 1) {
    update_status(ed);  // the cursor may have stepped back off a blank
    return;
  }

  const int e = x;
  // In "ab \alpha" with the cursor in column 9, s is 4 and "\alpha" goes, leaving "ab " and the
  // cursor in column 4.
  const int s = deleted_word_start(line, e);
  ed.doc.modified = true;
  if (e - s + 1 > kLongestDeletedWord) {
    // The column is saved first because the message moves the screen cursor to the status row.
    ed.view.cur_col = x;
    set_message_colours(ed);
    ed.screen.goto_xy(1, status_row(ed));
    ed.screen.write(kWordTooLong);
    set_text_colours(ed);
    put_cursor(ed, ed.view.cur_col);
    return;
  }
  const std::string word = line.substr(size_t(s - 1), size_t(std::min(e, length) - s + 1));
  count_removed(ed, word, int(word.size()));
  put_in_front(ed.undelete.deleted_words, word);
  erase_from_line(ed, s, int(word.size()));
  rewrite_current_line(ed);
  put_cursor(ed, s);
  update_status(ed);
}

std::string take_restored_word(Editor& ed) {
  if (ed.undelete.deleted_words.size() < 2) return "";
  // A copy, because the buffer is overwritten before the word is returned.
  const std::string words = ed.undelete.deleted_words.str();
  const size_t n = restored_word_length(words);
  ed.undelete.deleted_words = std::string_view(words).substr(n);
  return words.substr(0, n);
}

void delete_line(Editor& ed) {
  if (ed.doc.line_count == 1 && current_line(ed).empty()) return;
  ed.doc.modified = true;
  if (ed.doc.line_count == 1) return empty_the_only_line(ed);

  const int deleted = ed.view.cur_line;
  const Line& line = current_line(ed);
  // `line` refers to the live line, so its text is stored and counted before the table changes.
  push_deleted_line(ed, line.view());
  count_removed(ed, line.view(), int(line.size()));
  block_after_deleted_line(ed, deleted);
  if (ed.view.cur_line < ed.doc.line_count) {
    ed.doc.line_table.remove_lines(ed.view.cur_line, ed.view.cur_line, ed.doc.line_count);
    --ed.doc.line_count;
  } else {
    --ed.doc.line_count;
    --ed.view.cur_line;
    // The line before is now the last one, so its continued mark goes.
    ed.doc.line_table.set_continued(ed.view.cur_line, false);
  }
  // A jump mark on line 1 stays on line 1: there is no line before it.
  if (ed.view.jump_line >= ed.view.cur_line && ed.view.jump_line > 1) --ed.view.jump_line;
  if (ed.view.edit_line > ed.view.cur_line) --ed.view.edit_line;
  keep_places_in_document(ed);
  repaint_after_deleted_line(ed);
}

void restore_line(Editor& ed) {
  const auto& slots = ed.undelete.deleted_lines;
  // An empty slot and a stored empty line look alike. An empty line on top is restored while an
  // older slot holds text, but not when all slots are empty.
  const bool stored = std::any_of(slots.begin() + 1, slots.end(), [](const Line& l) { return !l.empty(); });
  if (!stored || ed.doc.line_count >= ed.doc.lines_max) return;
  open_lines(ed, 1);
  current_line(ed) = ed.undelete.last_deleted_line;
  const Line& line = current_line(ed);
  count_inserted(ed, line.view(), int(line.size()));
  // Popping replaces last_deleted_line, so it must follow the copy into the document.
  pop_deleted_line(ed);
  ed.view.cur_col = 1;
  if (ed.view.scr_row == text_rows(ed)) ed.view.scr_row = text_rows(ed) - 1;
  redraw_text(ed);
}
