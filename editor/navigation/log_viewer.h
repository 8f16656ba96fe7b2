// The log viewer: pages through a typesetting log in the editor window.
// Ctrl+PgUp shows the document's own log, Ctrl+PgDn the log named on the
// command line. The log stays open between showings, so that the same key
// again shows the last page and carries on from there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/terminal/key_source.h"

struct Editor;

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
void log_viewer_key(Editor& ed, Key key);
