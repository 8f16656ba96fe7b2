#include "helpview.h"

#include <string>

#include "common/key_source.h"
#include "common/text_encoding.h"
#include "common/text_file.h"
#include "help_file.h"
#include "help_menu.h"

namespace {

constexpr int kBlack = 0, kGrey = 7, kYellow = 14, kMagenta = 13;
constexpr char kArrowDown = char(25);
constexpr int kFirstTextRow = 2, kLastTextRow = 23, kStatusRow = 24;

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
  s.goto_xy(1, kStatusRow);
  s.write(" esc = konec citania helpu                ");
  s.write(kArrowDown);
  s.write(" = pohyb");
  s.clear_to_eol();
  s.goto_xy(Screen::kCols, kStatusRow);
}

// The next line goes on row 24 and the whole screen scrolls up by one row,
// so that it stands on row 23 under the lines before it.
void scroll_in_next_line(Screen& s, HelpFile& file) {
  show_text_row(s, kStatusRow, file.next_line());
  // A line that fills the row has already moved the cursor to row 25.
  s.goto_xy(1, Screen::kRows);
  s.new_line();
  show_pager_status(s);
}

void show_entry(Screen& s, KeySource& keys, HelpFile& file, std::string_view heading) {
  show_text_row(s, kFirstTextRow, heading);
  for (int row = kFirstTextRow + 1; row <= kLastTextRow; ++row) show_text_row(s, row, file.next_line());
  show_pager_status(s);
  for (;;) {
    const Key k = read_key(keys);
    if (!k.extended() && k.ch == ascii::kEsc) return;
    if (k.extended() && k.scan == scan::kDown) scroll_in_next_line(s, file);
  }
}

void look_up_item(Screen& s, KeySource& keys, std::string_view heading, const std::string& name) {
  HelpFile file;
  if (!file.open(name)) return report_missing_file(s, keys, name);
  if (!file.find_entry(heading)) {
    file.close();
    return report_missing_entry(s, keys, heading, name);
  }
  show_entry(s, keys, file, heading);
}

}  // namespace

void run_helpview(Screen& s, KeySource& keys, std::string_view dir) {
  const std::string name = join_path(dir, "latex.hlp");
  int selected = 1;
  draw_menu(s);
  for (;;) {
    draw_item(s, selected, true);
    const Key k = read_key(keys);
    if (k.extended()) {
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
