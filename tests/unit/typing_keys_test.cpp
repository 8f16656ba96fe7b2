// The keys that type, through the main loop: each layout's text, the
// punctuation and prefix keys, the digit keys and the word-wrapping keys.
#include <gtest/gtest.h>

#include <string>

#include "editor/top/main_loop.h"
#include "typing_editor.h"

namespace {

TEST(TypingKeys, EachKeyThroughTheMainLoop) {
  struct Case {
    int layout;
    const char* line;  // the cursor after it
    const char* keys;
    const char* after;
  };
  const Case cases[] = {
      {1, "", "2", "\\v{l}"},          // layout 1: the key's text
      {1, "a", "]", "a] "},            // punctuation keeps its handling
      {1, "", ";", "\\^o"},            // no prefix key in layout 1
      {2, "", "`o", "ó"},              // the prefix keys
      {2, "", ";u", "ů"},
      {3, "", "5", "{\\TZ}"},          // layout 3: the Cyrillic commands
      {3, "", "<A-5>", "5"},           // the digit keys type digits in every layout
      {4, "", "y2", "zľ"},             // kb1 translates first
      {4, "", "<A-0><A-9>", "09"},
      {5, "", "a", "a"},
      {2, "slovo ", ".", "slovo. "},
      {2, "a x", "<C-c>", "a $x$ "},
      {2, "a x", "<C-y>", "a {\\it x\\/} "},
      {2, "f(", "<C-z>", "f\\left(\\right)"},
      {2, "", "\xc3\xa1", "á"},        // a code above 127 types itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypingEditor t({c.line}, c.keys);
    t.ed.kb_layout = c.layout;
    t.place(1, 1, int(codepage::utf8_to_kam(c.line).size()) + 1);
    while (!t.keys.finished()) main_loop_pass(t.ed);
    EXPECT_EQ(t.line(1), c.after);
  }
}

}  // namespace
