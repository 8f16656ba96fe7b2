#include "editor/tex/typing_keys.h"

#include <string>

#include "common/key_source.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/tex/insert_text.h"
#include "editor/tex/prefix_keys.h"
#include "editor/tex/punctuation.h"
#include "editor/tex/wrap_word.h"

namespace {

void printable_key(Editor& ed) { type_key(ed, ed.last_key); }

void punctuation(Editor& ed) { punctuation_key(ed, char(ed.last_key)); }

// Layout 1 types the table texts of the backquote and ";" like any key's.
void grave_key(Editor& ed) {
  if (ed.kb_layout == 1) return type_key(ed, ed.last_key);
  prefix_key(ed, ed.formulas.grave_table, '`');
}

void semicolon_key(Editor& ed) {
  if (ed.kb_layout == 1) return type_key(ed, ed.last_key);
  prefix_key(ed, ed.formulas.semicolon_table, ';');
}

// Alt+1 to Alt+9 come as consecutive scan codes, Alt+0 after them.
void digit_key(Editor& ed) {
  const char digit = ed.last_key == scan::kAlt0 ? '0' : char('1' + ed.last_key - scan::kAlt1);
  insert_text(ed, std::string(1, digit));
}

}  // namespace

void bind_typing_keys(KeyMap& m) {
  for (int code = 32; code <= 254; ++code) m.character[size_t(code)] = printable_key;
  for (char c : std::string_view(".:?,!)]")) m.character[uint8_t(c)] = punctuation;
  m.character['`'] = grave_key;
  m.character[';'] = semicolon_key;
  for (int scan_code = scan::kAlt1; scan_code <= scan::kAlt0; ++scan_code) m.extended[size_t(scan_code)] = digit_key;
  m.character[ascii::ctrl('C')] = wrap_in_math;
  m.character[ascii::ctrl('Y')] = wrap_in_italics;
  m.character[ascii::ctrl('Z')] = grow_bracket;
}
