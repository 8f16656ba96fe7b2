#include "editor/core/saving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "common/base/dos_error.h"
#include "common/files/encoded_file.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/editor.h"
#include "editor/core/runs.h"

namespace {

constexpr const char* kBackupFile = "zzzzzzzz.~~~";
constexpr size_t kDocumentBuffer = 24768;
constexpr uint8_t kSavingShown = 0x70;   // black on light grey
constexpr uint8_t kSavingHidden = 0x77;  // light grey on light grey
constexpr uint8_t kPlainText = 0x07;     // light grey on black

// "..Saving editor file" at column 2 of the status row, in `attr`; the
// window and the cursor are given back, whatever window is active.
void saving_message(Screen& s, uint8_t attr) {
  const int left = s.win_left(), top = s.win_top(), right = s.win_right(), bottom = s.win_bottom();
  const int col = s.where_x(), row = s.where_y();
  s.window(1, 2, Screen::kCols, s.rows());
  s.set_attr(attr);
  s.goto_xy(2, s.rows() - 1);
  s.write("..Saving editor file");
  s.window(left, top, right, bottom);
  s.goto_xy(col, row);
}

// Whether the backup name is the document itself (not a link to it, which
// is replaced like any other file under the backup's name).
bool backup_is_document(const std::string& doc, const std::string& backup) {
  struct stat sa, sb;
  return ::stat(doc.c_str(), &sa) == 0 && ::lstat(backup.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A copy of the old document for when the backup lies on another file
// system than the document, where the old file cannot simply take the
// backup name.
void copy_to_backup(const std::string& doc, const std::string& backup) {
  TextReader in("backup", kDocumentBuffer);
  if (!in.open(doc)) throw_file_error(in.open_errno(), FileOp::Open, "backup");
  write_work_file(
      backup, "backup",
      [&](TextWriter& out) {
        for (std::string_view chunk = in.read_chunk(); !chunk.empty(); chunk = in.read_chunk()) out.write(chunk);
      },
      kDocumentBuffer);
}

// The old document becomes the backup file. The document keeps its name
// throughout: the backup is a second name of the old file (or a copy of
// it), and the new text takes the document's name in one rename.
void keep_backup(const std::string& doc, const std::string& backup) {
  if (backup_is_document(doc, backup)) return;
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) throw_file_error(errno, FileOp::Write, "backup");
  if (::linkat(AT_FDCWD, doc.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (errno == ENOENT) return;  // the old file is gone: there is nothing to keep
  copy_to_backup(doc, backup);
}

// Whether the user may write the document that exists under `doc` (the
// file a link points to): a file without write permission is not
// replaced by a save. Root may write any file, but one without a write
// bit is kept from being overwritten all the same.
bool may_write(const std::string& doc) {
  struct stat st;
  if (::stat(doc.c_str(), &st) != 0) return true;  // a new file: the directory decides
  if (::geteuid() == 0) return (st.st_mode & 0222) != 0;
  return ::access(doc.c_str(), W_OK) == 0;
}

std::string tail_of(std::string_view text, size_t width) {
  return std::string(text.size() <= width ? text : text.substr(text.size() - width));
}

// " ..Saving data" clears the status row to its end, so once the formula
// file has been written the name and mode fields are drawn again as well.
void redraw_status_name_after(Editor& ed, bool formula_written) {
  if (formula_written) update_status_name(ed);
}

void redraw_status_row(Editor& ed, bool formula_written) {
  update_status(ed);
  redraw_status_name_after(ed, formula_written);
}

// The message window of a save that did not happen: what stood in the way
// and the file's name; the text stays in the editor. Waits for a key, then
// redraws the editor.
void show_unsaved(Editor& ed, std::string_view why, std::string_view name) {
  Screen& s = ed.screen;
  s.window(10, 10, 70, 14);
  set_message_colours(ed);
  s.clear_window();
  s.goto_xy(2, 2);
  s.write(why);
  s.goto_xy(2, 3);
  s.write(tail_of(name_for_screen(name), 58));
  s.goto_xy(2, 4);
  s.write("text ostal v pamati, stlac klavesu");
  read_key(ed.keys);
  editor_window(ed);
  set_text_colours(ed);
  redraw_text(ed);
  update_status_name(ed);
}

}  // namespace

bool fits_a_load(const Editor& ed) { return ed.doc.line_count < ed.doc.lines_max; }

bool position_line_in_file(const Editor& ed) { return document_format(ed).encoding == Encoding::CodePage; }

namespace {

// Lines first..last of the document. `last_ended`: whether line `last`
// ends with a line end; the rows of a run are one line of the file, a row
// marked as continued has no line end of its own.
void write_lines(const Editor& ed, TextWriter& out, const TextFormat& format, int first, int last, bool last_ended) {
  for (int i = first; i <= last; ++i) {
    const bool ended = i == last ? last_ended : !ed.doc.line_table.continued(i);
    // A line read from the file ends as it did there; a new one as the
    // document's first line does.
    const std::optional<LineEnd> own = ended ? ed.doc.line_table.line_end(i) : std::nullopt;
    if (own)
      write_encoded_line(out, ed.doc.line_table[i].view(), format, *own);
    else
      write_encoded_line(out, ed.doc.line_table[i].view(), format, ended);
  }
}

}  // namespace

void write_document(const Editor& ed, TextWriter& out, int colour) {
  const TextFormat format = document_format(ed);
  write_text_start(out, format);
  const bool with_position_line = !ed.doc.no_position_line && position_line_in_file(ed);
  // The file's last line ends as it did when the document was read.
  write_lines(ed, out, format, 1, ed.doc.line_count, with_position_line || format.last_line_ended);
  if (with_position_line)
    write_encoded_line(out, format_position_line(position_fields(ed, colour)), format, format.last_line_ended);
}

void write_document_lines(const Editor& ed, TextWriter& out, int first, int last) {
  const TextFormat format = document_format(ed);
  write_text_start(out, format);
  write_lines(ed, out, format, first, last, last < ed.doc.line_count || format.last_line_ended);
}

std::string backup_name(std::string_view doc_name) {
  if (!doc_name.starts_with('/')) return kBackupFile;
  return std::string(doc_name.substr(0, doc_name.rfind('/') + 1)) + kBackupFile;
}

namespace {

// A column of a today's document's position: the place in the file's line,
// as far as the field holds it (the store keeps it whole beside).
int column_in_line(const Editor& ed, int line, int col) {
  constexpr int kWidestColumn = 99;
  return std::min(offset_in_line(ed, line, col) + 1, kWidestColumn);
}

// A today's document's position speaks of the file's lines, as TeX, git
// and the driver do.
PositionFields in_file_lines(const Editor& ed, PositionFields f) {
  f.cur_col = column_in_line(ed, ed.view.cur_line, ed.view.cur_col);
  f.cur_line = file_line_of(ed, ed.view.cur_line);
  f.line_count = file_line_count(ed);
  if (f.block_start != 0) {
    f.block_start = file_line_of(ed, f.block_start);
    f.block_end = file_line_of(ed, f.block_end);
  }
  f.jump_col = column_in_line(ed, ed.view.jump_line, ed.view.jump_col);
  f.jump_line = file_line_of(ed, ed.view.jump_line);
  return f;
}

}  // namespace

StoredColumns stored_columns(const Editor& ed) {
  return {offset_in_line(ed, ed.view.cur_line, ed.view.cur_col) + 1,
          offset_in_line(ed, ed.view.jump_line, ed.view.jump_col) + 1};
}

PositionFields position_fields(const Editor& ed, int colour) {
  PositionFields f;
  f.next_action = ed.session.next_action;
  f.cur_col = ed.view.cur_col;
  f.scr_row = ed.view.scr_row;
  f.kb_layout = ed.modes.kb_layout;
  f.doubled_keys = ed.modes.typing_aids ? 0 : 1;
  f.expr_mode = ed.modes.expr_mode;
  f.line_count = ed.doc.line_count;
  f.cur_line = ed.view.cur_line;
  f.block_start = ed.block.block_start;
  f.block_end = ed.block.block_end;
  f.jump_col = ed.view.jump_col;
  f.jump_line = ed.view.jump_line;
  f.jump_row = ed.view.jump_row;
  f.brace_balance = ed.doc.brace_balance;
  f.env_balance = ed.doc.env_balance;
  f.bg_field = colour;
  f.text_layout = ed.modes.text_layout;
  f.math_state = ed.modes.math_state;
  return holds_runs(ed) ? in_file_lines(ed, f) : f;
}

void show_file_error(Editor& ed, const RuntimeError& error, std::string_view name) {
  show_unsaved(ed, "chyba " + std::to_string(error.code) + " pri zapise suboru:", name);
}

bool write_formula_file_or_report(Editor& ed) {
  try {
    write_formula_file(ed);
    return true;
  } catch (const RuntimeError& e) {
    show_file_error(ed, e, ed.session.formula_name);
    return false;
  }
}

namespace {

// Another program wrote the document since it was loaded or saved (a
// second editor, a checkout): the user says whether the text replaces
// what is there now. False: the document on disk stays.
bool may_replace_changed_file(Editor& ed) {
  const FileStamp now = file_stamp(ed.doc.name);
  if (!now.exists || now == ed.doc.stamp) return true;
  Screen& s = ed.screen;
  const int col = cursor_column(ed), row = s.where_y();
  s.window(10, 11, 70, 13);
  set_message_colours(ed);
  s.clear_window();
  s.goto_xy(2, 2);
  s.write("subor sa medzitym zmenil na disku: prepisat? y/n ");
  bool replace;
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) continue;
    if (key.ch == 'y' || key.ch == 'Y' || key.ch == 'n' || key.ch == 'N' || key.ch == ascii::kEsc) {
      replace = key.ch == 'y' || key.ch == 'Y';
      break;
    }
  }
  editor_window(ed);
  set_text_colours(ed);
  redraw_text(ed);
  update_status(ed);
  s.goto_xy(col, row);
  return replace;
}

}  // namespace

// The new text is wholly on the disk before the old file is touched; a
// failure at any step leaves the document on disk as it was. A formula
// file that cannot be written is reported but does not hold the document
// back: the text is what the user cannot do without.
bool save_document(Editor& ed) {
  const bool formula_written = !ed.session.formula_dirty || write_formula_file_or_report(ed);
  if (!fits_a_load(ed)) {
    ed.doc.no_position_line = false;
    const std::string why = "subor ma " + std::to_string(ed.doc.line_count) + " riadkov, najviac " +
                            std::to_string(ed.doc.lines_max - 1) + ":";
    show_unsaved(ed, why, ed.doc.name);
    return false;
  }
  if (!may_replace_changed_file(ed)) return false;
  const int colour = colour_field(ed.modes.bg_colour, ed.doc.on_disk);
  std::string failing = ed.doc.name;
  bool saved = false;
  try {
    if (!may_write(ed.doc.name)) throw_file_error(EACCES, FileOp::Open, "save");
    ReplacingFile file(ed.doc.name, "save", kDocumentBuffer);
    saving_message(ed.screen, kSavingShown);
    write_document(ed, file.out(), colour);
    file.finish();
    if (ed.doc.on_disk) {
      failing = backup_name(ed.doc.name);
      keep_backup(ed.doc.name, failing);
      failing = ed.doc.name;
    }
    file.commit();
    saved = true;
    ed.doc.stamp = file_stamp(ed.doc.name);
    // A converted document's position line is kept beside it; the text is
    // saved even when that fails.
    if (!ed.doc.no_position_line && !position_line_in_file(ed)) {
      failing = position_store_file(ed.doc.name);
      store_position_line(ed.doc.name, format_position_line(position_fields(ed, colour)), stored_columns(ed));
    }
  } catch (const RuntimeError& e) {
    saving_message(ed.screen, kSavingHidden);
    if (!saved) ed.doc.no_position_line = false;
    show_file_error(ed, e, failing);
  }
  if (!saved) return false;
  ed.doc.no_position_line = false;
  saving_message(ed.screen, kSavingHidden);
  ed.screen.set_attr(kPlainText);
  ed.doc.modified = false;
  ed.doc.keys_since_save = 0;
  // The editor stays after a failure: the status row gets its fields back
  // from under the saving bar.
  if (!formula_written) update_status(ed);
  return formula_written;
}

void save_key(Editor& ed) {
  const bool formula_written = ed.session.formula_dirty;
  save_document(ed);
  redraw_status_row(ed, formula_written);
}

void save_without_position_line_key(Editor& ed) {
  ed.doc.no_position_line = true;
  const bool formula_written = ed.session.formula_dirty;
  save_document(ed);
  redraw_status_row(ed, formula_written);
}

void autosave(Editor& ed) {
  Screen& s = ed.screen;
  const int col = cursor_column(ed);
  s.window(1, 5, 80, 16);
  set_message_colours(ed);
  s.clear_window();
  const std::pair<int, std::string_view> rows[] = {{3, "pockajte s pisanim, kym nezmizne toto okno"},
                                                   {4, "          !!!!!!!!!!!!!!!!!  "},
                                                   {5, "                 !!!!"},
                                                   {9, " automaticky ukladam na disk!!!!"}};
  for (const auto& [row, text] : rows) {
    s.goto_xy(13, row);
    s.write(text);
  }
  s.goto_xy(col, 10);
  const bool formula_written = ed.session.formula_dirty;
  // A failed save starts the count again, so that the message does not
  // come back before every key.
  if (!save_document(ed)) ed.doc.keys_since_save = 0;
  set_text_colours(ed);
  editor_window(ed);
  put_cursor(ed, col);
  ed.view.cur_col = col;
  redraw_text(ed);
  redraw_status_name_after(ed, formula_written);
}

PromptAnswer ask_to_save(Editor& ed) {
  Screen& s = ed.screen;
  const int col = cursor_column(ed), row = s.where_y();
  ed.view.cur_col = col;
  s.window(15, 11, 43, 13);
  set_message_colours(ed);
  s.clear_window();
  s.goto_xy(2, 2);
  s.write("Save file??  y/n ");
  PromptAnswer answer;
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) continue;
    if (key.ch == 'y' || key.ch == 'Y') {
      editor_window(ed);
      s.goto_xy(col, row);
      answer = save_document(ed) ? PromptAnswer::Saved : PromptAnswer::Failed;
      break;
    }
    if (key.ch == 'n' || key.ch == 'N' || key.ch == ascii::kEsc) {
      ed.doc.modified = false;
      answer = PromptAnswer::Dropped;
      if (ed.session.formula_dirty && !write_formula_file_or_report(ed)) answer = PromptAnswer::DroppedFormulaUnwritten;
      break;
    }
  }
  set_text_colours(ed);
  return answer;
}
