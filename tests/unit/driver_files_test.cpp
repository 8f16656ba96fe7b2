// What the driver reads from the editor's document and its own command line.
#include <gtest/gtest.h>

#include "common/hand_over/position_line.h"
#include "pisar/command_line.h"
#include "pisar/driver_terminal.h"
#include "pisar/long_line_refusal.h"

namespace {

TEST(RefusedForLongLine, ALongLineInADocumentWithoutPositionLine) {
  // These two straddle the limit: a line of 79 characters is accepted and one of 80 is refused.
  const std::string line79(79, 'x');
  const std::string line80(80, 'x');
  PositionFields f;
  f.line_count = 2;
  // The count of 2 matches the two text lines in front of the position line, the second of them 80
  // characters long.
  const std::string saved = "a\r\n" + line80 + "\r\n" + format_position_line(f) + "\r\n";
  // 79 two-byte letters in UTF-8 are 79 characters, not 158.
  std::string utf8_79;
  // Each pass adds one letter as the bytes C3 A1, so the string ends at 158 bytes; one letter more
  // makes 80 characters and must be refused.
  for (int i = 0; i < 79; ++i) utf8_79 += "\xc3\xa1";
  const struct {
    std::string doc;
    bool refused;
  } cases[] = {
      {"a\r\n" + line80 + "\r\nb\r\n", true},
      {"a\n" + line80, true},
      {"a\r\n" + line79 + "\r\n", false},
      {saved, false},  // saved by the editor, so it was loaded
      {utf8_79 + "\n", false},
      {utf8_79 + "\xc3\xa1\n", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(refused_for_long_line(c.doc), c.refused) << c.doc.substr(0, 20);
}

TEST(DriverCommandLine, DocumentAndFormulaFile) {
  const struct {
    std::vector<std::string> args;
    std::string document, formula;
    bool help, error;
  } cases[] = {
      {{}, "", "", false, false},
      {{"thesis.tex"}, "thesis.tex", "", false, false},
      {{"-f", "my.frm", "a b.tex"}, "a b.tex", "my.frm", false, false},
      {{"a.tex", "-f", "my.frm"}, "a.tex", "my.frm", false, false},
      {{"--", "-odd.tex"}, "-odd.tex", "", false, false},
      {{"-h"}, "", "", true, false},
      {{"-f"}, "", "", false, true},
      {{"-x"}, "", "", false, true},
      {{"a.tex", "b.tex"}, "a.tex", "", false, true},
  };
  for (const auto& c : cases) {
    const Options o = parse_command_line(c.args);
    EXPECT_EQ(o.document, c.document);
    EXPECT_EQ(o.formula_file, c.formula);
    EXPECT_EQ(o.help, c.help);
    // Only the presence of an error text is compared. With two documents the first name stays in
    // place and the error is set beside it.
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
  }
  EXPECT_TRUE(parse_command_line({"--version"}).version);
}

// A file name cannot send the terminal a command when it is shown.
TEST(Printable, ControlCharactersOfANameAreShownAsQuestionMarks) {
  // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
  // and "b" is one. ESC, BEL, CR, LF and DEL each become one question mark.
  EXPECT_EQ(printable("a\x1b]0;title\x07"
                      "b\r\n\x7f.tex"),
            "a?]0;title?b???.tex");
  // Quotes and the byte A0, which lies above ASCII, pass unchanged.
  EXPECT_EQ(printable("my \"odd\" 'doc' \xa0.tex"), "my \"odd\" 'doc' \xa0.tex");
}

}  // namespace
