#include "editor/tex/accents.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "typing_editor.h"

namespace {

using codepage::kam_to_utf8;

// Every entry of both tables, checked against the code page's own letters.
TEST(Accents, BothTablesGiveTheCodePagesLetters) {
  const std::string acute_letters = "aAeEiIoOuUyYlLrR";
  const std::string acute = "áÁéÉíÍóÓúÚýÝĺĹŕŔ";
  const std::string caron_letters = "cCsSdDtTnNlLzZrReEaAuUoO";
  const std::string caron = "čČšŠďĎťŤňŇľĽžŽřŘěĚäÄůŮôÔ";
  EXPECT_EQ(kam_to_utf8(convert_accents("`" + std::string(1, acute_letters[0]))), "á");
  std::string acute_pairs, caron_pairs;
  for (char c : acute_letters) acute_pairs += std::string("`") + c;
  for (char c : caron_letters) caron_pairs += std::string("\"") + c;
  EXPECT_EQ(kam_to_utf8(convert_accents(acute_pairs)), acute);
  EXPECT_EQ(kam_to_utf8(convert_accents(caron_pairs)), caron);
}

TEST(Accents, PairsThatStayAsTheyAre) {
  struct Case {
    const char* line;
    const char* converted;  // UTF-8
  };
  const Case cases[] = {
      {"m`alo \"cas", "málo čas"},
      {"\\`a \\\"c", "\\`a \\\"c"},  // TeX accent commands
      {"`x \"q", "`x \"q"},          // no table entry
      {"``quoted''", "``quoted''"},  // the pair "``" has no entry, so the quote stays
      {"\"\"a", "\"\"a"},
      {"end`", "end`"},  // a marker at the end of the line
      {"end\"", "end\""},
      {"a`\x01"
       "b",
       "a`\x01"
       "b"},           // a marker before a control character stays whole
      {"`\"c", "`č"},  // the second pass works on the first one's result
      {"`a`e`i", "áéí"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kam_to_utf8(convert_accents(c.line)), c.converted) << c.line;
}

TEST(Accents, AltF3ConvertsTheWholeDocumentAndMarksItChanged) {
  TypingEditor t({"\\documentclass{article}", "\"Cesk`a republika", "\\'e \\\"o", "`"});
  t.place(2, 2, 5);
  convert_accent_shorthands(t.ed);
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"\\documentclass{article}", "Česká republika", "\\'e \\\"o", "`"}));
  EXPECT_TRUE(t.ed.doc.modified);
  EXPECT_EQ(t.text_row(2), "Česká republika");
  EXPECT_EQ(t.column(), 5);

  TypingEditor unchanged({"\\\"o `x"});
  convert_accent_shorthands(unchanged.ed);
  EXPECT_FALSE(unchanged.ed.doc.modified);
}

}  // namespace
