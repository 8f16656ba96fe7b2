#include "helpview.h"

#include <string>

#include "common/encodings/text_encoding.h"
#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "help_file.h"
#include "help_menu.h"

namespace {

constexpr int kBlack = 0, kGrey = 7, kYellow = 14, kMagenta = 13;
constexpr char kArrowDown = char(25);
constexpr int kFirstTextRow = 2;

// The entry's text rows end above its status row, which is the
// next-to-last row (the last one is where a line scrolls in): rows 23 and
// 24 of the PC's screen.
int last_text_row(const Screen& s) { return s.rows() - 2; }
int status_row(const Screen& s) { return s.rows() - 1; }

// Both message windows are black on light grey and wait for one key.
void open_message_window(Screen& s, int left, int top, int right, int bottom) {
  s.window(left, top, right, bottom);
  s.text_color(kBlack);
  s.text_background(kGrey);
  s.clear_window();
}

void close_message_window(Screen& s, KeySource& keys) {
  read_key(keys);
  s.full_window();
  s.text_color(kGrey);
}

void report_missing_file(Screen& s, KeySource& keys, const std::string& name) {
  open_message_window(s, 11, 10, 61, 17);
  s.goto_xy(3, 3);
  s.write("subor    ");
  s.write(name_for_screen(name));
  s.write("   sa nenasiel");
  s.goto_xy(3, 5);
  s.write("               stlac klavesu");
  close_message_window(s, keys);
}

void report_missing_entry(Screen& s, KeySource& keys, std::string_view heading, const std::string& name) {
  open_message_window(s, 6, 10, 66, 18);
  s.goto_xy(3, 3);
  s.write("retazec -->");
  s.write(heading);
  s.write("<-- sa nenasiel v subore");
  s.goto_xy(23, 4);
  s.write(name_for_screen(name));
  s.goto_xy(3, 5);
  s.write("mozes to tam ulozit a potom aj tato polozka bude ok!");
  s.goto_xy(3, 7);
  s.write("               stlac klavesu");
  close_message_window(s, keys);
}

// Each line of the help file keeps to its own row: what lies past the
// screen's right edge is not shown, so that a long line neither runs over
// the next rows nor scrolls the screen.
std::string_view visible_part(std::string_view line) { return line.substr(0, Screen::kCols); }

void show_text_row(Screen& s, int row, std::string_view line) {
  s.text_color(kGrey);
  s.text_background(kBlack);
  s.goto_xy(1, row);
  s.clear_to_eol();
  s.write(visible_part(line));
}

void show_pager_status(Screen& s) {
  s.text_color(kYellow);
  s.text_background(kMagenta);
  s.goto_xy(1, status_row(s));
  s.write(" esc = konec citania helpu                ");
  s.write(kArrowDown);
  s.write(" = pohyb");
  s.clear_to_eol();
  s.goto_xy(Screen::kCols, status_row(s));
}

// The menu's rows (1 to kMenuRows) that a short window's entry does not
// cover: its key row on a window of 24 rows.
void clear_below_status(Screen& s) {
  constexpr int kMenuRows = 24;
  for (int row = status_row(s) + 1; row <= kMenuRows; ++row) show_text_row(s, row, "");
  s.goto_xy(Screen::kCols, status_row(s));
}

// The next line goes on the status row and the whole screen scrolls up by
// one row, so that it stands under the lines before it.
void scroll_in_next_line(Screen& s, HelpFile& file) {
  show_text_row(s, status_row(s), file.next_line());
  // A line that fills the row has already moved the cursor to the last row.
  s.goto_xy(1, s.rows());
  s.new_line();
  show_pager_status(s);
}

// Shows the entry until Esc; false when the window changed its rows
// instead, and the entry is to be shown again from its start.
bool show_entry(Screen& s, KeySource& keys, HelpFile& file, std::string_view heading) {
  s.full_window();
  show_text_row(s, kFirstTextRow, heading);
  for (int row = kFirstTextRow + 1; row <= last_text_row(s); ++row) show_text_row(s, row, file.next_line());
  show_pager_status(s);
  clear_below_status(s);
  for (;;) {
    const Key k = read_key(keys);
    if (!k.extended() && k.ch == ascii::kEsc) return true;
    if (k.extended() && k.scan == scan::kDown) scroll_in_next_line(s, file);
    if (k.extended() && k.scan == scan::kResize) return false;
  }
}

void look_up_item(Screen& s, KeySource& keys, std::string_view heading, const std::string& name) {
  for (;;) {
    HelpFile file;
    if (!file.open(name)) return report_missing_file(s, keys, name);
    if (!file.find_entry(heading)) {
      file.close();
      return report_missing_entry(s, keys, heading, name);
    }
    if (show_entry(s, keys, file, heading)) return;
  }
}

}  // namespace

void run_helpview(Screen& s, KeySource& keys, std::string_view dir) {
  const std::string name = join_path(dir, "latex.hlp");
  int selected = 1;
  draw_menu(s);
  for (;;) {
    draw_item(s, selected, true);
    const Key k = read_key(keys);
    if (k.extended() && k.scan == scan::kResize) {
      draw_menu(s);
    } else if (k.extended()) {
      draw_item(s, selected, false);
      selected = move_selection(selected, k.scan);
    } else if (k.ch == ascii::kEnter) {
      look_up_item(s, keys, menu_item(selected).text, name);
      draw_menu(s);
    } else {
      return;
    }
  }
}
