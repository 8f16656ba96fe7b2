/*
 * Checks how a script of keys becomes code bytes and how those are read back as keys. A plain
 * character or control key gives one byte, an extended key a 0 followed by its scan code.
 * ScriptedKeys hands the bytes out in order and throws once they are used up.
 */
#include "tests/support/scripted_keys.h"

#include <gtest/gtest.h>

namespace {

using Codes = std::vector<uint8_t>;

TEST(ScriptedKeys, Notation) {
  const struct {
    const char* script;
    Codes codes;
  } cases[] = {
      {"ab", {'a', 'b'}},
      {"á", {160}},
      {"<Enter><Esc><Tab><BS>", {13, 27, 9, 8}},
      {"<Del><Ins><Up><Home><PgDn>", {0, 83, 0, 82, 0, 72, 0, 71, 0, 81}},
      {"<F1><F8><F10>", {0, 59, 0, 66, 0, 68}},
      {"<S-F7><C-F1><A-F10>", {0, 90, 0, 94, 0, 113}},
      {"<F11><F12><S-F12><A-F11>", {0, 133, 0, 134, 0, 136, 0, 139}},
      {"<A-b><A-q><A-m><A-1><A-0><A-->", {0, 48, 0, 16, 0, 50, 0, 120, 0, 129, 0, 130}},
      {"<C-Left><C-Right><C-Home><C-End><C-PgUp><C-PgDn>", {0, 115, 0, 116, 0, 119, 0, 117, 0, 132, 0, 118}},
      {"<C-u><C-\\><C-Enter><lt>", {21, 28, 10, '<'}},
      {"a\nb\r\n", {'a', 'b'}},
  };
  // Line ends in a script are dropped, so Enter has to be written as <Enter>.
  for (const auto& c : cases) EXPECT_EQ(parse_key_script(c.script), c.codes) << c.script;
}

TEST(ScriptedKeys, UnknownNamesAreRejected) {
  EXPECT_THROW(parse_key_script("<Bogus>"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("<F13>"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("<Enter"), std::invalid_argument);
}

TEST(ScriptedKeys, ReadsWholeKeysAndEnds) {
  ScriptedKeys keys("x<F8>");
  EXPECT_EQ(read_key(keys).ch, 'x');
  // Takes two codes, 0 and 66, as one key.
  const Key k = read_key(keys);
  EXPECT_TRUE(k.extended());
  EXPECT_EQ(k.scan, 66);
  EXPECT_TRUE(keys.finished());
  EXPECT_THROW(keys.read_code(), KeysExhausted);
}

}  // namespace
