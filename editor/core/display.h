// The editor's screen: the key-help line on row 1, the text rows (23 on
// the PC's 25 rows) and the status row inside the editor window (screen
// rows 2 to the last), and the colour pairs every dialog uses.
#pragma once
#include <string>
#include <string_view>

struct Editor;

void set_message_colours(Editor& ed);    // green on black
void set_text_colours(Editor& ed);       // cyan on bg_colour
void set_highlight_colours(Editor& ed);  // yellow on cyan
void set_countdown_colours(Editor& ed);  // light grey on blue
void leave_screen(Editor& ed);           // light grey on black, clear the active window
void editor_window(Editor& ed);          // make screen rows 2 to the last the active window

void draw_key_help_line(Editor& ed);
void redraw_text(Editor& ed);
void redraw_text_bottom(Editor& ed);
void redraw_from_row(Editor& ed);
// Writes the current line on its row from column `from` (in the block
// highlight when the line is inside the block) and clears the rest of the
// row. The cursor is left to the caller.
void rewrite_current_line(Editor& ed, int from = 1);
void update_status(Editor& ed);
// Draws or takes away the column-80 marks of the rows shown so that they
// agree with the runs; the main loop calls it after every key.
void refresh_run_marks(Editor& ed);
void update_status_name(Editor& ed);
// The status row shows the text, in the code page, until the next key.
void show_on_status_row(Editor& ed, std::string_view text);

// The screen has another number of rows (the terminal's window changed):
// the cursor's line stays in view, the remembered rows fit the window,
// and everything is drawn anew.
void redraw_resized(Editor& ed);

// The terminal window's title: the document's name, behind "* " while it
// has unsaved changes.
void show_title(Editor& ed);

// The status row's name of a keyboard layout ("slo " ... "kb2 "), four
// characters.
std::string_view layout_word(int layout);

// The document's name as the status row's field shows it (columns 34-60):
// a name too wide for it is cut, with "~" as the mark and a blank before
// the next field. The name itself stays whole.
std::string status_name_field(std::string_view shown_name);
