#include "common/hand_over/hand_over.h"

#include <gtest/gtest.h>

namespace {

// What the editor writes, the driver reads back whole.
TEST(HandOver, TheActionFileRoundTrip) {
  const ActionFile a{next_action::TypesetBlock, doc_origin::NewName, "kapitoly/my \"x\" doc.tex",
                     "&rest of the line",       "hladane",           "clip"};
  const std::string text = format_action_file(a);
  EXPECT_EQ(text, "   5   3\r\nkapitoly/my \"x\" doc.tex\r\n&rest of the line\r\nhladane\r\nclip\r\n");
  EXPECT_EQ(parse_action_file(text), a);
}

TEST(HandOver, TheActionFileAsOtherProgramsMayLeaveIt) {
  const auto lf = parse_action_file("   5   1\ndir/sub.tex\n");
  ASSERT_TRUE(lf.has_value());
  EXPECT_EQ(lf->next_action, next_action::TypesetBlock);
  EXPECT_EQ(lf->doc_origin, 1);
  EXPECT_EQ(lf->doc_name, "dir/sub.tex");

  // Lines absent after the code read as empty fields, whereas a first line without a number gives
  // no result.
  const auto only_code = parse_action_file("  23");
  ASSERT_TRUE(only_code.has_value());
  EXPECT_EQ(only_code->next_action, next_action::Help);
  EXPECT_EQ(only_code->doc_name, "");

  for (const char* bad : {"", "\r\nname\r\n", "  xx   1\r\nname\r\n"}) EXPECT_FALSE(parse_action_file(bad)) << bad;

  // The editor takes the carried lines whatever line 1 holds.
  bool coded = true;
  // The flag starts as true, so finding it false proves that the call set it.
  const ActionFile carried = read_action_lines("xx\r\nname\r\n&tail\r\nhladane\r\nclip\r\n", coded);
  EXPECT_FALSE(coded);
  EXPECT_EQ(carried.last_search, "hladane");
  EXPECT_EQ(carried.clip, "clip");
}

// What the driver writes the editor reads back, whatever the names hold.
TEST(EditorArguments, WrittenAndReadBack) {
  const EditorArguments cases[] = {
      {"doc.tex", "latex.frm", 0, ""},
      {"", "latex.frm", 0, ""},
      {"kapitoly/my doc.tex", "/usr/share/pisar/latex.frm", 42, ""},
      {"-odd.tex", "f.frm", -7, ""},
      {"doc.tex", "f.frm", 0, "doc.log"},
      {"doc.tex", "f.frm", 45000, "build dir/doc.log"},
  };
  for (const EditorArguments& a : cases) EXPECT_EQ(parse_editor_arguments(format_editor_arguments(a)), a) << a.document;
  EXPECT_EQ(format_editor_arguments({"a.tex", "f.frm", 0, ""}), (std::vector<std::string>{"a.tex", "f.frm"}));
  EXPECT_EQ(format_editor_arguments({"a.tex", "f.frm", 0, "a.log"}),
            (std::vector<std::string>{"a.tex", "f.frm", "0", "a.log"}));
}

TEST(EditorArguments, TheLineIsASignedWholeNumberOrZero) {
  const struct {
    const char* text;
    int line;
  } cases[] = {{"", 0},
               {"-7", -7},
               {"42", 42},
               {"+42", 42},
               {"+", 0},
               {"4x", 0},
               {" 4", 0},
               {"99999999", 99999999},
               {"99999999999999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(parse_editor_arguments({"a.tex", "f.frm", c.text}).line, c.line) << c.text;
  EXPECT_EQ(parse_editor_arguments({}), EditorArguments{});
}

}  // namespace
