#include "editor/navigation/file_dialogs.h"

#include <array>
#include <vector>

#include "common/encodings/text_encoding.h"
#include "common/files/encoded_file.h"
#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/line_store.h"
#include "editor/core/saving.h"
#include "editor/navigation/block_export.h"
#include "editor/navigation/blocks.h"
#include "editor/navigation/input_field.h"
#include "editor/navigation/log_messages.h"
#include "editor/navigation/log_viewer.h"
#include "editor/navigation/name_list.h"
#include "editor/navigation/pick_list.h"

namespace {

constexpr size_t kDocumentBuffer = 24768;
constexpr size_t kFileNameMax = 255;

// The lines that may still be added, as for a block copy: up to the line
// count above which the out-of-lines warning comes, so that the reserve
// above the usable line limit is never reached.
int free_lines(const Editor& ed) { return std::max(0, ed.doc.lines_warn - ed.doc.line_count); }

// A message in the one-row window of Shift+F7, waiting for a key. Only the
// end of a long text is shown, so that the row never overflows.
void insert_file_message(Editor& ed, std::string text) {
  Screen& s = ed.screen;
  const size_t room = size_t(s.win_right() - s.win_left());
  if (text.size() > room) text.erase(0, text.size() - room);
  s.goto_xy(1, 1);
  s.clear_to_eol();
  s.write(text);
  read_key(ed.keys);
}

// Opens `lines` after the current line like every line-adding operation,
// so that the block, the marks and the counters follow.
void insert_lines_after_current(Editor& ed, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const int n = int(lines.size());
  open_lines(ed, n);
  for (int i = 0; i < n; ++i) {
    Line& line = ed.doc.line_table[ed.view.cur_line + 1 + i];
    line = lines[size_t(i)];
    count_inserted(ed, line.view(), int(line.size()));
  }
}

// The characters of a UTF-8 file inserted into a UTF-8 document that the
// code page lacks get stand-ins of the document too (as far as there are
// free ones: otherwise they come in as "?"), and the file is read with them.
void take_stand_ins_of(Editor& ed, EncodedReader& file, const std::string& name) {
  const std::optional<std::string> bytes = read_whole_file(name);
  if (!bytes) return;
  std::array<bool, 256> used{};
  for (int i = 1; i <= ed.doc.line_count; ++i)
    for (const char c : ed.doc.line_table[i].view()) used[uint8_t(c)] = true;
  StandIns stand_ins = ed.doc.format.stand_ins;
  if (stand_ins.add_from(*bytes, used) != 0) return;
  ed.doc.format.stand_ins = stand_ins;
  show_stand_ins(ed);
  file.reread_with_stand_ins(stand_ins);
}

// Inserts the lines of the file `name` after the current line, as far as
// there is room and up to a line too long to load; shows what stopped it.
// A name ending in a blank gets no extension. A UTF-8 file comes in in the
// code page.
void insert_file(Editor& ed, std::string name) {
  if (name.empty() || name.back() != ' ') name = with_default_extension(name);
  EncodedReader file("insert file", kDocumentBuffer);
  if (!file.open(name)) return insert_file_message(ed, name_for_screen(name) + " not found");
  if (file.format().encoding == Encoding::Utf8 && document_format(ed).encoding == Encoding::Utf8)
    take_stand_ins_of(ed, file, name);
  std::vector<std::string> lines;
  const size_t room = size_t(free_lines(ed));
  const char* stopped_by = nullptr;
  std::string line;
  while (file.read_line(line, kLineMax)) {
    if (lines.size() >= room) {
      stopped_by = "file to large, when key...";
      break;
    }
    if (line.size() >= size_t(kLineMax)) {
      stopped_by = "line to large, when key....";
      break;
    }
    lines.push_back(line);
  }
  file.close();
  insert_lines_after_current(ed, lines);
  ed.doc.modified = true;
  if (stopped_by) insert_file_message(ed, stopped_by);
}

}  // namespace

// The log is closed and a changed document is offered for saving.
bool prepare_switch(Editor& ed, bool& dropped) {
  close_log(ed);
  dropped = false;
  if (!ed.doc.modified) return true;
  const PromptAnswer answer = ask_to_save(ed);
  dropped = answer == PromptAnswer::Dropped;
  return answer != PromptAnswer::Failed;
}

// Changes dropped at the prompt count again, so that a later key still
// asks about them.
void cancel_switch(Editor& ed, bool dropped) {
  if (dropped) ed.doc.modified = true;
  editor_window(ed);
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  redraw_text(ed);
  update_status_name(ed);
}

// The marked block is stored for Ctrl+F8 in the next document, after the
// save prompt has seen the document whole.
void switch_document(Editor& ed) {
  store_block(ed);
  editor_window(ed);
  set_text_colours(ed);
  ed.session.reload_document = true;
}

void pick_list_key(Editor& ed) {
  bool dropped;
  if (!prepare_switch(ed, dropped)) return;
  const PickResult picked = choose_from_pick_list(ed);
  if (picked.choice == PickChoice::Cancelled) return cancel_switch(ed, dropped);
  if (picked.choice == PickChoice::OpenAsNewName) {
    make_newest_name(ed, picked.name);
    write_cursor_file(ed);
    ed.session.doc_origin = doc_origin::NewName;
  }
  ed.doc.name = picked.name;
  switch_document(ed);
}

void name_list_key(Editor& ed) {
  bool dropped;
  if (!prepare_switch(ed, dropped)) return;
  if (!choose_from_name_list(ed)) return cancel_switch(ed, dropped);
  switch_document(ed);
}

void insert_file_key(Editor& ed) {
  Screen& s = ed.screen;
  s.window(1, s.rows(), 32, s.rows());
  set_message_colours(ed);
  s.write("read file:              ");
  s.goto_xy(12, 1);
  if (const std::optional<std::string> name = read_field(ed, 20, kFileNameMax)) insert_file(ed, typed_file_name(*name));
  editor_window(ed);
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  redraw_text(ed);
}

void bind_file_keys(KeyMap& m) {
  m.bind_extended(scan::alt_letter('n'), pick_list_key, "the pick list");
  m.bind_character(ascii::ctrl('N'), name_list_key, "the name list");
  m.bind_extended(scan::shift_f(7), insert_file_key, "insert a file");
  m.bind_extended(scan::kCtrlPgUp, log_viewer_key, "the typesetting log");
  m.bind_extended(scan::kCtrlPgDn, log_viewer_key, "the typesetting log");
  bind_log_message_keys(m);
  m.bind_extended(scan::f(6), export_block_key, "typeset the block");
}
