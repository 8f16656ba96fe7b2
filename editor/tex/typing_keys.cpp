#include "editor/tex/typing_keys.h"

#include <string>

#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/layouts.h"
#include "editor/editing/undelete.h"
#include "editor/tex/insert_text.h"
#include "editor/tex/prefix_keys.h"
#include "editor/tex/punctuation.h"
#include "editor/tex/wrap_word.h"

namespace {

void printable_key(Editor& ed, Key key) { type_key(ed, key.ch); }

void punctuation(Editor& ed, Key key) { punctuation_key(ed, char(key.ch)); }

// Layout 1 types the table texts of the backquote and ";" like any key's.
void grave_key(Editor& ed, Key key) {
  if (ed.modes.kb_layout == layout::kSlovak) return type_key(ed, key.ch);
  prefix_key(ed, ed.formulas.grave_table, '`');
}

void semicolon_key(Editor& ed, Key key) {
  if (ed.modes.kb_layout == layout::kSlovak) return type_key(ed, key.ch);
  prefix_key(ed, ed.formulas.semicolon_table, ';');
}

// A typed character the code page lacks: in a UTF-8 document it goes in
// by a stand-in (shown as itself, saved as typed); elsewhere, or with no
// stand-in left, nothing goes in and the status row says why.
void foreign_key(Editor& ed) {
  const char32_t c = ed.keys.take_foreign();
  if (c == 0) return;
  std::string why;
  if (const std::optional<uint8_t> byte = stand_in_for_typed(ed, c, why))
    return insert_text(ed, std::string(1, char(*byte)));
  show_on_status_row(ed, why);
}

// Alt+1 to Alt+9 come as consecutive scan codes, Alt+0 after them.
void digit_key(Editor& ed, Key key) {
  const char digit = key.scan == scan::kAlt0 ? '0' : char('1' + key.scan - scan::kAlt1);
  insert_text(ed, std::string(1, digit));
}

}  // namespace

void restore_char(Editor& ed) {
  // An empty result types nothing, so the line stays as it is.
  const std::string c = take_restored_char(ed);
  if (!c.empty()) insert_text(ed, c);
}

void restore_word(Editor& ed) {
  const std::string word = take_restored_word(ed);
  if (!word.empty()) insert_text(ed, word);
}

void bind_typing_keys(KeyMap& m) {
  constexpr std::string_view kPunctuation = ".:?,!)]";
  for (char c : kPunctuation) m.bind_character(uint8_t(c), punctuation, "punctuation");
  m.bind_character('`', grave_key, "the grave key");
  m.bind_character(';', semicolon_key, "the semicolon key");
  for (int code = 32; code <= 254; ++code)
    if (kPunctuation.find(char(code)) == std::string_view::npos && code != '`' && code != ';')
      m.bind_character(uint8_t(code), printable_key, "type the character");
  for (int scan_code = scan::kAlt1; scan_code <= scan::kAlt0; ++scan_code)
    m.bind_extended(scan_code, digit_key, "a digit");
  m.bind_extended(scan::kForeign, foreign_key, "a character the code page lacks");
  m.bind_character(ascii::ctrl('C'), wrap_in_math, "wrap in math");
  m.bind_character(ascii::ctrl('Y'), wrap_in_italics, "wrap in italics");
  m.bind_character(ascii::ctrl('Z'), grow_bracket, "a larger bracket");
  m.bind_character(ascii::ctrl('U'), restore_char, "restore the character");
  m.bind_extended(scan::alt_letter('s'), restore_word, "restore the word");
}
