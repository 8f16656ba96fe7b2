#include "editor/editing/paste.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/scripted_keys.h"

namespace {

// The pasted text as it comes between the paste's marks: line ends as LF,
// other keys left out, a character the code page lacks as its stand-in.
TEST(PastedText, LineEndsOtherKeysAndCharactersTheCodePageLacks) {
  ScriptedKeys keys("ab<Enter>c<C-Enter>d<Enter><C-Enter>e<F5>\tf\xE2\x80\x9E\xE2\x82\xAC</Paste>");
  const auto stand_in = [](char32_t c) { return c == U'\u201E' ? std::optional<uint8_t>(0xB0) : std::nullopt; };
  EXPECT_EQ(read_pasted_text(keys, stand_in), "ab\nc\nd\ne\tf\xB0");
}

}  // namespace
