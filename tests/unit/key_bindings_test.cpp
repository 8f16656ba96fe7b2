/*
 * Checks the table that ties keys to editor operations. A KeyMap holds two sets of bindings, one
 * for character codes and one for extended scan codes, and each binding carries a description. The
 * tests cover the refusal of double bindings, the operations behind chosen keys, and whether the
 * help source names the bound keys. The last test runs bindings on a real editor to see the
 * keyboard layout follow the cursor.
 */
#include "editor/top/key_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/terminal/key_source.h"
#include "editor/editing/line_editing.h"
#include "editor/editing/undelete.h"
#include "editor/tex/typing_keys.h"
#include "editor_fixture.h"
#include "tests/unit/test_files.h"

namespace {

// These do nothing; the tests need just their distinct addresses, to tell which binding a map
// holds. keyed also takes the Key, so it is stored in key_operation instead of operation.
void nothing(Editor&) {}
void other(Editor&) {}
void keyed(Editor&, Key) {}

// Binding a key twice throws std::logic_error, so building the whole map is the check.
TEST(KeyMap, TheEditorsMapHasNoKeyBoundTwice) { EXPECT_NO_THROW(build_key_map()); }

TEST(KeyMap, ABoundKeyIsRefusedUnlessRebound) {
  KeyMap m;
  m.bind_extended(scan::f(5), nothing, "one");
  try {
    m.bind_extended(scan::f(5), other, "two");
    ADD_FAILURE() << "bound twice";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"one\", not to \"two\""), std::string::npos) << e.what();
  }
  // The refused call must leave the first binding in place.
  EXPECT_EQ(m.extended(scan::f(5)).operation, &nothing);
  m.bind_character('a', nothing, "a letter");
  EXPECT_THROW(m.bind_character('a', keyed, "a letter again"), std::logic_error) << "whatever the operation takes";
  // Rebinding replaces the whole binding: operation is cleared when key_operation is set, so a key
  // cannot keep two operations.
  m.rebind_character('a', keyed, "the letter's expression");
  EXPECT_EQ(m.character('a').key_operation, &keyed);
  EXPECT_EQ(m.character('a').operation, nullptr);
  EXPECT_STREQ(m.character('a').what, "the letter's expression");
}

// How the help file names a key: its own spellings, any of which will do.
std::vector<std::string> names_of_extended(uint8_t scan) {
  const std::string digits = "1234567890";
  for (int n = 1; n <= 10; ++n) {
    const std::string f = "F" + std::to_string(n);
    if (scan == scan::f(n)) return {f};
    if (scan == scan::shift_f(n)) return {"Shift+" + f, "$" + f};
    if (scan == scan::ctrl_f(n)) return {"Ctrl+" + f, "^" + f};
    if (scan == scan::alt_f(n)) return {"Alt+" + f, "_" + f};
  }
  // Taking 32 from a lower-case ASCII letter gives its capital: 'a' is 97 and 'A' is 65.
  for (char c = 'a'; c <= 'z'; ++c)
    if (scan == scan::alt_letter(c)) return {std::string("Alt+") + char(c - 32)};
  // The digits stand in scan code order, with 0 last, so the distance from kAlt1 picks the digit:
  // kAlt0 gives index 9. "Alt+1" serves as a second spelling for all ten keys.
  if (scan >= scan::kAlt1 && scan <= scan::kAlt0)
    return {std::string("Alt+") + digits[size_t(scan - scan::kAlt1)], "Alt+1"};
  // The four arrows share the stem of one word, in both cases because the search is
  // case-sensitive. A single mention of arrow keys in the help therefore satisfies all four.
  switch (scan) {
    case scan::kLeft:
    case scan::kRight:
    case scan::kUp:
    case scan::kDown: return {"Šípk", "šípk"};
    case scan::kHome: return {"Home"};
    case scan::kEnd: return {"End"};
    case scan::kPgUp: return {"PgUp"};
    case scan::kPgDn: return {"PgDn"};
    case scan::kIns: return {"Ins"};
    case scan::kDel: return {"Del"};
    case scan::kCtrlLeft: return {"Ctrl+šípka vľavo"};
    case scan::kCtrlRight: return {"Ctrl+šípka vpravo"};
    case scan::kCtrlHome: return {"Ctrl+Home"};
    case scan::kCtrlEnd: return {"Ctrl+End"};
    case scan::kCtrlPgUp: return {"Ctrl+PgUp"};
    case scan::kCtrlPgDn: return {"Ctrl+PgDn"};
    case scan::kAltMinus: return {"Alt+minus"};
    case scan::kF12: return {"F12"};
    case scan::kShiftF12: return {"Shift+F12"};
    case scan::kPasteStart: return {"Text vložený do terminálu"};
    case scan::kForeign: return {"Znak, ktorý kódová stránka nemá"};
    case scan::kPlace: return {"pisar --goto"};
    case scan::kResize: return {"Zmena veľkosti okna"};
    // No name here makes key_list put in a "(no name)" text, which the help test then looks for. A
    // newly bound key thus needs a case in this function.
    default: return {};
  }
}

std::vector<std::string> names_of_control(uint8_t code) {
  switch (code) {
    case ascii::kBackspace: return {"Backspace"};
    case ascii::kTab: return {"Tab"};
    case ascii::kCtrlEnter: return {"Ctrl+Enter"};
    case ascii::kEnter: return {"Enter"};
    case ascii::kEsc: return {"Esc"};
    // Adding the code to '@' gives the letter of the Ctrl key: 1 gives A and 28 gives a backslash.
    // The named keys come first, since Backspace, code 8, would otherwise be listed as Ctrl+H.
    default: return {std::string("Ctrl+") + char('@' + code)};
  }
}

// The key list of the map: every key it binds but the characters that
// type themselves, by its name in the help file's notation (its other
// spellings after it), with the binding's description.
struct ListedKey {
  std::vector<std::string> names;
  std::string what;
};

std::vector<ListedKey> key_list(const KeyMap& m) {
  std::vector<ListedKey> list;
  for (int code = 1; code < 32; ++code)
    if (const Binding& b = m.character(uint8_t(code)); b.bound())
      list.push_back({names_of_control(uint8_t(code)), b.what});
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int scan = 1; scan < 256; ++scan)
    if (const Binding& b = m.extended(uint8_t(scan)); b.bound()) {
      std::vector<std::string> names = names_of_extended(uint8_t(scan));
      if (names.empty()) names = {"scan code " + std::to_string(scan) + " (no name)"};
      list.push_back({names, b.what});
    }
  return list;
}

// The help file's source names every key of the list. The list is written
// to the build directory (key-list.txt), for whoever writes the help.
TEST(KeyMap, TheHelpFileNamesEveryBoundKey) {
  const std::string help = test_files::read_bytes(std::string(SOURCE_DIR) + "/data/src/latex.hlp.txt");
  std::string listing;
  for (const ListedKey& key : key_list(build_key_map())) {
    listing += key.names.front() + "\t" + key.what + "\n";
    const bool named = std::any_of(key.names.begin(), key.names.end(),
                                   [&](const std::string& n) { return help.find(n) != std::string::npos; });
    EXPECT_TRUE(named) << key.names.front() << " (" << key.what << ") is not in the help file";
  }
  // EXPECT_TRUE does not stop the test, so the list is written out even when names are missing
  // from the help.
  test_files::write_bytes(std::string(BUILD_DIR) + "/key-list.txt", listing);
}

TEST(KeyBindings, TheUndeleteKeys) {
  const KeyMap m = build_key_map();
  // Character codes below 32 are control keys: 8 is Backspace and 21 is Ctrl+U. The bare extended
  // numbers are scan codes of Alt with a letter: 22 is U, 32 is D and 31 is S.
  EXPECT_EQ(m.character(8).operation, &delete_char_before);
  EXPECT_EQ(m.character(21).operation, &restore_char);
  EXPECT_EQ(m.extended(scan::kDel).operation, &delete_char_at);
  EXPECT_EQ(m.extended(scan::kCtrlLeft).operation, &delete_line);
  EXPECT_EQ(m.extended(22).operation, &restore_line);
  EXPECT_EQ(m.extended(32).operation, &delete_word);
  EXPECT_EQ(m.extended(31).operation, &restore_word);
}

TEST(KeyBindings, TheLineEditingKeys) {
  const KeyMap m = build_key_map();
  EXPECT_EQ(m.character(13).operation, &open_line_below);
  EXPECT_EQ(m.character(10).operation, &split_line);
  EXPECT_EQ(m.character(28).operation, &join_next_line);
  EXPECT_EQ(m.character(9).operation, &type_column_separator);
  EXPECT_EQ(m.character(22).operation, &toggle_word_case);
  EXPECT_EQ(m.extended(scan::kCtrlRight).operation, &repeat_line);
  EXPECT_EQ(m.extended(scan::shift_f(2)).operation, &delete_to_line_end);
  EXPECT_EQ(m.extended(24).operation, &comment_out_line);
  EXPECT_EQ(m.extended(21).operation, &uncomment_line);
}

// The keyboard layout follows the cursor into math displays once a move
// has happened.
TEST(KeyBindings, PagingAndLineMovesFollowTheDisplays) {
  TestEditor t(60);
  // Keys are looked up with extended_binding and then run, so the test covers the binding as well
  // as the operation behind it.
  const auto press = [&](uint8_t scan) { extended_binding(scan).run(t.ed, Key{0, scan}); };
  t.ed.doc.line_table[24] = "\\begin{equation}";
  t.ed.doc.line_table[26] = "\\end{equation}";
  t.ed.modes.math_layout = 1;
  t.ed.modes.kb_layout = t.ed.modes.text_layout = 2;
  t.place(1, 1, 1);
  press(scan::kPgDn);
  EXPECT_EQ(t.ed.view.cur_line, 24);
  EXPECT_EQ(t.ed.modes.kb_layout, 1);
  press(scan::kPgUp);
  EXPECT_EQ(t.ed.view.cur_line, 23);
  EXPECT_EQ(t.ed.modes.kb_layout, 2);
  press(scan::kDown);
  press(scan::kDown);
  EXPECT_EQ(t.ed.modes.kb_layout, 1);
  EXPECT_EQ(t.status(67, 70), "slo ");
  press(scan::kDown);
  press(scan::kDown);
  EXPECT_EQ(t.ed.view.cur_line, 27);
  EXPECT_EQ(t.ed.modes.kb_layout, 2);
  press(scan::kUp);
  EXPECT_EQ(t.ed.modes.kb_layout, 1);

  // A move that does not happen leaves the layout the user chose: the
  // math layout above a display, which a move would take back.
  t.place(1, 1, 1);
  t.ed.modes.kb_layout = 1;
  press(scan::kUp);
  press(scan::kPgUp);
  EXPECT_EQ(t.ed.modes.kb_layout, 1);
}

}  // namespace
