#include "editor/navigation/blocks.h"

#include <algorithm>
#include <numeric>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"

namespace {

constexpr std::string_view kColumnsTooMany = "******* colum je vacsi nez nez oznaceny blok ***********";

int block_size(const Editor& ed) { return ed.block.block_end - ed.block.block_start + 1; }

bool block_allowed(const Editor& ed) {
  return block_command_allowed(ed.block.block_start, ed.block.block_end, ed.doc.line_count, ed.view.cur_line);
}

void clear_block(Editor& ed) {
  ed.block.block_start = 0;
  ed.block.block_end = -1;
}

// Lines added to the document must leave it below the out-of-lines
// warning; otherwise the warning is shown and nothing changes.
bool room_for(Editor& ed, int added) {
  if (ed.doc.line_count + added <= ed.doc.lines_warn) return true;
  out_of_lines_warning(ed);
  return false;
}

// Unmarking also forgets the deleted words and characters that Alt+S and
// Ctrl+U would bring back.
void empty_restore_buffers(Editor& ed) {
  ed.undelete.deleted_words.clear();
  ed.undelete.deleted_chars.clear();
  ed.undelete.del_run_pos = 0;
}

void count_line_in(Editor& ed, const Line& line) { count_inserted(ed, line.view(), int(line.size())); }

// Puts the block's lines, in `order` (1-based within the block), on new
// lines after the current line, which then moves onto the last of them on
// the same screen row. A block after the current line moves down with the
// text.
void copy_after_current(Editor& ed, const std::vector<int>& order) {
  const int n = int(order.size());
  ed.doc.modified = true;
  ed.doc.line_table.ensure(ed.doc.line_count + n);
  ed.doc.line_table.move_lines(ed.view.cur_line + 1, ed.doc.line_count, ed.view.cur_line + 1 + n);
  ed.doc.line_count += n;
  if (ed.view.cur_line < ed.block.block_end) {
    ed.block.block_start += n;
    ed.block.block_end += n;
  }
  // The copies keep the rows of a run together; the last of them ends its
  // line, so that the text after it stays a line of its own.
  for (int i = 0; i < n; ++i) {
    const int from = ed.block.block_start + order[size_t(i)] - 1, to = ed.view.cur_line + 1 + i;
    ed.doc.line_table[to] = ed.doc.line_table[from];
    ed.doc.line_table.set_continued(to, i + 1 < n && ed.doc.line_table.continued(from));
    count_line_in(ed, ed.doc.line_table[to]);
  }
  ed.view.cur_line += n;
}

std::vector<int> in_order(int n) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  return order;
}

// Shows the line just added to the block on the row it was left from.
void show_marked_line(Editor& ed, int line, int row) {
  Screen& s = ed.screen;
  s.goto_xy(1, row);
  s.high_video();
  s.clear_to_eol();
  s.write(ed.doc.line_table[line].view());
  s.low_video();
  put_cursor(ed, 7);
  update_status(ed);
}

}  // namespace

bool block_command_allowed(int block_start, int block_end, int line_count, int cur_line) {
  if (block_start == 0 || block_end > line_count) return false;
  return cur_line < block_start || cur_line >= block_end;
}

std::vector<int> column_copy_order(int n, int k) {
  std::vector<int> order;
  if (k < 1 || k > n) return order;
  for (int j = 1; j <= k; ++j)
    for (int i = j; i <= n; i += k) order.push_back(i);
  return order;
}

// On the last line the block takes it and the cursor stays: there is no
// line below to step onto, and moving the row alone would part the row
// from the line it shows.
void mark_down(Editor& ed) {
  if (ed.view.cur_line == ed.doc.line_count && ed.view.cur_line == ed.block.block_end) return;
  const int old_end = ed.block.block_end;
  if (ed.block.block_start == 0) ed.block.block_start = ed.view.cur_line;
  ed.block.block_end = ed.view.cur_line;
  if (ed.block.block_end <= ed.block.block_start) ed.block.block_start = ed.block.block_end;
  if (ed.view.cur_line == ed.doc.line_count) {
    redraw_text(ed);
    return;
  }
  ++ed.view.cur_line;
  if (ed.view.scr_row >= text_rows(ed)) {
    redraw_text(ed);
    return;
  }
  ++ed.view.scr_row;
  if (ed.block.block_end == old_end + 1)
    show_marked_line(ed, ed.block.block_end, ed.view.scr_row - 1);
  else
    redraw_text(ed);
}

void mark_up(Editor& ed) {
  if (ed.view.cur_line == 1 && ed.block.block_start == 1) return;
  const int old_start = ed.block.block_start;
  if (ed.block.block_start == 0) ed.block.block_end = ed.view.cur_line;
  ed.block.block_start = ed.view.cur_line;
  if (ed.block.block_start >= ed.block.block_end) ed.block.block_end = ed.block.block_start;
  if (ed.view.cur_line > 1 && ed.view.scr_row > 1) {
    --ed.view.scr_row;
    if (ed.block.block_start == old_start - 1) {
      --ed.view.cur_line;
      show_marked_line(ed, ed.block.block_start, ed.view.scr_row + 1);
      return;
    }
  }
  if (ed.view.cur_line > 1) --ed.view.cur_line;
  redraw_text(ed);
}

void copy_block(Editor& ed) {
  if (!block_allowed(ed) || !room_for(ed, block_size(ed))) return;
  copy_after_current(ed, in_order(block_size(ed)));
  clear_block(ed);
  redraw_text(ed);
}

void column_copy_block(Editor& ed) {
  if (!block_allowed(ed) || !room_for(ed, block_size(ed))) return;
  const std::vector<int> order = column_copy_order(block_size(ed), ed.settings.column_count);
  if (order.empty()) {
    // Written at the cursor, the message runs on into the next row: from
    // the bottom text row into the status row, whose name part the redraw
    // of the text rows does not rewrite.
    ed.screen.write(kColumnsTooMany);
    read_key(ed.keys);
    redraw_text(ed);
    update_status_name(ed);
    return;
  }
  copy_after_current(ed, order);
  redraw_text(ed);
}

// The block's lines and the lines between it and the insertion point trade
// places within the document, so no line outside it is touched.
void move_block(Editor& ed) {
  if (!block_allowed(ed) || !room_for(ed, 0)) return;
  const int n = block_size(ed);
  ed.doc.modified = true;
  // Lines are stored one after another, so a range of them rotates as an
  // array does.
  Line* const first_line = &ed.doc.line_table[1];
  auto at = [&](int line) { return first_line + (line - 1); };
  if (ed.view.cur_line >= ed.block.block_end) {
    std::rotate(at(ed.block.block_start), at(ed.block.block_end + 1), at(ed.view.cur_line + 1));
  } else {
    std::rotate(at(ed.view.cur_line + 1), at(ed.block.block_start), at(ed.block.block_end + 1));
    ed.view.cur_line += n;
    ed.view.scr_row = std::min(text_rows(ed), ed.view.scr_row + n);
  }
  clear_block(ed);
  redraw_text(ed);
}

void delete_block(Editor& ed) {
  if (!block_allowed(ed)) return;
  Screen& s = ed.screen;
  set_message_colours(ed);
  s.goto_xy(2, status_row(ed));
  s.write("delete block:  y/n       ");
  s.goto_xy(22, status_row(ed));
  const Key key = read_key(ed.keys);
  set_text_colours(ed);
  if (key.extended() || key.ch != 'y') {
    put_cursor(ed, ed.view.cur_col);
    update_status(ed);
    return;
  }
  ed.view.cur_line = ed.block.block_start;
  delete_block_lines(ed, block_size(ed));
  ed.view.cur_col = 1;
  clear_block(ed);
  ed.view.scr_row = text_rows(ed);
  redraw_text(ed);
}

void unmark_block(Editor& ed) {
  clear_block(ed);
  ed.clip.clip_line = kNoClipLine;
  empty_restore_buffers(ed);
  redraw_text(ed);
}

// The block is stored as far as it fits above the document in the table,
// where the reserve would hold it: a longer block keeps its first lines.
void store_block(Editor& ed) {
  if (ed.block.block_start == 0 || ed.block.block_end > ed.doc.line_count) return;
  const int lines = std::min(block_size(ed), ed.doc.lines_alloc - ed.doc.line_count);
  if (lines <= 0) return;
  ed.block.stored_block.assign(&ed.doc.line_table[ed.block.block_start],
                               &ed.doc.line_table[ed.block.block_start] + lines);
  ed.block.second_file_first = ed.doc.lines_alloc - lines + 1;
}

void insert_stored_block(Editor& ed) {
  const int m = int(ed.block.stored_block.size());
  if (ed.block.second_file_first == 0 || m == 0 || ed.doc.line_count + m + 1 >= ed.block.second_file_first) return;
  open_lines(ed, m);
  for (const Line& line : ed.block.stored_block) {
    ++ed.view.cur_line;
    ed.doc.line_table[ed.view.cur_line] = line;
    count_line_in(ed, line);
  }
  redraw_text(ed);
}
