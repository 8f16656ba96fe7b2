/*
 * Fills the key map with the block, line clip, search, bracket and jump commands, each under an
 * extended scan code. The last two calls let other modules add their own keys.
 */
#include "editor/navigation/navigation_keys.h"

#include "common/terminal/key_source.h"
#include "editor/core/key_map.h"
#include "editor/navigation/arriving_places.h"
#include "editor/navigation/blocks.h"
#include "editor/navigation/brackets.h"
#include "editor/navigation/jumps.h"
#include "editor/navigation/line_clip.h"
#include "editor/navigation/reference_jumps.h"
#include "editor/navigation/search.h"

void bind_navigation_keys(KeyMap& m) {
  m.bind_extended(scan::alt_letter('b'), mark_down, "mark the block downwards");
  m.bind_extended(scan::alt_letter('h'), mark_up, "mark the block upwards");
  m.bind_extended(scan::alt_letter('p'), copy_block, "copy the block");
  m.bind_extended(scan::alt_f(8), column_copy_block, "copy the block as a column");
  m.bind_extended(scan::alt_letter('m'), move_block, "move the block");
  m.bind_extended(scan::alt_f(7), delete_block, "delete the block");
  m.bind_extended(scan::kAltMinus, unmark_block, "unmark the block");
  // Each press takes the character at the cursor and steps right, so repeated presses grow the
  // clip; on another line it starts afresh.
  m.bind_extended(scan::alt_letter('l'), extend_line_clip, "add to the line clip");
  // A second press with no key between returns to the jump mark and types the line there.
  m.bind_extended(scan::alt_letter('k'), take_whole_line, "take the line into the clip");
  m.bind_extended(scan::alt_letter('i'), insert_line_clip, "insert the line clip");
  m.bind_extended(scan::ctrl_f(8), insert_stored_block, "insert the stored block");

  m.bind_extended(scan::alt_letter('f'), search_command, "search");
  m.bind_extended(scan::alt_letter('c'), search_again, "search again");

  m.bind_extended(scan::alt_letter('r'), match_bracket_key, "the matching bracket");
  m.bind_extended(scan::alt_letter('t'), next_bracket_key, "the next bracket");
  m.bind_extended(scan::alt_letter('a'), colour_braces, "colour the braces of the line");
  m.bind_extended(scan::alt_letter('j'), remember_place, "set the jump mark");
  // Drops the bool of return_jump, which take_whole_line needs before it types the clip.
  m.bind_extended(scan::alt_letter('v'), return_jump_key, "back to the jump mark");
  // After a successful jump the mark holds the starting place, so Alt+V leads back.
  m.bind_extended(scan::alt_letter('g'), goto_line, "go to a line");
  bind_reference_jump_keys(m);
  bind_arriving_place_key(m);
}
