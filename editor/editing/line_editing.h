// The line-editing keys that work on the current line and its neighbours:
// opening, splitting, joining and repeating lines, cutting a line at the
// cursor, commenting lines out and in, Tab and the case of a word's first
// letter. Text they put in is placed as typed text is (place_text), so the
// typing aids, the counters and the wrap apply to it. The keys that delete
// and restore through the undelete buffers are in undelete.h; the two that
// type deleted text back are bound with the typing keys.
#pragma once
#include <string_view>

struct Editor;
class KeyMap;

void open_line_below(Editor& ed);        // Enter
void split_line(Editor& ed);             // Ctrl+Enter
void join_next_line(Editor& ed);         // Ctrl+\ (backslash)
void repeat_line(Editor& ed);            // Ctrl+Right
void delete_to_line_end(Editor& ed);     // Shift+F2
void comment_out_line(Editor& ed);       // Alt+O
void uncomment_line(Editor& ed);         // Alt+Y
void type_column_separator(Editor& ed);  // Tab
void toggle_word_case(Editor& ed);       // Ctrl+V

// Binds the keys above and those of undelete.h, all but Ctrl+U and Alt+S.
void bind_line_editing_keys(KeyMap& m);

// Where a joined line of 80 or more characters is cut: the last blank at
// or before column 79, or column 1 when there is none. The first part
// keeps the columns up to and including it.
int join_break(std::string_view joined);

// The column whose letter Ctrl+V changes with the cursor in column c: the
// first column of the word before the cursor (after a blank, "~", "\",
// a bracket, "-", "=", "/" or "+"). May lie past the end of the line.
int case_word_start(std::string_view line, int c);
