/*
 * Builds, draws and runs a modal list of file names. The names are gathered from the current
 * directory, ordered by first letter and laid out column by column; a key loop then moves the
 * highlight until a key picks the entry or cancels. Entries are numbered from 1, so a lookup in
 * the vector subtracts one. The highlighted number lives in ed.dialogs.pick_index, which outlasts
 * the call.
 */
#include "editor/navigation/pick_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/encodings/text_encoding.h"
#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "common/tex/root_document.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr uint8_t kBar = 179;  // "│"
constexpr int kColumnStep = 13;

// DT_REG saves the stat call. Links and entries of unknown type need it: stat follows a link, so a
// link to a regular file passes while a dangling one fails.
bool is_regular_file(const std::string& dir, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st;
  const std::string path = dir + "/" + entry.d_name;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name as the list shows it: in the code page, cut to its column.
std::string shown_name(const std::string& name) { return name_for_screen(name).substr(0, kPickNameWidth); }

std::string cell_text(const std::string& name) {
  std::string cell = shown_name(name);
  // The padding lets the highlight, and the repaint that removes it, cover the whole cell.
  cell.resize(kPickNameWidth, ' ');
  return cell;
}

void draw_entry(Editor& ed, const std::vector<std::string>& names, int entry, bool highlighted) {
  if (highlighted)
    set_highlight_colours(ed);
  else
    set_text_colours(ed);
  const PickPlace at = pick_place(entry, text_rows(ed));
  ed.screen.goto_xy(at.col, at.row);
  ed.screen.write(cell_text(names[size_t(entry - 1)]));
}

void draw_key_line(Editor& ed) {
  Screen& s = ed.screen;
  s.goto_xy(1, text_rows(ed) + 1);
  s.text_background(6);
  s.clear_to_eol();
  const std::pair<int, std::string_view> parts[] = {{14, " esc "},   {7, "old name      "},
                                                    {14, " enter "}, {7, "new name      "},
                                                    {14, " p "},     {7, "new name + write to pick file"}};
  for (const auto& [colour, text] : parts) {
    s.text_color(colour);
    s.write(text);
  }
}

void draw_pick_list(Editor& ed, const std::vector<std::string>& names) {
  Screen& s = ed.screen;
  editor_window(ed);
  set_text_colours(ed);
  s.clear_window();
  for (int k = 1; k <= int(names.size()); ++k) {
    const PickPlace at = pick_place(k, text_rows(ed));
    s.goto_xy(at.col, at.row);
    s.write(shown_name(names[size_t(k - 1)]));
    s.goto_xy(at.col + int(kPickNameWidth), at.row);
    s.write(char(kBar));
  }
  draw_key_line(ed);
}

}  // namespace

bool is_listed_name(std::string_view name) {
  if (name.empty() || name.front() == '.' || !is_tex_name(name)) return false;
  return !has_control_character(name);
}

std::vector<std::string> find_tex_files(const std::string& dir, size_t max) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    // The limit cuts in directory order, before sorting, so in a crowded directory it decides
    // which files appear at all.
    while (names.size() < max) {
      const dirent* entry = ::readdir(d);
      if (entry == nullptr) break;
      if (is_listed_name(entry->d_name) && is_regular_file(dir, *entry)) names.emplace_back(entry->d_name);
    }
    ::closedir(d);
  }
  // The placeholder keeps the count at 1 or more, which the clamp to 1..count relies on.
  if (names.empty()) names.emplace_back(kNoTexFile);
  return names;
}

void sort_by_first_letter(std::vector<std::string>& names) {
  // Places before next are settled. From b, c, a the A pass gives a, c, b and the B pass a, b, c.
  // Names sharing a letter may lose their earlier order.
  size_t next = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    for (size_t i = next; i < names.size(); ++i)
      if (!names[i].empty() && ascii::to_upper(names[i][0]) == letter) std::swap(names[i], names[next++]);
}

// Up and Down wrap round, while Left and Right shift by one column and stop at the ends: with 30
// entries in 23 rows, Right goes from 5 to 28 but from 10 to 30.
int pick_move(int entry, int count, uint8_t key, int rows) {
  switch (key) {
    case scan::kHome: return 1;
    case scan::kEnd: return count;
    case scan::kUp: return entry == 1 ? count : entry - 1;
    case scan::kDown: return entry == count ? 1 : entry + 1;
    case scan::kLeft: return std::max(1, entry - rows);
    case scan::kRight: return std::min(count, entry + rows);
    default: return entry;
  }
}

// With 23 rows, entry 24 lands in column 13 * 1 + 1 = 14, row 1.
PickPlace pick_place(int entry, int rows) { return {kColumnStep * ((entry - 1) / rows) + 1, (entry - 1) % rows + 1}; }

PickResult choose_from_pick_list(Editor& ed) {
  std::vector<std::string> names = find_tex_files(".", size_t(kPickColumns * text_rows(ed)));
  sort_by_first_letter(names);
  const int count = int(names.size());
  // The remembered entry may lie past the end of a list that is now shorter.
  ed.dialogs.pick_index = std::clamp(ed.dialogs.pick_index, 1, count);
  draw_pick_list(ed, names);
  draw_entry(ed, names, ed.dialogs.pick_index, true);
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) {
      const int to = pick_move(ed.dialogs.pick_index, count, key.scan, text_rows(ed));
      draw_entry(ed, names, ed.dialogs.pick_index, false);
      ed.dialogs.pick_index = to;
      draw_entry(ed, names, ed.dialogs.pick_index, true);
      continue;
    }
    const std::string& name = names[size_t(ed.dialogs.pick_index - 1)];
    if (key.ch == ascii::kEnter) return {PickChoice::Open, name};
    if (key.ch == 'p' || key.ch == 'P') return {PickChoice::OpenAsNewName, name};
    if (key.ch == ascii::kEsc) return {};
  }
}
