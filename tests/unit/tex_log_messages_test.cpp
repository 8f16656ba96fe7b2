#include "common/tex/tex_log_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_files.h"

namespace {

using test_files::read_bytes;

// A log that cannot be opened reads as an empty string, so a wrong name shows up later as a wrong
// count of messages.
std::string log_of(const std::string& name) { return read_bytes(std::string(SOURCE_DIR) + "/tests/unit/logs/" + name); }

struct Expected {
  TexMessageKind kind;
  // Empty when TeX names no file, as in the "brace" and "package" rows, where the line is 0 too.
  std::string file;
  int line;
  std::string words;  // the start of TeX's words
};

const auto E = TexMessageKind::Error, R = TexMessageKind::UndefinedReference, O = TexMessageKind::OverfullBox;

// The logs are those of tests/unit/logs/*.tex typeset as the driver runs
// the engines (tests/unit/logs/make-logs).
TEST(TexLogMessages, ErrorsReferencesAndBoxesOfEachEngine) {
  const struct {
    std::string document;
    std::vector<Expected> messages;
  } cases[] = {
      // A chapter in a subfolder, the main file, a runaway argument; then
      // the warnings, with the file open at the time; then the box.
      {"errors",
       {{E, "kapitoly/uvod.tex", 3, "Undefined control sequence. \\nedefinovany"},
        {E, "errors.tex", 8, "Undefined control sequence. Tu je \\chyba"},
        {E, "errors.tex", 11, "Paragraph ended before \\kratky was complete."},
        {R, "errors.tex", 5, "Reference `nikde' on page 1 undefined on input line 5."},
        {R, "errors.tex", 5, "Citation `nikto' on page 1 undefined on input line 5."},
        {O, "errors.tex", 9, "Overfull \\hbox ("}}},
      // A brace missing to the end of the file: TeX names no line.
      {"brace", {{E, "", 0, "File ended while scanning use of \\textbf ."}}},
      // The package missing; the emergency stop after it is no message.
      {"package", {{E, "", 0, "LaTeX Error: File `neexistujuci.sty' not found."}}},
  };
  for (const auto& c : cases) {
    for (const char* engine : {"pdflatex", "xelatex", "lualatex"}) {
      const std::string name = c.document + "-" + engine + ".log";
      const std::vector<TexLogMessage> got = tex_log_messages(log_of(name));
      // The loop below indexes c.messages by the position in got, so a longer got would read past
      // its end; the assertion leaves the test first.
      ASSERT_EQ(got.size(), c.messages.size()) << name;
      for (size_t i = 0; i < got.size(); ++i) {
        const Expected& want = c.messages[i];
        EXPECT_EQ(got[i].kind, want.kind) << name << " #" << i;
        EXPECT_EQ(got[i].file, want.file) << name << " #" << i;
        EXPECT_EQ(got[i].line, want.line) << name << " #" << i;
        EXPECT_TRUE(got[i].words.starts_with(want.words)) << name << " #" << i << ": " << got[i].words;
        // With the same start and the same length, the words are equal. A box message goes on with
        // its measure after the parenthesis, so only its start is compared.
        if (want.kind != O) {
          EXPECT_EQ(got[i].words.size(), want.words.size()) << name << " #" << i << ": " << got[i].words;
        }
      }
    }
  }
}

TEST(TexLogMessages, TheErrorToStartOnIsTheFirstInTheDocumentsFiles) {
  const struct {
    const char* why;
    std::string log;
    // An empty string is not the same as "-": it expects an error that has no file.
    std::string file;  // of the error; "-": none
    int line;
  } cases[] = {
      {"a chapter in a subfolder",
       "(./praca.tex\n(./kapitoly/metoda.tex\n./kapitoly/metoda.tex:2: Undefined control sequence.\n"
       "l.2 \\chyba\n./praca.tex:7: Missing $ inserted.\n",
       "kapitoly/metoda.tex", 2},
      {"an installed package's error is passed over",
       "(./a.tex (/usr/share/texlive/x.sty\n/usr/share/texlive/x.sty:12: Package x Error: y.\n)\n./a.tex:3: z\n",
       "a.tex", 3},
      {"only an installed package's error", "/usr/share/texlive/x.sty:12: Package x Error: y.\n",
       "/usr/share/texlive/x.sty", 12},
      {"an error without a line before one with it", "! LaTeX Error: x.\n./a.tex:4: Undefined control sequence.\n",
       "a.tex", 4},
      {"no error", "(./a.tex\nLaTeX Warning: Reference `x' on page 1 undefined on input line 3.\n)\n", "-", 0},
      {"an emergency stop alone, the fatal error after it passed over",
       "(./a.tex\n! Emergency stop.\n./a.tex:9:  ==> Fatal error occurred, no output PDF file produced!\n", "", 0},
  };
  for (const auto& c : cases) {
    const std::optional<TexLogMessage> e = first_tex_error(c.log);
    if (c.file == "-") {
      EXPECT_FALSE(e.has_value()) << c.why;
      continue;
    }
    // The lines below dereference e, which is undefined for an empty optional.
    ASSERT_TRUE(e.has_value()) << c.why;
    EXPECT_EQ(e->file, c.file) << c.why;
    EXPECT_EQ(e->line, c.line) << c.why;
  }
}

TEST(TexLogMessages, WarningsTakeTheFileOpenAtTheTime) {
  const std::string log =
      "(./praca.tex (/usr/share/texlive/article.cls (/usr/share/texlive/size10.clo))\n"
      "(./kapitoly/a.tex (see the note)\n"
      "LaTeX Warning: Citation 'knuth' on page 2 undefined on input line 7.\n"
      ")\n"
      "Package natbib Warning: Citation `x' on page 3 undefined on input line 30.\n"
      "Overfull \\hbox (3.0pt too wide) in paragraph at lines 40--42\n"
      "[]\\T1/cmr/m/n/10 text (with an open parenthesis\n"
      " []\n"
      "\n"
      "Overfull \\vbox (2.0pt too high) has occurred while \\output is active []\n"
      "LaTeX Warning: There were undefined references.\n";
  const std::vector<TexLogMessage> got = tex_log_messages(log);
  // Two citations, one hbox and one vbox; the closing summary about undefined references adds no
  // message.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].file, "kapitoly/a.tex");
  EXPECT_EQ(got[0].line, 7);
  EXPECT_EQ(got[1].file, "praca.tex");
  EXPECT_EQ(got[1].line, 30);
  // Of the range 40--42 the first line is taken.
  EXPECT_EQ(got[2].line, 40);
  EXPECT_EQ(got[3].file, "praca.tex") << "a parenthesis inside a box is the document's text";
  // The vbox message gives no line at all.
  EXPECT_EQ(got[3].line, 0);
}

// A line number that no TeX writes is none: a negative one would send the
// editor to a line of the block.
TEST(TexLogMessages, ANegativeLineIsNone) {
  const auto got =
      tex_log_messages("(./a.tex\nLaTeX Warning: Citation `x' on page 1 undefined on input line -16.\n)\n");
  // The warning itself is kept; only its line number is dropped.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].line, 0);
}

}  // namespace
