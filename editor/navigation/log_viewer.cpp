#include "editor/navigation/log_viewer.h"

#include <algorithm>

#include "common/base/dos_error.h"
#include "common/encodings/text_encoding.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr size_t kLogReadWidth = 255;  // a log line is read this far
constexpr int kEndColumn = 11;

bool at_end(LogView& log) { return !log.line_pending && log.file.at_eof(); }

// The window row below a page: a page is as many rows as the text.
int below_page(const Editor& ed) { return text_rows(ed) + 1; }

// The next piece of the log: the rest of a long line, or the start of the
// next line. Each piece is remembered in the page memory.
std::string_view next_piece(LogView& log) {
  if (!log.line_pending) {
    log.file.read_line(log.line, kLogReadWidth);
    log.line_shown = 0;
    log.line_pending = true;
  }
  const std::string_view piece = std::string_view(log.line).substr(log.line_shown, kLogPieceWidth);
  log.line_shown += piece.size();
  log.line_pending = log.line_shown < log.line.size();
  log.page[size_t(log.shown % kLogPageRows)] = piece;
  ++log.shown;
  return piece;
}

// One row of the log at the cursor; on the window's last row the window
// scrolls up by one row.
void show_row(Screen& s, std::string_view text) {
  s.write(text);
  s.new_line();
}

void show_end(Editor& ed) {
  ed.screen.goto_xy(kEndColumn, below_page(ed));
  set_message_colours(ed);
  ed.screen.write(" koniec suboru ");
  set_text_colours(ed);
}

// Shows pieces until the page is full or the log has ended.
void fill_page(Editor& ed) {
  LogView& log = ed.log_view;
  for (;;) {
    if (at_end(log)) return show_end(ed);
    if (ed.screen.where_y() >= below_page(ed)) return;
    show_row(ed.screen, next_piece(log));
  }
}

// One more piece, scrolling the page.
void show_one_more(Editor& ed) {
  LogView& log = ed.log_view;
  if (at_end(log)) return show_end(ed);
  show_row(ed.screen, next_piece(log));
}

// The rows shown last, from the top of the window.
void replay_page(Editor& ed) {
  const LogView& log = ed.log_view;
  const int64_t rows = std::min<int64_t>(text_rows(ed), log.shown);
  for (int64_t i = log.shown - rows; i < log.shown; ++i) show_row(ed.screen, log.page[size_t(i % kLogPageRows)].view());
}

std::string name_for_key(const Editor& ed, uint8_t key) {
  return key == scan::kCtrlPgUp ? log_name(ed.doc.name) : ed.session.log_name;
}

// The first page of a showing: the rows shown last when the log is open,
// else the log's beginning. False when the log cannot be opened.
bool show_first_page(Editor& ed, uint8_t key) {
  Screen& s = ed.screen;
  LogView& log = ed.log_view;
  editor_window(ed);
  set_text_colours(ed);
  s.clear_window();
  if (log.open) {
    replay_page(ed);
  } else {
    const std::string name = name_for_key(ed, key);
    if (!log.file.open(name)) {
      const int error = dos_error_from_errno(log.file.open_errno(), FileOp::Open);
      show_row(s, std::to_string(error) + " chyba pri otvoreni suboru " + name_for_screen(name));
      s.write("stlac klavesu");
      read_key(ed.keys);
      return false;
    }
    log.open = true;
  }
  fill_page(ed);
  return true;
}

enum class Paging { Done, FromStart };

Paging page_through(Editor& ed) {
  for (;;) {
    const Key key = read_key(ed.keys);
    if (!key.extended() && key.ch == ascii::kEsc) return Paging::Done;
    if (key.extended() && key.scan == scan::kHome) return Paging::FromStart;
    if (key.extended() && key.scan == scan::kPgDn) {
      if (!at_end(ed.log_view)) ed.screen.clear_window();
      fill_page(ed);
    } else {
      show_one_more(ed);
    }
  }
}

}  // namespace

std::string log_name(std::string_view doc_name) {
  const size_t slash = doc_name.rfind('/');
  const size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = doc_name.find('.', base);
  return std::string(doc_name.substr(0, dot)) + ".log";
}

void close_log(Editor& ed) {
  LogView& log = ed.log_view;
  log.file.close();
  log.open = false;
  log.shown = 0;
  log.line.clear();
  log.line_pending = false;
}

void view_log(Editor& ed, uint8_t key) {
  if (key != ed.log_view.last_key) {
    close_log(ed);
    ed.log_view.last_key = key;
  }
  for (;;) {
    if (!show_first_page(ed, key) || page_through(ed) == Paging::Done) return;
    close_log(ed);
  }
}

void log_viewer_key(Editor& ed, Key key) {
  view_log(ed, key.scan);
  editor_window(ed);
  set_text_colours(ed);
  redraw_text(ed);
  update_status_name(ed);
}
