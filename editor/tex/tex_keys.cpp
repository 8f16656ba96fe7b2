/*
 * Connects the TeX editing commands to their keys in the key map it is given. Function and Alt
 * keys are bound by scan code, Ctrl-letters by character code.
 */
#include "editor/tex/tex_keys.h"

#include "common/terminal/key_source.h"
#include "editor/core/key_map.h"
#include "editor/tex/accents.h"
#include "editor/tex/ctrl_letter_keys.h"
#include "editor/tex/feature_toggles.h"
#include "editor/tex/letter_case.h"
#include "editor/tex/math_key.h"

// Codes 1 to 26 are the Ctrl-letters. One whose table word is empty gets no binding here, so
// adding or clearing a word in that table also changes which keys are bound.
void bind_tex_keys(KeyMap& m) {
  m.bind_extended(scan::f(8), math_key, "math mode");
  // Every Ctrl-letter with a word in the table, so the two cannot differ.
  for (uint8_t code = 1; code <= 26; ++code)
    if (!greek_letter(code).empty()) m.bind_character(code, ctrl_letter_key, "a Greek letter");
  m.bind_extended(scan::f(7), toggle_word_before, "the case of the word before");
  m.bind_extended(scan::ctrl_f(3), switch_word_form, "the other form of the word");
  m.bind_extended(scan::alt_f(3), convert_accent_shorthands, "accent shorthands to letters");
  m.bind_extended(scan::alt_letter('q'), toggle_letter, "the letter's case");
  m.bind_extended(scan::alt_letter('w'), toggle_word, "the word's case");
  m.bind_extended(scan::shift_f(10), feature_toggles, "the typing aids on and off");
}
