#include "editor/navigation/name_list.h"

#include "common/encodings/text_encoding.h"
#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/navigation/input_field.h"

namespace {

constexpr int kShownNameWidth = 30;  // the list's field; the names stay whole
constexpr size_t kTypedNameMax = 40;
constexpr uint8_t kBlackOnLightGrey = 0x70;

std::string shown_name(const std::string& name) { return name_for_screen(name).substr(0, kShownNameWidth); }

// The list windows: a row above the list, then the 19 entries, each after
// two blanks, in the message colours. The list window stays active.
void draw_name_list(Editor& ed) {
  Screen& s = ed.screen;
  set_message_colours(ed);
  s.window(10, 3, 43, 3);
  s.clear_window();
  s.window(10, 4, 43, 23);
  s.clear_window();
  for (int i = 1; i <= kLoadFileEntryIndex; ++i) {
    s.goto_xy(1, i);
    s.write("  " + shown_name(ed.session.name_list[size_t(i)]));
  }
}

// The entry's row as " entry " from column 2: in the text colours while
// it is the highlighted one, in the message colours otherwise.
void draw_entry(Editor& ed, int entry, bool highlighted) {
  if (highlighted)
    set_text_colours(ed);
  else
    set_message_colours(ed);
  ed.screen.goto_xy(2, entry);
  ed.screen.write(" " + shown_name(ed.session.name_list[size_t(entry)]) + " ");
}

void move_highlight(Editor& ed, int to) {
  draw_entry(ed, ed.session.name_index, false);
  ed.session.name_index = to;
  draw_entry(ed, ed.session.name_index, true);
}

int entry_below(int entry) { return entry == kLoadFileEntryIndex ? 1 : entry + 1; }
int entry_above(int entry) { return entry == 1 ? kLoadFileEntryIndex : entry - 1; }

// Moves the highlight until Enter on an entry with a name (true) or Esc
// (false); "L" takes the load entry at once.
bool pick_entry(Editor& ed) {
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) {
      if (key.scan == scan::kDown) move_highlight(ed, entry_below(ed.session.name_index));
      if (key.scan == scan::kUp) move_highlight(ed, entry_above(ed.session.name_index));
      continue;
    }
    switch (key.ch) {
      case 'P': move_highlight(ed, entry_below(ed.session.name_index)); break;
      case 'H': move_highlight(ed, entry_above(ed.session.name_index)); break;
      case 'L':
      case 'l': move_highlight(ed, kLoadFileEntryIndex); return true;
      case ascii::kEnter:
        if (!ed.session.name_list[size_t(ed.session.name_index)].empty()) return true;
        break;
      case ascii::kEsc: return false;
      default: break;
    }
  }
}

// Up to four blanks, or nothing, is no name.
bool is_no_name(const std::string& name) {
  return name.size() <= 4 && name.find_first_not_of(' ') == std::string::npos;
}

// A name with a control character (from a name list another program
// wrote) is refused in the load prompt's window, after which the list is
// cancelled.
bool refuse_control_characters(Editor& ed, const std::string& name) {
  if (!has_control_character(name)) return false;
  Screen& s = ed.screen;
  s.window(45, 15, 78, 17);
  s.set_attr(kBlackOnLightGrey);
  s.clear_window();
  s.write("nazov suboru obsahuje riadiaci");
  s.goto_xy(1, 2);
  s.write("znak, stlac klavesu");
  read_key(ed.keys);
  return true;
}

// The load prompt: a name typed in a light grey window.
std::optional<std::string> ask_for_name(Editor& ed) {
  Screen& s = ed.screen;
  s.window(45, 15, 78, 17);
  s.set_attr(kBlackOnLightGrey);
  s.clear_window();
  s.write("!!!!!!!.. Load file name ..!!!!!!!");
  s.goto_xy(2, 3);
  std::optional<std::string> name = read_field(ed, 32, kTypedNameMax);
  if (!name || is_no_name(*name)) return std::nullopt;
  return with_default_extension(typed_file_name(*name));
}

}  // namespace

std::string with_default_extension(std::string name) {
  if (name.find('.') == std::string::npos) name += ".tex";
  return name;
}

bool choose_from_name_list(Editor& ed) {
  const int index_before = ed.session.name_index, prev_before = ed.session.name_prev;
  draw_name_list(ed);
  std::swap(ed.session.name_index, ed.session.name_prev);
  draw_entry(ed, ed.session.name_index, true);
  std::optional<std::string> new_name;
  bool chosen = pick_entry(ed);
  if (chosen && ed.session.name_index == kLoadFileEntryIndex) {
    new_name = ask_for_name(ed);
    chosen = new_name.has_value();
  }
  if (chosen)
    chosen = !refuse_control_characters(ed, new_name ? *new_name : ed.session.name_list[size_t(ed.session.name_index)]);
  editor_window(ed);
  set_text_colours(ed);
  if (!chosen) {
    ed.session.name_index = index_before;
    ed.session.name_prev = prev_before;
    return false;
  }
  ed.session.doc_origin = std::max(ed.session.doc_origin, doc_origin::FromList);
  if (new_name) {
    make_newest_name(ed, *new_name);
    ed.session.doc_origin = doc_origin::NewName;
  }
  write_cursor_file(ed);
  ed.doc.name = ed.session.name_list[size_t(ed.session.name_index)];
  return true;
}
