#include "editor/navigation/log_viewer.h"
#include "editor/navigation/log_messages.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "tests/unit/editor_fixture.h"
#include "tests/unit/test_files.h"

namespace {

using Rows = std::vector<std::string>;

TEST(LogViewer, LogNameFromTheLastPathComponent) {
  const char* cases[][2] = {{"t.tex", "t.log"},
                            {"a.b.tex", "a.log"},
                            {"doc", "doc.log"},
                            {"./t.tex", "./t.log"},
                            {"../x.y/t.tex", "../x.y/t.log"},
                            {"/home/u/clanok.TEX", "/home/u/clanok.log"}};
  for (const auto& c : cases) EXPECT_EQ(log_name(c[0]), c[1]) << c[0];
}

// A log of lines of 79, 80 and 170 characters, then lines "L4".."L40":
// shown as the pieces a79 | b79 | b | c79 | c79 | c12 | L4 | ... | L40.
std::string paging_log() {
  std::string log = std::string(79, 'a') + "\r\n" + std::string(80, 'b') + "\r\n" + std::string(170, 'c') + "\r\n";
  for (int i = 4; i <= 40; ++i) log += "L" + std::to_string(i) + "\r\n";
  return log;
}

// The log's rows as the viewer shows them, piece n (1-based) at index n - 1.
Rows paging_pieces() {
  Rows pieces = {std::string(79, 'a'), std::string(79, 'b'), "b",
                 std::string(79, 'c'), std::string(79, 'c'), std::string(12, 'c')};
  for (int i = 4; i <= 40; ++i) pieces.push_back("L" + std::to_string(i));
  return pieces;
}

class LogViewerOnScreen : public ::testing::Test {
 protected:
  explicit LogViewerOnScreen(std::string_view script) : t(5, script) {
    t.ed.doc.name = dir.file("t.tex");
    t.ed.session.log_name = dir.file("driver.log");
  }
  // Window rows 1-23 and the row below them.
  Rows rows() const {
    Rows r;
    for (int row = 1; row <= 24; ++row) r.push_back(t.text_row(row));
    return r;
  }
  // The page whose first row is piece `first`, with `below` under it.
  static Rows page_from(int first, const std::string& below = "") {
    const Rows pieces = paging_pieces();
    Rows r;
    for (int i = first; i < first + 23; ++i) r.push_back(i <= int(pieces.size()) ? pieces[size_t(i - 1)] : "");
    r.push_back(below);
    return r;
  }

  test_files::TempDir dir;
  TestEditor t;
};

class LogPaging : public LogViewerOnScreen {
 protected:
  // Four showings: one more row and Esc; the replay; PgDn to the end and a
  // key there; Home at the end.
  LogPaging()
      : LogViewerOnScreen(
            "x<Esc>"
            "<Esc>"
            "<PgDn>y<Esc>"
            "<Home><Esc>") {
    test_files::write_bytes(dir.file("t.log"), paging_log());
  }
};

TEST_F(LogPaging, PagesInPiecesReplaysExactlyAndEnds) {
  Editor& ed = t.ed;
  view_log(ed, scan::kCtrlPgUp);
  // The key after the first page showed piece 24 on row 24, and the window
  // scrolled up by one row.
  const Rows first = rows();
  EXPECT_EQ(first, page_from(2));
  EXPECT_TRUE(ed.log_view.open);
  EXPECT_EQ(ed.log_view.shown, 24);

  t.screen.clear_window();
  view_log(ed, scan::kCtrlPgUp);
  EXPECT_EQ(rows(), first) << "the same key again shows the rows shown last";

  view_log(ed, scan::kCtrlPgUp);
  Rows end(24, "");
  const Rows pieces = paging_pieces();
  for (int i = 25; i <= 43; ++i) end[size_t(i - 25)] = pieces[size_t(i - 1)];
  end[23] = std::string(10, ' ') + " koniec suboru";
  EXPECT_EQ(rows(), end) << "PgDn: the next page, then the end";

  view_log(ed, scan::kCtrlPgUp);
  EXPECT_EQ(rows(), page_from(1)) << "Home at the end: the first page";
  EXPECT_EQ(ed.log_view.shown, 23);
  EXPECT_TRUE(t.keys.finished());
}

class TwoLogs : public LogViewerOnScreen {
 protected:
  TwoLogs() : LogViewerOnScreen("x<Esc><Esc><Esc>") {
    std::string own, driver;
    for (int i = 1; i <= 30; ++i) own += "own " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 5; ++i) driver += "driver " + std::to_string(i) + "\r\n";
    test_files::write_bytes(dir.file("t.log"), own);
    test_files::write_bytes(dir.file("driver.log"), driver);
  }
};

TEST_F(TwoLogs, TheOtherKeyClosesTheFirstLogAndOpensItsOwnFromTheStart) {
  Editor& ed = t.ed;
  view_log(ed, scan::kCtrlPgUp);
  EXPECT_EQ(t.text_row(23), "own 24");
  view_log(ed, scan::kCtrlPgDn);
  EXPECT_EQ(t.text_row(1), "driver 1");
  EXPECT_EQ(t.text_row(5), "driver 5");
  EXPECT_EQ(t.text_row(6), "");
  EXPECT_EQ(t.text_row(24), std::string(10, ' ') + " koniec suboru");
  // Back to the first key: its log starts again too.
  view_log(ed, scan::kCtrlPgUp);
  EXPECT_EQ(t.text_row(1), "own 1");
  EXPECT_EQ(ed.log_view.shown, 23);
}

class MissingLog : public LogViewerOnScreen {
 protected:
  MissingLog() : LogViewerOnScreen("<F3>") {}
};

TEST_F(MissingLog, SaysSoAndWaitsForAWholeKey) {
  view_log(t.ed, scan::kCtrlPgDn);
  EXPECT_EQ(t.text_row(1), "2 chyba pri otvoreni suboru " + t.ed.session.log_name);
  EXPECT_EQ(t.text_row(2), "stlac klavesu");
  EXPECT_TRUE(t.keys.finished());
  EXPECT_FALSE(t.ed.log_view.open);
}

class OddLog : public LogViewerOnScreen {
 protected:
  OddLog() : LogViewerOnScreen("<Esc>") {
    test_files::write_bytes(dir.file("t.log"), "x\by\x07z\x1b[2J\tend\r\nnext\r\n");
    // Lines at the top of the line table, where the stored block lives.
    for (int i = t.ed.doc.lines_alloc - 30; i <= t.ed.doc.lines_alloc; ++i) t.ed.doc.line_table[i] = "kept";
  }
};

class Utf8Log : public LogViewerOnScreen {
 protected:
  Utf8Log() : LogViewerOnScreen("<Esc>") {
    test_files::write_bytes(dir.file("t.log"), "Kapitola \xc3\xbavod\n" + std::string(80, 'x') + "\n");
  }
};

TEST_F(Utf8Log, IsShownInTheCodePageAndCutByCharacters) {
  view_log(t.ed, scan::kCtrlPgUp);
  EXPECT_EQ(t.screen.cell(10, 2).ch, uint8_t(codepage::utf8_to_kam("\u00fa")[0]));
  EXPECT_EQ(t.text_row(1), "Kapitola \u00favod");
  EXPECT_EQ(t.text_row(2), std::string(79, 'x'));
  EXPECT_EQ(t.text_row(3), "x");
}

TEST_F(OddLog, ControlBytesShowAsGlyphsAndTheLineTableIsLeftAlone) {
  view_log(t.ed, scan::kCtrlPgUp);
  const std::string shown = "x\by\x07z\x1b[2J\tend";
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(t.screen.cell(int(i) + 1, 2).ch, uint8_t(shown[i])) << i;
  EXPECT_EQ(t.text_row(2), "next");
  for (int i = t.ed.doc.lines_alloc - 30; i <= t.ed.doc.lines_alloc; ++i)
    EXPECT_EQ(t.ed.doc.line_table[i].str(), "kept");
  EXPECT_EQ(t.ed.doc.line_count, 5);
}

}  // namespace

namespace {

TEST(FirstErrorMessage, TeXsWordsForTheFirstError) {
  const struct {
    const char* log;
    const char* message;
    bool named_line;
  } cases[] = {
      {"(./a.tex\n./kapitoly/b.tex:3: Undefined control sequence.\nl.3 \\chybnyprikaz\n\n./a.tex:9: Missing $ "
       "inserted.\n",
       "Undefined control sequence. \\chybnyprikaz", true},
      {"./a.tex:5: Missing $ inserted.\n<inserted text>\n                $\nl.5 x^\n", "Missing $ inserted. x^", true},
      // A missing class names no line; the emergency stop after it, on the
      // line TeX read last, is none of the document's errors.
      {"! LaTeX Error: File `IEEEtran.cls' not found.\n\n./c.tex:2: Emergency stop.\n",
       "LaTeX Error: File `IEEEtran.cls' not found.", false},
      {"(./a.tex\n! Emergency stop.\n<*> a.tex\n", "Emergency stop.", false},
      {"/usr/share/texlive/x.sty:12: Package x Error: y.\n", "Package x Error: y.", false},
      {"Output written on a.pdf (1 page).\n", "", false},
  };
  for (const auto& c : cases) {
    const TexErrorWords words = first_error_message(c.log);
    EXPECT_EQ(words.message, c.message) << c.log;
    EXPECT_EQ(words.named_line, c.named_line) << c.log;
  }
}

// The command TeX stopped after is the document's own text: shown in the
// code page whether the document (and so the log) is in UTF-8 or in the
// code page.
TEST(FirstErrorMessage, TheDocumentsTextInEitherEncoding) {
  const std::string word = codepage::utf8_to_kam("Čiarka \\chyba");
  for (const std::string& as_written : {std::string("\xC4\x8Ciarka \\chyba"), word}) {
    const TexErrorWords words = first_error_message("./a.tex:5: Undefined control sequence.\nl.5 " + as_written + "\n");
    EXPECT_EQ(words.message, "Undefined control sequence. " + word);
  }
}

}  // namespace
