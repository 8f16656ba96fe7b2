// TeX's messages on the status row: the error the editor starts on after a
// failed run, and Alt+F5, which steps through the messages of the last
// typesetting (its errors, then the warnings of undefined references and
// citations, then the overfull boxes), each at its line in the document's
// files.
#pragma once
#include <string>
#include <string_view>

struct Editor;
class KeyMap;

// TeX's words for the error the editor starts on, with the command TeX
// stopped after; empty for a log that reports no error. named_line: the
// error names a line of the document's files, which the editor then
// stands on.
struct TexErrorWords {
  std::string message;
  bool named_line = false;
};
TexErrorWords first_error_message(std::string_view log);

// Shows the error the editor starts on, of the log named on the command
// line, on the status row ("riadok N: " and TeX's words, N the line the
// editor stands on, or "preklad zlyhal: " where the log names none); the
// next key gives the row back to its fields.
void show_typesetting_error(Editor& ed);

// Alt+F5: the next message, wrapping to the first, with "K/N" before its
// words. A message on a line of this document takes the cursor there; one
// in another of the document's files (a chapter) switches to that file
// at that line, after the save prompt.
void next_log_message_key(Editor& ed);

// After a switch to the file of a message, its words on the status row.
void show_switched_log_message(Editor& ed);

void bind_log_message_keys(KeyMap& m);
