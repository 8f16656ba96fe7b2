// Today's documents as they are: a long line is held as a run of rows and
// written back whole, the lines named to the user are the file's, and
// nothing is appended to a file that only the user wrote.
#include <gtest/gtest.h>

#include "common/hand_over/position_store.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/runs.h"
#include "editor/core/saving.h"
#include "editor/navigation/block_export.h"
#include "editor/top/run_editor.h"
#include "editor_files.h"
#include "paragraph.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

class Runs : public InScratchDir {
 protected:
  // Typing in the English layout, so that the keys give what they name.
  void SetUp() override {
    InScratchDir::SetUp();
    std::string settings = kSettings;
    settings[34] = '2';
    std::vector<std::string> lines = read_lines("f.frm");
    lines.back() = settings;
    write_lines("f.frm", lines);
  }
  // Runs the editor on doc.tex with `keys` to their end.
  std::string run(const std::string& keys) {
    Screen screen;
    ScriptedKeys script(keys);
    run_editor(screen, script, {"doc.tex", "f.frm"});
    return read_bytes("doc.tex");
  }
  std::unique_ptr<EditorOnScreen> open(const std::string& doc = "doc.tex") { return started_editor({doc, "f.frm"}); }
};

// A UTF-8 thesis chapter: one paragraph a line, a comment, tabs, \verb, no
// line end after its last line.
const std::string kChapter = "\\chapter{\xC3\x9Avod}\r\n" + paragraph(40, "\xC4\x8Dl\xC3\xA1nok") + "\r\n\t% " +
                             paragraph(30, "pozn\xC3\xA1mka") + "\r\n\r\nText \\verb|a: b| " + paragraph(25) +
                             "\r\n\\end{document}";

TEST_F(Runs, AnUnchangedDocumentKeepsItsBytes) {
  write_bytes("doc.tex", kChapter);
  EXPECT_EQ(run("<F9>"), kChapter);
  EXPECT_TRUE(read_stored_position_line("doc.tex").has_value()) << "the position is kept beside the file";
}

TEST_F(Runs, ALongLineIsARunOfRowsMarkedInColumn80) {
  write_bytes("doc.tex", kChapter);
  auto r = open();
  Editor& ed = *r->ed;
  EXPECT_EQ(ed.doc.kind, DocumentKind::Today);
  EXPECT_GT(ed.doc.line_count, 6);
  EXPECT_EQ(file_line_count(ed), 6);
  EXPECT_TRUE(ed.doc.line_table.continued(2));
  EXPECT_EQ(run_text(ed, 3), run_text(ed, 2));
  EXPECT_TRUE(run_text(ed, 2).starts_with("\x87l\xA0nok1 ")) << "članok1 in the code page";
  // The document is shown from its top: text row 2 (screen row 3) holds
  // the continued row 2.
  ed.view.cur_line = 1;
  ed.view.scr_row = 1;
  redraw_text(ed);
  EXPECT_EQ(r->screen.cell(80, 3).ch, 0x1A);
  EXPECT_NE(r->screen.cell(80, 3).attr, r->screen.cell(1, 3).attr) << "the mark has a colour of its own";
  EXPECT_NE(r->screen.cell(80, 2).ch, 0x1A) << "a line that fits has no mark";
}

// One edit in a paragraph changes that paragraph's line only: the other
// lines, their ends and the missing last line end are as they were.
TEST_F(Runs, OneEditChangesOneLineOfTheFile) {
  write_bytes("doc.tex", kChapter);
  // To the second row of the paragraph (line 2 of the file), and type there.
  const std::string saved = run("<A-g>1<Enter><Down><Down><End>X<F9>");
  // Line by line: only line 2 differs, and by one X.
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
  };
  const std::vector<std::string> before = lines_of(kChapter), after = lines_of(saved);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (i == 1) {
      EXPECT_EQ(after[i].size(), before[i].size() + 1);
      EXPECT_NE(after[i].find('X'), std::string::npos);
    } else {
      EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
    }
  }
  EXPECT_FALSE(saved.ends_with("\r\n")) << "the last line still has no line end";
}

// Typing past the end of a row carries the word to the run's next row, and
// deleting it again gives the line back as it was.
TEST_F(Runs, TypingAcrossTheEndOfARowAndBackKeepsTheLineWhole) {
  const std::string text = paragraph(40) + "\n" + "koniec\n";
  write_bytes("doc.tex", text);
  std::string keys = "<A-g>1<Enter><End>";
  const std::string typed = " dlhsie slova navyse";
  keys += typed;
  for (size_t i = 0; i < typed.size(); ++i) keys += "<BS>";
  keys += "<F9>";
  EXPECT_EQ(run(keys), text);
}

TEST_F(Runs, AWrapWhileTypingContinuesTheLine) {
  const std::string text = std::string("zaciatok ") + "\n" + "koniec\n";
  write_bytes("doc.tex", text);
  const std::string typed = paragraph(20, "nove");
  EXPECT_EQ(run("<A-g>1<Enter><End>" + typed + "<F9>"), "zaciatok " + typed + "\nkoniec\n");
}

TEST_F(Runs, EnterEndsTheFileLineAndJoiningTakesTheRowsBack) {
  const std::string line = paragraph(30);
  write_bytes("doc.tex", line + "\nkoniec\n");
  // Ctrl+Enter splits at the cursor: on the run's second row, column 1.
  EXPECT_EQ(run("<A-g>1<Enter><Down><Home><C-Enter><F9>"),
            std::string(run_rows(line)[0]) + "\n" + line.substr(run_rows(line)[0].size()) + "\nkoniec\n");
  // The rows of one run join as they stand: no blank comes between them.
  write_bytes("doc.tex", line + "\nkoniec\nviac\nriadkov\n");
  EXPECT_EQ(run("<A-g>1<Enter><C-\\><F9>"), line + "\nkoniec\nviac\nriadkov\n");
}

TEST_F(Runs, DeletingTheRowsThatEndALineEndsItOnTheRowBefore) {
  const std::string line = paragraph(30);
  const std::vector<std::string_view> rows = run_rows(line);
  ASSERT_EQ(rows.size(), 3u);
  write_bytes("doc.tex", line + "\nkoniec\n");
  EXPECT_EQ(run("<A-g>1<Enter><Down><Down><C-Left><F9>"), std::string(rows[0]) + std::string(rows[1]) + "\nkoniec\n");
}

TEST_F(Runs, TheStatusRowAndAltGSpeakOfTheFilesLines) {
  write_bytes("doc.tex", paragraph(30) + "\n" + paragraph(30) + "\ntreti\n");
  auto r = open();
  Editor& ed = *r->ed;
  ASSERT_EQ(ed.doc.line_count, 7);
  ed.view.cur_line = 4;  // the first row of the second line
  update_status(ed);
  EXPECT_EQ(r->screen.row_text(25).substr(0, 13), "    2  1    3");
  EXPECT_EQ(first_row_of(ed, 3), 7);
  EXPECT_EQ(file_line_of(ed, 6), 2);
  Screen screen;
  ScriptedKeys keys("<A-g>3<Enter>");
  EXPECT_ANY_THROW(run_editor(screen, keys, {"doc.tex", "f.frm"})) << "the keys run out";
  EXPECT_EQ(screen.row_text(25).substr(0, 13), "    3  1    3");
}

TEST_F(Runs, TheLineArgumentIsALineOfTheFile) {
  write_bytes("doc.tex", paragraph(30) + "\n" + paragraph(30) + "\ntreti\n");
  auto r = started_editor({"doc.tex", "f.frm", "3"});
  EXPECT_EQ(r->ed->view.cur_line, 7);
  EXPECT_EQ(r->ed->doc.line_table[7].str(), "treti");
}

TEST_F(Runs, ThePositionKeptBesideNamesTheFilesLineAndThePlaceInIt) {
  write_bytes("doc.tex", paragraph(30) + "\n" + paragraph(30) + "\ntreti\n");
  {
    auto r = open();
    Editor& ed = *r->ed;
    ed.view.cur_line = 5;  // the second row of line 2
    ed.view.scr_row = 10;
    put_cursor(ed, 4);
    ASSERT_TRUE(save_document(ed));
    const std::optional<PositionFields> f = parse_position_line(read_stored_position_line("doc.tex").value_or(""));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cur_line, 2);
    EXPECT_EQ(f->line_count, 3);
    EXPECT_EQ(f->cur_col, int(ed.doc.line_table[4].size()) + 4);
  }
  auto again = open();
  EXPECT_EQ(again->ed->view.cur_line, 5);
  EXPECT_EQ(again->ed->view.cur_col, 4);
  // Deeper in the line than the column field can say, the store keeps the
  // column beside the position line.
  Editor& ed = *again->ed;
  ed.view.cur_line = 6;  // the third row of line 2
  put_cursor(ed, 7);
  ASSERT_TRUE(save_document(ed));
  const std::optional<StoredColumns> columns = read_stored_columns("doc.tex");
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->cur_col, int(ed.doc.line_table[4].size() + ed.doc.line_table[5].size()) + 7);
  EXPECT_EQ(parse_position_line(read_stored_position_line("doc.tex").value_or(""))->cur_col, 99);
  auto third = open();
  EXPECT_EQ(third->ed->view.cur_line, 6);
  EXPECT_EQ(third->ed->view.cur_col, 7);
}

// ASCII without a position line is a today's document: nothing appended,
// its line ends and the missing last one kept.
TEST_F(Runs, AnAsciiChapterGetsNothingAppended) {
  const std::string text = "\\section{Uvod}\nText.\n" + paragraph(40);
  write_bytes("doc.tex", text);
  EXPECT_EQ(run("<F9>"), text);
  EXPECT_EQ(run("<A-g>1<Enter>Y<F9>"), "Y" + text);
  write_bytes("doc.tex", "");
  EXPECT_EQ(run("<F9>"), "") << "an empty file stays empty";
  EXPECT_EQ(run("ab<F9>"), "ab") << "and its one line has no line end";
  // Each line keeps its own line end; a new line gets the first line's.
  write_bytes("doc.tex", "a\r\nb\nc\rd\n");
  EXPECT_EQ(run("<F9>"), "a\r\nb\nc\rd\n");
  EXPECT_EQ(run("<A-g>2<Enter><End><Enter>n<F9>"), "a\r\nb\nn\r\nc\rd\n");
  // So in a document in the code page, saved without its position line.
  write_bytes("doc.tex", kCodePageLine + "\r\nb\nc\rd");
  EXPECT_EQ(run("<C-F7><C-F9>"), kCodePageLine + "\r\nb\nc\rd");
}

// A document in the code page keeps its rules: a long line is refused.
TEST_F(Runs, ACodePageDocumentStillRefusesALongLine) {
  write_bytes("doc.tex", "\x9F\x61k\r\n" + paragraph(30) + "\r\n");  // čak in the code page
  auto r = std::make_unique<EditorOnScreen>();
  ASSERT_TRUE(start_editor(*r->ed, {"doc.tex", "f.frm"}));
  EXPECT_FALSE(document_load_cycle(*r->ed));
  EXPECT_NE(r->ed->session.refusal.find("riadok c. 2 ma viac nez 79 znakov"), std::string::npos);
}

// A thesis chapter of 1500 long lines is more rows than a code-page
// document may have, and opens.
TEST_F(Runs, ALongChapterOpens) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += paragraph(25) + "\n";
  write_bytes("doc.tex", text);
  auto r = open();
  EXPECT_GT(r->ed->doc.line_count, 3000);
  EXPECT_EQ(file_line_count(*r->ed), 1500);
  ASSERT_TRUE(save_document(*r->ed));
  EXPECT_EQ(read_bytes("doc.tex"), text);
}

TEST_F(Runs, MoreRowsThanThePositionLineCanNameAreRefused) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "r\n";
  write_bytes("doc.tex", text);
  auto r = std::make_unique<EditorOnScreen>();
  ASSERT_TRUE(start_editor(*r->ed, {"doc.tex", "f.frm"}));
  EXPECT_FALSE(document_load_cycle(*r->ed));
  EXPECT_NE(r->ed->session.refusal.find("bohuzial subor ma nad 100000"), std::string::npos) << r->ed->session.refusal;
}

// A chapter of an ISO-8859-2 thesis that declares nothing itself is read in
// the encoding its root declares.
TEST_F(Runs, AChapterTakesItsRootsEncoding) {
  write_bytes(
      "thesis.tex",
      "\\documentclass{report}\n\\usepackage[latin2]{inputenc}\n\\begin{document}\n\\input{kap1}\n\\end{document}\n");
  const std::string chapter = "\xE8\x61s \xFAlohy " + paragraph(20) + "\n";  // "čas úlohy" in ISO-8859-2
  write_bytes("kap1.tex", chapter);
  auto r = open("kap1.tex");
  EXPECT_EQ(r->ed->doc.format.encoding, Encoding::Latin2);
  EXPECT_EQ(r->ed->doc.line_table[1].view().substr(0, 3), "\x87\x61s");
  ASSERT_TRUE(save_document(*r->ed));
  EXPECT_EQ(read_bytes("kap1.tex"), chapter);
}

}  // namespace

namespace {

// TeX names the file's line and shows what it had read of it: the editor
// comes back on the row of the run that holds the error, says the file's
// line, and Alt+F5 and Alt+G find the same place.
TEST_F(Runs, AnErrorInALongLineBringsTheEditorToItsRow) {
  std::filesystem::create_directory("kapitoly");
  const std::string line = paragraph(20) + " \\chyba " + paragraph(10, "dalej");
  const std::vector<std::string_view> rows = run_rows(line);
  ASSERT_GE(rows.size(), 3u);
  ASSERT_EQ(rows[0].find("\\chyba"), std::string::npos);
  write_bytes("kapitoly/uvod.tex", "\\section{Uvod}\n" + line + "\nkoniec\n");
  write_bytes("praca.log", "(./kapitoly/uvod.tex\n./kapitoly/uvod.tex:2: Undefined control sequence.\nl.2 ..." +
                               paragraph(20).substr(60) + " \\chyba\n                 " + paragraph(10, "dalej") +
                               "\n)\n");
  for (const std::string keys : {"", "<A-F5>"}) {
    Screen screen;
    ScriptedKeys script(keys);
    EXPECT_THROW(run_editor(screen, script, {"kapitoly/uvod.tex", "f.frm", "2", "praca.log"}), KeysExhausted);
    const std::string row = screen.row_text(screen.cursor_row());
    EXPECT_NE(row.find("\\chyba"), std::string::npos) << keys << ": " << row;
    EXPECT_EQ(row.find("\\chyba") + 6, size_t(screen.cursor_col() - 1)) << keys << ": at the end of what TeX read";
    // TeX's words are longer than the row: shown whole, from above it.
    std::string message;
    for (int r = 20; r <= 25; ++r) message += screen.row_text(r) + "\n";
    EXPECT_NE(message.find("riadok 2: Undefined control sequence. ...o9 slovo10"), std::string::npos)
        << keys << message;
    EXPECT_NE(screen.row_text(25).find("slovo20 \\chyba"), std::string::npos) << keys << ": the end of the message";
  }
  {
    // The next key gives the rows under the message back to the text.
    Screen screen;
    ScriptedKeys script("<Right>");
    EXPECT_THROW(run_editor(screen, script, {"kapitoly/uvod.tex", "f.frm", "2", "praca.log"}), KeysExhausted);
    for (int r = 2; r <= 25; ++r) EXPECT_EQ(screen.row_text(r).find("Undefined control"), std::string::npos) << r;
  }
  Screen screen;
  ScriptedKeys script("<A-g>2<Enter>");
  EXPECT_THROW(run_editor(screen, script, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_EQ(screen.row_text(screen.cursor_row()).substr(0, rows[0].size()), std::string(rows[0]));
  EXPECT_EQ(screen.row_text(25).substr(0, 5), "    2");
}

// The block export holds whole lines of the file, so that TeX's line
// numbers in it map back to the file's lines.
TEST_F(Runs, TheBlockExportHoldsWholeLinesOfTheFile) {
  const std::string line = paragraph(30);
  write_bytes("doc.tex", "\\documentclass{article}\n\\begin{document}\nprvy\n" + line + "\ntreti\n\\end{document}\n");
  auto r = open();
  Editor& ed = *r->ed;
  ed.block.block_start = 5;  // the second row of line 4
  ed.block.block_end = 7;    // line 5
  ASSERT_EQ(file_line_of(ed, 7), 5);
  ASSERT_GT(export_block(ed), 0);
  EXPECT_EQ(read_bytes("texxblok.tex"),
            "\\documentclass{article}\n\\begin{document}\n" + line + "\ntreti\n\\end{document}\n");
}

}  // namespace

namespace {

// Enter opens a row that is a line of the file of its own, before the
// cursor's row (in column 1) or after it: in a run, the run's line ends
// there and its rest goes on as the next line.
TEST_F(Runs, EnterOpensALineOfItsOwnInARun) {
  const std::string line = paragraph(30);
  const std::vector<std::string_view> rows = run_rows(line);
  ASSERT_EQ(rows.size(), 3u);
  const std::string head(rows[0]), rest = line.substr(rows[0].size());
  write_bytes("doc.tex", line + "\nkoniec\n");
  EXPECT_EQ(run("<A-g>1<Enter><Right><Enter>novy<F9>"), head + "\nnovy\n" + rest + "\nkoniec\n");
  write_bytes("doc.tex", line + "\nkoniec\n");
  // In column 1 the new row stands above, and the cursor on it.
  EXPECT_EQ(run("<A-g>1<Enter><Down><Home><Enter>novy<F9>"), head + "\nnovy\n" + rest + "\nkoniec\n");
}

}  // namespace
