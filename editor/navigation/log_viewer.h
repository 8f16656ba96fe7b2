// The log viewer: pages through a typesetting log in the editor window.
// Ctrl+PgUp shows the document's own log, Ctrl+PgDn the log named on the
// command line. The log stays open between showings, so that the same key
// again shows the last page and carries on from there.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/key_source.h"
#include "common/encoded_file.h"
#include "editor/core/short_string.h"

struct Editor;

// A log line is shown in pieces of this many characters, one piece a row.
constexpr size_t kLogPieceWidth = 79;
constexpr int kLogPageRows = 23;

// What the viewer keeps between its showings. The page memory is its own:
// the last rows shown, oldest first from `shown` on, so that showing the
// log again draws exactly those rows.
struct LogView {
  EncodedReader file{"log file"};  // a log in UTF-8 is shown in the code page
  bool open = false;
  uint8_t last_key = scan::kCtrlPgDn;
  std::string line;           // the log line being shown
  size_t line_shown = 0;      // how much of it has been shown
  bool line_pending = false;  // a line has been read and not wholly shown
  int64_t shown = 0;  // pieces shown since the log was opened
  std::array<ShortString<kLogPieceWidth>, kLogPageRows> page{};
};

// The document's log: its last path component up to the first "." with
// ".log" after it, in the document's directory ("a.b.tex" gives "a.log",
// "./t.tex" gives "./t.log").
std::string log_name(std::string_view doc_name);

// The viewer for Ctrl+PgUp or Ctrl+PgDn (the scan code), until Esc; the
// caller redraws the editor afterwards.
void view_log(Editor& ed, uint8_t key);

// Closes the log, so that the next showing starts at its beginning.
void close_log(Editor& ed);

// The keys Ctrl+PgUp and Ctrl+PgDn: the viewer, then the editor redrawn.
void log_viewer_key(Editor& ed);
