/*
 * Finds a Ctrl-letter code in one table that holds both its Greek text and its English ending.
 * Outside display math a key that has an ending reshapes the word before the cursor and appends
 * it; otherwise the Greek text is inserted. Both ways finish in insert_text.
 */
#include "editor/tex/ctrl_letter_keys.h"

#include <algorithm>
#include <string>

#include "editor/core/editor.h"
#include "editor/tex/display_math.h"
#include "editor/tex/insert_text.h"

namespace {

constexpr uint8_t ctrl(char letter) { return uint8_t(letter - 'a' + 1); }

struct CtrlWord {
  uint8_t code;
  std::string_view greek;
  std::string_view ending;  // empty: Greek in text too
};

constexpr CtrlWord kCtrlWords[] = {
    {ctrl('a'), "\\alpha ", "al"},  {ctrl('d'), "\\delta ", "ed"},  {ctrl('e'), "\\varepsilon ", "ies"},
    {ctrl('g'), "\\gamma ", "ing"}, {ctrl('l'), "\\lambda ", "ly"}, {ctrl('o'), "\\omega ", "ous"},
    {ctrl('q'), "\\theta ", "log"}, {ctrl('s'), "\\sigma ", "s"},   {ctrl('t'), "\\tau ", "tion"},
    {ctrl('w'), "\\eta ", "ic"},    {ctrl('b'), "\\beta ", ""},     {ctrl('f'), "\\varphi ", ""},
    {ctrl('k'), "\\kappa ", ""},    {ctrl('p'), "\\pi ", ""},       {ctrl('r'), "\\rho ", ""},
    {ctrl('x'), "\\xi ", ""},
};

const CtrlWord* find_word(uint8_t code) {
  const auto* it =
      std::find_if(std::begin(kCtrlWords), std::end(kCtrlWords), [&](const CtrlWord& w) { return w.code == code; });
  return it == std::end(kCtrlWords) ? nullptr : it;
}

// Takes the character before column x out of the current line when it is
// one of `chars`; the cursor column that follows.
int drop_before(Editor& ed, int x, std::string_view chars) {
  // Columns count from 1 and string indexes from 0: with x = 5 this reads column 4, which the
  // erase below removes as index 3.
  const char c = current_line(ed).at(x - 1);
  if (c == '\0' || chars.find(c) == std::string_view::npos) return x;
  std::string text = current_line(ed).str();
  text.erase(size_t(x - 2), 1);
  current_line(ed) = text;
  return x - 1;
}

}  // namespace

std::string_view greek_letter(uint8_t code) {
  const CtrlWord* w = find_word(code);
  return w ? w->greek : "";
}

std::string_view english_ending(uint8_t code) {
  const CtrlWord* w = find_word(code);
  return w ? w->ending : "";
}

void word_ending(Editor& ed, std::string_view ending) {
  // The blank has to go before the letter is tested: "make " with the cursor in column 6 becomes
  // "make" (x = 5), then "mak" (x = 4), and "ing " completes "making ".
  int x = drop_before(ed, cursor_column(ed), " ");
  if (ending == "ing" || ending == "ed") x = drop_before(ed, x, "e");
  if (ending == "ies") x = drop_before(ed, x, "y");
  put_cursor(ed, x);
  insert_text(ed, std::string(ending) + " ");
}

void ctrl_letter_key(Editor& ed, Key key) {
  const std::string_view ending = english_ending(key.ch);
  // Testing the ending first spares keys without one the search for display lines. A code outside
  // the table gets "" from both lookups.
  if (!ending.empty() && !in_display_math(ed)) return word_ending(ed, ending);
  insert_text(ed, greek_letter(key.ch));
}
