#include "pisar/utf8_copy.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "common/hand_over/position_line.h"

namespace {

// How a copy was made, for copy_back.
Utf8Copy made(bool crlf, Encoding encoding = Encoding::CodePage) { return {"", crlf, encoding}; }

TEST(Utf8Copy, EveryByteComesBackUnchanged) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all += char(b);
  for (const std::string& doc : {all + "\r\n" + all + "\r\n", all + "\n", all}) {
    const Utf8Copy copy = make_utf8_copy(doc);
    EXPECT_EQ(copy.encoding, Encoding::CodePage);
    const CopyBack back = copy_back(copy.text, copy);
    ASSERT_TRUE(back.document.has_value());
    EXPECT_EQ(*back.document, doc);
  }
}

TEST(Utf8Copy, CrLfDocumentsGiveLfCopiesAndGetCrLfBack) {
  const std::string doc =
      "\x9f"
      "ab\r\n\r\nc\r\n";  // "ťab" in the code page
  const Utf8Copy copy = make_utf8_copy(doc);
  EXPECT_TRUE(copy.crlf);
  EXPECT_EQ(copy.text,
            "\xc5\xa5"
            "ab\n\nc\n");
  // A line added in the copy, with either line end, comes back with CR LF.
  EXPECT_EQ(*copy_back("\xc5\xa5"
                       "ab\n\nc\nnew\r\nlast",
                       copy)
                 .document,
            "\x9f"
            "ab\r\n\r\nc\r\nnew\r\nlast");
  // Mixed line ends are left as they are.
  const Utf8Copy mixed = make_utf8_copy("a\r\nb\nc\r");
  EXPECT_FALSE(mixed.crlf);
  EXPECT_EQ(*copy_back(mixed.text, mixed).document, "a\r\nb\nc\r");
}

// A copy of a code-page document fails on a character the code page lacks,
// any copy on bytes that are no UTF-8; a UTF-8 document keeps every
// character (the editor holds one the code page lacks by a stand-in).
TEST(Utf8Copy, ACharacterWithoutAPlaceFailsTheCopyAndNamesItsLine) {
  const struct {
    const char* utf8;
    int line;
    bool utf8_keeps;
  } cases[] = {
      {"ok\nfine\n\xe2\x82\xac euro\n", 3, true},  // U+20AC is not in the code page
      {"\xe2\x80\x9cquoted\xe2\x80\x9d\n", 1, true},
      {"a\n\xff\n", 2, false},   // not UTF-8 at all
      {"a\nb\n\xc5", 3, false},  // cut in the middle of a letter
  };
  for (const auto& c : cases) {
    for (Encoding e : {Encoding::CodePage, Encoding::Utf8}) {
      const CopyBack back = copy_back(c.utf8, made(true, e));
      if (e == Encoding::Utf8 && c.utf8_keeps) {
        ASSERT_TRUE(back.document.has_value()) << c.utf8;
        continue;
      }
      EXPECT_FALSE(back.document.has_value()) << c.utf8;
      EXPECT_EQ(back.bad_line, c.line) << c.utf8;
    }
  }
}

// A document that declares ISO-8859-2 goes to the copy in UTF-8 and comes
// back in ISO-8859-2; a character it lacks fails the copy.
TEST(Utf8Copy, ALatin2DocumentRoundTrips) {
  const std::string doc =
      "% !TeX encoding = ISO-8859-2\r\n\xB9\xBB"
      "astie\r\n";  // šťastie
  const Utf8Copy copy = make_utf8_copy(doc);
  EXPECT_EQ(copy.encoding, Encoding::Latin2);
  EXPECT_EQ(copy.text,
            "% !TeX encoding = ISO-8859-2\n\xC5\xA1\xC5\xA5"
            "astie\n");
  const CopyBack back = copy_back(
      "% !TeX encoding = ISO-8859-2\n\xC5\xA1\xC5\xA5"
      "astie \xC5\xBE\n",
      copy);
  ASSERT_TRUE(back.document.has_value());
  EXPECT_EQ(*back.document,
            "% !TeX encoding = ISO-8859-2\r\n\xB9\xBB"
            "astie \xBE\r\n");
  EXPECT_FALSE(copy_back("\xE2\x82\xAC\n", copy).document.has_value());
}

TEST(Utf8Copy, NationalLettersTypedInTheCopyBecomeTheirBytes) {
  const CopyBack back =
      copy_back("\xc4\xbe\xc5\xa1\xc4\x8d\xc5\xa5\xc5\xbe\xc3\xbd\xc3\xa1\xc3\xad\xc3\xa9\n", made(true));
  ASSERT_TRUE(back.document.has_value());
  EXPECT_EQ(*back.document, codepage::utf8_to_kam("ľščťžýáíé") + "\r\n");
}

// A UTF-8 document is its own copy (with LF line ends) and comes back in
// UTF-8, its byte order mark kept.
TEST(Utf8Copy, UTF8DocumentsStayUTF8) {
  for (const std::string bom : {"", "\xef\xbb\xbf"}) {
    const std::string doc = bom +
                            "\\usepackage[utf8]{inputenc}\r\n\xc5\xa0\xc5\xa5"
                            "astie\r\n";
    const Utf8Copy copy = make_utf8_copy(doc);
    EXPECT_EQ(copy.encoding, Encoding::Utf8);
    EXPECT_EQ(copy.text, bom +
                             "\\usepackage[utf8]{inputenc}\n\xc5\xa0\xc5\xa5"
                             "astie\n");
    EXPECT_EQ(*copy_back(copy.text, copy).document, doc);
    EXPECT_EQ(*copy_back(copy.text + "\xc3\xa1\n", copy).document, doc + "\xc3\xa1\r\n");
  }
}

TEST(SplitPositionLine, OnlyAPositionLineAtTheEndIsSplitOff) {
  PositionFields f;
  f.next_action = 21;
  f.line_count = 2;
  const std::string position = format_position_line(f);
  const std::string body = "\\begin{document}\r\nx\r\n";
  const PositionSplit split = split_position_line(body + position + "\r\n");
  EXPECT_EQ(split.body, body);
  EXPECT_EQ(split.tail, position + "\r\n");
  EXPECT_EQ(split_position_line(body + position).tail, position);  // no final line end

  for (const std::string& doc : {body, body + "% a comment\r\n", position + "\r\n" + body, std::string()}) {
    const PositionSplit none = split_position_line(doc);
    EXPECT_EQ(none.body, doc);
    EXPECT_EQ(none.tail, "");
  }
}

}  // namespace
