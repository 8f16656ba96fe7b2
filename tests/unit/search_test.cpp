#include "editor/navigation/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typing_editor.h"

namespace {

using namespace search_char;

// A line table holding `lines` from line 1.
struct Lines {
  explicit Lines(const std::vector<std::string>& text) : count(int(text.size())) {
    table.allocate(count + 1);
    for (int i = 0; i < count; ++i) table[i + 1] = text[size_t(i)];
  }
  LineTable table;
  int count;
};

Match find(const Lines& l, int line, int col, std::string_view input) {
  return find_match(l.table, l.count, line, col, parse_search_input(input, 0));
}

TEST(SearchInputParse, AnchorsSeparatorAndKinds) {
  struct Case {
    std::string input;
    char anchor;
    std::string text, replacement;
    bool replacing;
    char parsed_anchor;
    SearchKind kind;
  };
  const std::vector<Case> cases = {
      {"slovo", 0, "slovo", "", false, 0, SearchKind::plain},
      {"\x10slovo", kStartAnchor, "slovo", "", false, kStartAnchor, SearchKind::start_anchor},
      {"\x10slovo", 0, "slovo", "", false, 0, SearchKind::start_anchor},  // Alt+C: the marker stays empty
      {"slovo\x11", 0, "slovo", "", false, kEndAnchor, SearchKind::end_anchor},
      {"ab\x11"
       "c\x03xy",
       0, "abc", "xy", true, kEndAnchor, SearchKind::end_anchor},
      {"a\x03", 0, "a", "", true, 0, SearchKind::plain},
      {"a\x03"
       "b\x03"
       "c",
       0, "a",
       "b\x03"
       "c",
       true, 0, SearchKind::plain},  // the first separator counts
      {"\x01\x03%", 0, "\x01", "%", true, 0, SearchKind::next_line_start},
      {"\x02\x03 ok", 0, "\x02", " ok", true, 0, SearchKind::line_end},
      {"\x13\x03", 0, "\x13", "", true, 0, SearchKind::blank_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const SearchInput s = parse_search_input(c.input, c.anchor);
    EXPECT_FALSE(s.separator_first);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.replacement, c.replacement);
    EXPECT_EQ(s.replacing, c.replacing);
    EXPECT_EQ(s.anchor, c.parsed_anchor);
    EXPECT_EQ(s.kind, c.kind);
  }
  EXPECT_TRUE(parse_search_input("\x03x", 0).separator_first);
  EXPECT_TRUE(parse_search_input("\x10\x03x", kStartAnchor).separator_first);
}

TEST(SearchMatch, PlainTextFromTheCursorOn) {
  const Lines l({"ab slovo slovo", "nic", "a slovo", "Slovo"});
  struct Case {
    int line, col;
    std::string text;
    Match want;
  };
  const std::vector<Case> cases = {
      {1, 1, "slovo", {1, 4}},  {1, 4, "slovo", {1, 4}},   // the cursor's own column is searched
      {1, 5, "slovo", {1, 10}}, {1, 11, "slovo", {3, 3}},  // on to the following lines
      {3, 4, "slovo", {}},                                 // case-sensitive, downward only
      {1, 1, "Slovo", {4, 1}},  {4, 1, "slovo", {}},       // the last line has no following lines
      {1, 80, "slovo", {3, 3}},                            // a column past the line's end looks on
      {1, 1, "", {}},                                      // an empty text finds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.line) + ":" + std::to_string(c.col));
    EXPECT_EQ(find(l, c.line, c.col, c.text), c.want);
  }
}

TEST(SearchMatch, SpecialCharacters) {
  std::string full(80, 'x');
  const Lines l({"prvy", "", " ", "    ", "   ", "koniec tu", full, "tu"});
  struct Case {
    int line, col;
    std::string input;
    Match want;
  };
  const std::vector<Case> cases = {
      {1, 3, "\x01", {2, 1}},                                   // the next line's start
      {8, 1, "\x01", {}},                                       // none after the last line
      {1, 2, "\x02", {1, 5}},                                   // the current line's end
      {1, 5, "\x02", {2, 1}},                                   // past it: the next line's end
      {6, 10, "\x02", {7, 80}},                                 // a full line's end stays in column 80
      {8, 3, "\x02", {}},        {1, 1, "\x13", {2, 1}},        // blank lines: empty, one to three blanks
      {2, 1, "\x13", {3, 1}},    {3, 1, "\x13", {5, 1}},        // four blanks are not blank
      {5, 1, "\x13", {}},        {6, 1, "\x10koniec", {6, 1}},  // the start anchor from column 1 takes the current line
      {6, 2, "\x10koniec", {}},                                 // elsewhere it looks from the next line
      {1, 1, "\x10tu", {8, 1}},  {1, 1, "tu\x11", {6, 8}},      // the end anchor
      {6, 8, "tu\x11", {6, 8}},  {6, 9, "tu\x11", {8, 1}},      // a match behind the cursor has been offered
      {6, 10, "tu\x11", {8, 1}}, {1, 1, "\x10", {}},            // an anchor alone is an empty text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.input[0])) + " from " + std::to_string(c.line) + ":" + std::to_string(c.col));
    EXPECT_EQ(find(l, c.line, c.col, c.input), c.want);
  }
}

TEST(SearchMatch, BlankLines) {
  for (const char* blank : {"", " ", "  ", "   "}) EXPECT_TRUE(is_blank_line(blank)) << '"' << blank << '"';
  for (const char* text : {"    ", " a", "a", "\t"}) EXPECT_FALSE(is_blank_line(text)) << '"' << text << '"';
}

// A replacement on an editor in memory, driven by the keys of the prompt
// and the answers.
struct Replacing : TypingEditor {
  Replacing(const std::vector<std::string>& lines, std::string_view script) : TypingEditor(lines, script) {}
  void run() {
    try {
      search_command(ed);
    } catch (const KeysExhausted&) {
    }
  }
};

TEST(Replace, MatchedTextLeavesTheCountersAndTheReplacementIsCounted) {
  Replacing t({"a {x} b", "{x}"}, "{x}<Right>\\begin{y}<Enter>yy<Esc>");
  t.ed.doc.brace_balance = 2;
  t.run();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"a \\begin{y} b", "\\begin{y}"}));
  EXPECT_EQ(t.ed.doc.brace_balance, 2);
  EXPECT_EQ(t.ed.doc.env_balance, 2);
}

// Only what leaves the line leaves the counters: a line-start replacement
// deletes nothing, so the line's first brace stays counted.
TEST(Replace, LineStartsKeepTheLinesText) {
  Replacing t({"x", "{a", "}b"}, "<F2><Right>%<Enter>yy<Esc>");
  t.ed.doc.brace_balance = 0;
  t.run();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"x", "%{a", "%}b"}));
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
}

TEST(Replace, GoesInVerbatimAndIsStillWrapped) {
  // Typed, "a" after "a" at a word's start would become a capital.
  const std::string ws(73, 'w');
  Replacing t({"ax b", ws + " x end"}, "x<Right>aaaa<Enter>yy<Esc>");
  t.ed.modes.typing_aids = true;
  t.run();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"aaaaa b", ws + " aaaa ", "end "}));
  EXPECT_FALSE(t.ed.modes.replace_mode);
}

TEST(Replace, InsertModeForTheReplacementOnly) {
  Replacing t({"abc"}, "b<Right>XY<Enter>y<Esc>");
  t.ed.modes.replace_mode = true;
  t.run();
  EXPECT_EQ(t.line(1), "aXYc");
  EXPECT_TRUE(t.ed.modes.replace_mode);
}

TEST(Replace, BlankLineAtTheEndOfTheDocument) {
  Replacing t({"a", "b", ""}, "<F4><Right><Enter>y<Esc>");
  t.run();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
}

TEST(Replace, BlankLineInsideABlockShrinksIt) {
  Replacing t({"a", "", "b", ""}, "<F4><Right><Enter>yy<Esc>");
  t.ed.block.block_start = 2;
  t.ed.block.block_end = 4;
  t.run();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.ed.block.block_start, 2);
  EXPECT_EQ(t.ed.block.block_end, 2);
  Replacing one({"a", "", "b"}, "<F4><Right><Enter>y<Esc>");
  one.ed.block.block_start = one.ed.block.block_end = 2;
  one.run();
  EXPECT_EQ(one.ed.block.block_start, 0);
  EXPECT_EQ(one.ed.block.block_end, -1);
}

// The end of a full line stands in its last column: the match shows no
// characters, and a replacement goes in after the line's last character.
TEST(Replace, LineEndOfAFullLine) {
  const std::string full = std::string(70, 'x') + " " + std::string(8, 'z') + "}";
  Replacing t({full}, "<F3><Right> ok<Enter>");
  t.ed.doc.brace_balance = -1;
  t.run();
  EXPECT_EQ(t.column(), 80);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.attr(80, 24), t.attr(79, 24));  // nothing shown as matched

  Replacing r({full}, "<F3><Right> ok<Enter>y<Esc>");
  r.ed.doc.brace_balance = -1;
  r.run();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{std::string(70, 'x') + " ", std::string(8, 'z') + "} ok"}));
  EXPECT_EQ(r.ed.doc.brace_balance, -1);
}

TEST(Search, AgainFindsTheNextMatchAndTheNotFoundMessageWaitsForEsc) {
  Replacing t({"ab ab", "ab"}, "ab<Enter>");
  t.run();
  EXPECT_EQ(t.ed.view.cur_line, 1);
  EXPECT_EQ(t.column(), 3);
  EXPECT_EQ(t.ed.view.scr_row, 22);
  EXPECT_EQ(t.ed.session.last_search, "ab");
  search_again(t.ed);
  EXPECT_EQ(t.column(), 6);
  search_again(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 23);  // the last line stands on the bottom row

  TypingEditor n({"x"}, "a<Esc>");
  n.ed.session.last_search = "ab";
  search_again(n.ed);
  EXPECT_TRUE(n.keys.finished());  // "a" was passed over, Esc ended the wait
  EXPECT_EQ(n.status(1, 15), "    1  1    1  ");
}

TEST(Search, PromptEndsAtSixtyCharacters) {
  const std::string sixty(60, 'q');
  Replacing t({"x", "a" + sixty}, sixty + "z");
  t.run();
  EXPECT_EQ(t.ed.session.last_search, sixty);
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 23);
}

}  // namespace
