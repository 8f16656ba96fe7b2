/*
 * Keeps the document's lines in one contiguous block of memory and opens or closes gaps in it by
 * moving bytes. The store is first sized from the free memory; edits then work at cur_line and
 * shift the lines below it. The line limit is a separate check, since opening lines grows the
 * table instead of refusing.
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

Line* cleared_lines(size_t count) {
  auto* lines = static_cast<Line*>(std::calloc(count, sizeof(Line)));
  if (!lines) throw std::bad_alloc();
  return lines;
}

}  // namespace

void LineTable::allocate(int lines_alloc) {
  size_ = size_t(lines_alloc + kLinesBeforeFirst + 1);
  lines_.reset(cleared_lines(size_));
}

// Growing moves the table to new memory, so references and pointers to lines taken earlier are no
// longer valid. Lines beyond the old end start out as zero bytes.
void LineTable::ensure(int index) {
  if (index <= highest()) return;
  const size_t size = size_t(index + kLinesBeforeFirst + 1);
  Line* grown = cleared_lines(size);
  if (size_ > 0) std::memcpy(grown, lines_.get(), size_ * sizeof(Line));
  lines_.reset(grown);
  size_ = size;
}

void LineTable::move_lines(int from, int to, int dest) {
  if (to < from || dest == from) return;
  std::memmove(&(*this)[dest], &(*this)[from], size_t(to - from + 1) * sizeof(Line));
}

// With 90080 bytes free, room is 80080 and n is 80079 / 80 = 1000; with 90000 free it is 999,
// since n * 80 must stay below room.
LineStoreSize line_store_size(int64_t free_bytes) {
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

void allocate_line_store(Editor& ed, int64_t free_bytes) {
  const LineStoreSize size = line_store_size(free_bytes);
  ed.lines_alloc = size.lines_alloc;
  ed.lines_max = size.lines_max;
  ed.lines_warn = size.lines_warn;
  ed.line_table.allocate(ed.lines_alloc);
  ed.line_count = 0;
}

void open_lines(Editor& ed, int n) {
  ed.modified = true;
  if (ed.block.block_start != 0) {
    // With a block of 5 to 8 and two lines opened, a cursor on 3 shifts it to 7 to 10, while a
    // cursor on 6 stretches it to 5 to 10.
    if (ed.cur_line < ed.block.block_start) {
      ed.block.block_start += n;
      ed.block.block_end += n;
    }
    if (ed.block.block_start <= ed.cur_line && ed.cur_line < ed.block.block_end) ed.block.block_end += n;
  }
  if (ed.jump_line > ed.cur_line) ed.jump_line += n;
  if (ed.edit_line > ed.cur_line) ed.edit_line += n;
  // Typing may go on past the out-of-lines warning; the table grows rather
  // than letting the document run off its end.
  ed.line_table.ensure(ed.line_count + n);
  ed.line_table.move_lines(ed.cur_line, ed.line_count, ed.cur_line + n);
  ed.line_count += n;
}

bool has_room_for_lines(const Editor& ed, int n) { return ed.line_count + n <= ed.lines_max; }

void close_lines(Editor& ed, int n) {
  ed.modified = true;
  if (ed.block.block_start != 0) {
    if (ed.cur_line < ed.block.block_start) {
      ed.block.block_start -= n;
      ed.block.block_end -= n;
    }
    if (ed.block.block_start <= ed.cur_line && ed.cur_line < ed.block.block_end) ed.block.block_end -= n;
  }
  if (ed.cur_line + n - 1 < ed.line_count) {
    ed.line_table.move_lines(ed.cur_line + n, ed.line_count, ed.cur_line);
    ed.line_count -= n;
  } else {
    ed.line_count = ed.cur_line - 1;
  }
}

void delete_block_lines(Editor& ed, int n) {
  ed.modified = true;
  // Counting must come before the move, which overwrites the text. It covers the block's lines
  // while the move drops n lines from cur_line, so the caller must stand at block_start with n
  // equal to the block's length.
  for (int i = ed.block.block_start; i <= ed.block.block_end; ++i) {
    const Line& line = ed.line_table[i];
    count_removed(ed, line.view(), int(line.size()));
  }
  // Deleting everything still leaves one empty line for the cursor to stand on.
  if (ed.block.block_start == 1 && ed.block.block_end == ed.line_count) {
    ed.line_count = 1;
    ed.cur_line = 1;
    ed.line_table[1].clear();
    ed.scr_row = 23;
    ed.env_balance = 0;
    ed.brace_balance = 0;
    return;
  }
  if (ed.cur_line + n - 1 < ed.line_count) {
    ed.line_table.move_lines(ed.cur_line + n, ed.line_count, ed.cur_line);
    ed.line_count -= n;
    if (ed.cur_line > 1) --ed.cur_line;
    ed.scr_row = 23;
  } else if (ed.cur_line > 1) {
    --ed.cur_line;
    ed.line_count = ed.cur_line;
  }
}
