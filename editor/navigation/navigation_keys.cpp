#include "editor/navigation/navigation_keys.h"

#include "common/key_source.h"
#include "editor/core/key_map.h"
#include "editor/navigation/blocks.h"
#include "editor/navigation/brackets.h"
#include "editor/navigation/jumps.h"
#include "editor/navigation/line_clip.h"
#include "editor/navigation/search.h"

void bind_navigation_keys(KeyMap& m) {
  m.extended[scan::alt_letter('b')] = mark_down;
  m.extended[scan::alt_letter('h')] = mark_up;
  m.extended[scan::alt_letter('p')] = copy_block;
  m.extended[scan::alt_f(8)] = column_copy_block;
  m.extended[scan::alt_letter('m')] = move_block;
  m.extended[scan::alt_f(7)] = delete_block;
  m.extended[scan::kAltMinus] = unmark_block;
  m.extended[scan::alt_letter('l')] = extend_line_clip;
  m.extended[scan::alt_letter('k')] = take_whole_line;
  m.extended[scan::alt_letter('i')] = insert_line_clip;
  m.extended[scan::ctrl_f(8)] = insert_stored_block;

  m.extended[scan::alt_letter('f')] = search_command;
  m.extended[scan::alt_letter('c')] = search_again;

  m.extended[scan::alt_letter('r')] = match_bracket_key;
  m.extended[scan::alt_letter('t')] = next_bracket_key;
  m.extended[scan::alt_letter('a')] = colour_braces;
  m.extended[scan::alt_letter('j')] = remember_place;
  m.extended[scan::alt_letter('v')] = return_jump_key;
  m.extended[scan::alt_letter('g')] = goto_line;
}
