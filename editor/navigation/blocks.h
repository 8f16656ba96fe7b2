// The block: a marked range of whole lines, marked line by line from the
// cursor, copied after the current line (plainly or rearranged by
// columns), moved there or deleted; and the stored block, a copy of a block
// set aside when the user switches documents, inserted by Ctrl+F8.
#pragma once
#include <vector>

struct Editor;

void mark_down(Editor& ed);          // Alt+B
void mark_up(Editor& ed);            // Alt+H
void copy_block(Editor& ed);         // Alt+P
void column_copy_block(Editor& ed);  // Alt+F8
void move_block(Editor& ed);         // Alt+M
void delete_block(Editor& ed);       // Alt+F7, after its question
void unmark_block(Editor& ed);       // Alt+minus

// Sets the marked block aside as the stored block, replacing what was
// stored; without a block nothing changes. Only as many lines as fit
// between the document's last line and the last allocated line are kept.
// Switching documents calls it.
void store_block(Editor& ed);
// Ctrl+F8: the stored block after the current line, which ends on its last
// line.
void insert_stored_block(Editor& ed);

// Whether a block command may run: a block is marked, it ends within the
// document, and the current line is before it, on its last line or after
// it.
bool block_command_allowed(int block_start, int block_end, int line_count, int cur_line);

// The order in which the column copy takes the n lines of a block with k
// columns (1-based within the block): lines 1, 1 + k, 1 + 2k, ..., then
// 2, 2 + k, ... Empty when k is larger than n.
std::vector<int> column_copy_order(int n, int k);
