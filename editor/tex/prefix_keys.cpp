#include "editor/tex/prefix_keys.h"

#include <algorithm>
#include <string>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/insert_text.h"
#include "editor/tex/punctuation.h"

namespace {

char table_entry(std::string_view table, unsigned char code) {
  const size_t index = size_t(code) - 31;
  return index >= 1 && index <= table.size() ? table[index - 1] : '\0';
}

// Shows where the chosen character will go: the character under the
// cursor, or a blank after the line's end, in the message colours.
void mark_cursor(Editor& ed) {
  const Line& line = ed.doc.line_table[ed.view.cur_line];
  const int x = cursor_column(ed), length = int(line.size());
  set_message_colours(ed);
  put_cursor(ed, std::min(x, length + 1));
  ed.screen.write(x <= length ? line.at(x) : ' ');
  put_cursor(ed, x);
  set_text_colours(ed);
}

}  // namespace

char prefix_choice(std::string_view table, char prefix, bool extended, unsigned char code) {
  if (extended) return table_entry(table, uint8_t(prefix));
  if (code < 32) return prefix;
  const char entry = table_entry(table, code);
  return entry != '\0' ? entry : char(code);
}

void prefix_key(Editor& ed, std::string_view table, char prefix) {
  mark_cursor(ed);
  const Key key = read_key(ed.keys);
  const char c = prefix_choice(table, prefix, key.extended(), key.extended() ? key.scan : key.ch);
  // A table without the entry gives nothing; the line is only repainted.
  const std::string chosen = c != '\0' ? std::string(1, c) : "";
  const bool clause_mark = c != '\0' && std::string_view(".:,?!;").find(c) != std::string_view::npos;
  const Line& line = ed.doc.line_table[ed.view.cur_line];
  const char before = line.at(std::min(cursor_column(ed), int(line.size()) + 1) - 1);
  if (clause_mark && take_back_blank(ed))
    insert_text(ed, chosen + " ");
  else if (c == ';' && before != '\\')
    insert_text(ed, "; ");
  else
    insert_text(ed, chosen);
}
