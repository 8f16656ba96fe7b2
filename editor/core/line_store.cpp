/*
 * Keeps the document's lines and their marks in two parallel arrays and adjusts the block, the
 * jump mark and the last-edit position when lines come or go. allocate_line_store must run first:
 * it works out the code-page limits that set_store_limits later swaps with the fixed ones for a
 * today's document. open_lines and close_lines work at the cursor line, and line_count changes
 * only after the table has been shifted. The removing functions finish with
 * keep_places_in_document, which relies on the new line_count.
 */
#include "editor/core/line_store.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "editor/core/balance_counters.h"
#include "editor/core/editor.h"

namespace {

static_assert(std::is_trivially_copyable_v<Line>, "lines are moved and cleared as bytes");

// The caller owns the block and must release it with std::free, as LineTable's Free deleter does.
template <class T>
T* cleared(size_t count) {
  auto* items = static_cast<T*>(std::calloc(count, sizeof(T)));
  if (!items) throw std::bad_alloc();
  return items;
}

}  // namespace

void LineTable::allocate(int lines_alloc) {
  size_ = size_t(lines_alloc + kLinesBeforeFirst + 1);
  lines_.reset(cleared<Line>(size_));
  marks_.reset(cleared<uint8_t>(size_));
}

// Grows to exactly the line asked for; slots beyond the old ones are zero, thus empty lines
// without marks. Both arrays are replaced, so a Line reference or pointer taken before a call that
// grows the table is no longer valid.
void LineTable::ensure(int index) {
  if (index <= highest()) return;
  const size_t size = size_t(index + kLinesBeforeFirst + 1);
  Line* grown = cleared<Line>(size);
  auto* marks = cleared<uint8_t>(size);
  if (size_ > 0) {
    std::memcpy(grown, lines_.get(), size_ * sizeof(Line));
    std::memcpy(marks, marks_.get(), size_);
  }
  lines_.reset(grown);
  marks_.reset(marks);
  size_ = size;
}

int LineTable::continued_count(int last) const {
  if (last < 1) return 0;
  const uint8_t* first = &marks_[index(1)];
  return int(std::count_if(first, first + last, [](uint8_t m) { return (m & kContinued) != 0; }));
}

// Shifting out the continued bit leaves 0 for none, else the LineEnd plus one: a mark of 5 is a
// continued line with LineEnd 1.
std::optional<LineEnd> LineTable::line_end(int i) const {
  const int end = marks_[index(i)] >> 1;
  if (end == 0) return std::nullopt;
  return LineEnd(end - 1);
}

void LineTable::set_line_end(int i, LineEnd end) {
  marks_[index(i)] = uint8_t((marks_[index(i)] & kContinued) | ((int(end) + 1) << 1));
}

// Nothing grows here: the whole destination range must already lie in the table. Slots left behind
// keep their old text and marks.
void LineTable::move_lines(int from, int to, int dest) {
  if (to < from || dest == from) return;
  std::memmove(&(*this)[dest], &(*this)[from], size_t(to - from + 1) * sizeof(Line));
  std::memmove(&marks_[index(dest)], &marks_[index(from)], size_t(to - from + 1));
}

void LineTable::remove_lines(int from, int to, int last) {
  if (to < from) return;
  // If rows 5 and 6 go and row 6 went on into row 7, row 4 keeps its mark and now runs into the
  // old row 7. The mark of `to` has to be read before the move overwrites it.
  if (from > 1 && !continued(to)) set_continued(from - 1, false);
  move_lines(to + 1, last, from);
}

LineStoreSize line_store_size(int64_t free_bytes) {
  // With 50000 bytes free, room is 40000 and n is 39999 / 80 = 499, giving lines_max 199 and
  // lines_warn 198. The floor of 301 gives lines_max 1 and lines_warn 0.
  const int64_t room = free_bytes - 10000;
  int64_t n = kLinesCeiling;
  if (room <= int64_t(kLinesCeiling) * 80) {
    // The largest n below 3301 with n * 80 < room.
    n = room > 0 ? (room - 1) / 80 : 0;
    // Too little memory for even the reserve: keep a store that refuses
    // every document rather than one of negative size.
    n = std::max<int64_t>(n, kLineReserve + 1);
  }
  const int alloc = int(n);
  return {alloc, alloc - kLineReserve, alloc - kLineReserve - 1};
}

void set_store_limits(Editor& ed, bool today) {
  const LineStoreSize size =
      today ? LineStoreSize{kRunLinesMax + kLineReserve, kRunLinesMax, kRunLinesMax - 1} : ed.doc.code_page_store;
  ed.doc.lines_alloc = size.lines_alloc;
  ed.doc.lines_max = size.lines_max;
  ed.doc.lines_warn = size.lines_warn;
}

void allocate_line_store(Editor& ed, int64_t free_bytes) {
  ed.doc.code_page_store = line_store_size(free_bytes);
  set_store_limits(ed, false);
  // Sized for the larger of the two limits, so set_store_limits can switch between them without a
  // new table.
  ed.doc.line_table.allocate(std::max(ed.doc.lines_alloc, kRunLinesMax + kLineReserve));
  ed.doc.line_count = 0;
}

void open_lines(Editor& ed, int n) {
  ed.doc.modified = true;
  if (ed.block.block_start != 0) {
    if (ed.view.cur_line < ed.block.block_start) {
      ed.block.block_start += n;
      ed.block.block_end += n;
    }
    if (ed.block.block_start <= ed.view.cur_line && ed.view.cur_line < ed.block.block_end) ed.block.block_end += n;
  }
  // A jump mark past the document names the line Alt+G was given, which
  // moves with no text (and its field holds five digits).
  if (ed.view.jump_line > ed.view.cur_line && ed.view.jump_line <= ed.doc.line_count) ed.view.jump_line += n;
  if (ed.view.edit_line > ed.view.cur_line) ed.view.edit_line += n;
  // Typing may go on past the out-of-lines warning; the table grows rather
  // than letting the document run off its end.
  ed.doc.line_table.ensure(ed.doc.line_count + n);
  // line_count must still name the last line of the old text here; it is raised only after the
  // move.
  ed.doc.line_table.move_lines(ed.view.cur_line, ed.doc.line_count, ed.view.cur_line + n);
  for (int i = ed.view.cur_line; i < ed.view.cur_line + n; ++i) ed.doc.line_table.set_continued(i, false);
  ed.doc.line_count += n;
}

// Reaching lines_max exactly still counts as room.
bool has_room_for_lines(const Editor& ed, int n) { return ed.doc.line_count + n <= ed.doc.lines_max; }

namespace {

// A place on a line that is gone: the end of the document's last line.
void keep_in_document(const Editor& ed, int& line, int& col) {
  if (line <= ed.doc.line_count) return;
  line = std::max(ed.doc.line_count, 1);
  // One past the last character, but column 80 at most when the line is full.
  col = std::min(int(ed.doc.line_table[line].size()) + 1, 80);
}

}  // namespace

void keep_places_in_document(Editor& ed) {
  keep_in_document(ed, ed.view.edit_line, ed.view.edit_col);
  keep_in_document(ed, ed.view.jump_line, ed.view.jump_col);
  Block& b = ed.block;
  if (b.block_start != 0 && b.block_start > ed.doc.line_count) {
    b.block_start = 0;
    b.block_end = -1;
  } else if (b.block_start != 0 && b.block_end > ed.doc.line_count) {
    b.block_end = ed.doc.line_count;
  }
}

void close_lines(Editor& ed, int n) {
  ed.doc.modified = true;
  if (ed.block.block_start != 0) {
    if (ed.view.cur_line < ed.block.block_start) {
      ed.block.block_start -= n;
      ed.block.block_end -= n;
    }
    if (ed.block.block_start <= ed.view.cur_line && ed.view.cur_line < ed.block.block_end) ed.block.block_end -= n;
  }
  // A range that reaches the last line has nothing below to move up, so the document is cut before
  // the cursor line. The count can become 0; otherwise the new last line loses its continued mark,
  // as no row follows it.
  if (ed.view.cur_line + n - 1 < ed.doc.line_count) {
    ed.doc.line_table.remove_lines(ed.view.cur_line, ed.view.cur_line + n - 1, ed.doc.line_count);
    ed.doc.line_count -= n;
  } else {
    ed.doc.line_count = ed.view.cur_line - 1;
    if (ed.doc.line_count >= 1) ed.doc.line_table.set_continued(ed.doc.line_count, false);
  }
  keep_places_in_document(ed);
}

// Counting goes by the block and removal by the cursor and n, so the two must describe the same
// lines. The counting comes first, while the text is still in the table.
void delete_block_lines(Editor& ed, int n) {
  ed.doc.modified = true;
  for (int i = ed.block.block_start; i <= ed.block.block_end; ++i) {
    const Line& line = ed.doc.line_table[i];
    count_removed(ed, line.view(), int(line.size()));
  }
  // When the whole document goes, one empty line stays for the cursor to stand on.
  if (ed.block.block_start == 1 && ed.block.block_end == ed.doc.line_count) {
    ed.doc.line_count = 1;
    ed.view.cur_line = 1;
    ed.doc.line_table[1].clear();
    ed.doc.line_table.set_continued(1, false);
    ed.view.scr_row = text_rows(ed);
    ed.doc.env_balance = 0;
    ed.doc.brace_balance = 0;
    keep_places_in_document(ed);
    return;
  }
  if (ed.view.cur_line + n - 1 < ed.doc.line_count) {
    ed.doc.line_table.remove_lines(ed.view.cur_line, ed.view.cur_line + n - 1, ed.doc.line_count);
    ed.doc.line_count -= n;
    if (ed.view.cur_line > 1) --ed.view.cur_line;
    ed.view.scr_row = text_rows(ed);
  } else if (ed.view.cur_line > 1) {
    --ed.view.cur_line;
    ed.doc.line_count = ed.view.cur_line;
    ed.doc.line_table.set_continued(ed.doc.line_count, false);
  }
  keep_places_in_document(ed);
}
