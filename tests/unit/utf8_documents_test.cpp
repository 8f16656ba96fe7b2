// UTF-8 documents in the editor: loaded into the code page, refused for a
// character the code page lacks, saved back in UTF-8 with their line ends.
#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "editor/core/document_format.h"
#include "editor/core/document_loader.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"
#include "editor/top/run_editor.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

class Utf8Documents : public InScratchDir {
 protected:
  // An editor started on `doc`; last_refused_ tells whether it was refused.
  std::unique_ptr<EditorOnScreen> open(const std::string& doc) {
    auto run = std::make_unique<EditorOnScreen>();
    EXPECT_TRUE(start_editor(*run->ed, {doc, "f.frm"}));
    last_refused_ = !document_load_cycle(*run->ed);
    return run;
  }
  // The document's bytes up to its position line.
  static std::string text_before_position_line(const std::string& path) {
    const std::string bytes = read_bytes(path);
    return bytes.substr(0, bytes.rfind('%'));
  }
  bool last_refused_ = false;
};

TEST_F(Utf8Documents, LoadsIntoTheCodePageAndSavesBackWithItsLineEnds) {
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    const std::string text = "\xC4\x8C\x61s \xC3\xBAlohy" + end + "\xE2\x94\x80 \xCE\xB1" + end;
    write_bytes("doc.tex", text);
    auto run = open("doc.tex");
    ASSERT_FALSE(last_refused_);
    Editor& ed = *run->ed;
    ASSERT_EQ(ed.doc.line_count, 2);
    EXPECT_EQ(ed.doc.line_table[1].str(),
              "\x80"
              "as \xA3lohy");
    EXPECT_EQ(ed.doc.line_table[2].str(), "\xC4 \xE0");
    ed.doc.line_table[2] =
        "\xA8"
        "a";  // ša
    ASSERT_TRUE(save_document(ed));
    EXPECT_EQ(text_before_position_line("doc.tex"), "\xC4\x8C\x61s \xC3\xBAlohy" + end + "\xC5\xA1\x61" + end);
    const std::string saved = read_bytes("doc.tex");
    EXPECT_TRUE(saved.ends_with(end) && !saved.ends_with("\n" + end)) << "the position line ends alike";
    EXPECT_EQ(read_bytes("zzzzzzzz.~~~"), text) << "the backup is the old file as it was";
    // Loaded again, the document is the same and finds its position line.
    auto again = open("doc.tex");
    EXPECT_EQ(again->ed->doc.line_count, 2);
    EXPECT_EQ(again->ed->doc.line_table[2].str(),
              "\xA8"
              "a");
    EXPECT_EQ(again->ed->view.cur_line, ed.view.cur_line);
  }
}

// A UTF-8 document's file holds only what its author wrote: the position
// line is kept beside it, and a start reads it back from there, so that
// the cursor, the block and the modes resume as with the line in the file.
TEST_F(Utf8Documents, ThePositionLineIsKeptBesideTheDocument) {
  const std::string text =
      "\\documentclass{article}\n\xC4\x8C"
      "as\n\xC3\xBAlohy\n\\end{document}\n";
  write_bytes("doc.tex", text);
  {
    auto run = open("doc.tex");
    Editor& ed = *run->ed;
    ed.view.cur_line = 2;
    ed.view.cur_col = 3;
    ed.view.scr_row = 12;
    ed.block.block_start = 2;
    ed.block.block_end = 3;
    ed.modes.kb_layout = 3;
    ed.screen.goto_xy(3, 12);  // the column lives in the screen's cursor
    ASSERT_TRUE(save_document(ed));
    EXPECT_EQ(read_bytes("doc.tex"), text) << "an unchanged document keeps its bytes";
  }
  const std::optional<std::string> stored = read_stored_position_line("doc.tex");
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(parse_position_line(*stored).has_value());
  auto again = open("doc.tex");
  Editor& ed = *again->ed;
  EXPECT_EQ(ed.doc.line_count, 4);
  EXPECT_EQ(ed.view.cur_line, 2);
  EXPECT_EQ(ed.view.cur_col, 3);
  EXPECT_EQ(ed.view.scr_row, 12);
  EXPECT_EQ(ed.block.block_start, 2);
  EXPECT_EQ(ed.block.block_end, 3);
  EXPECT_EQ(ed.modes.kb_layout, 3);
  // Another document of the same name elsewhere has a place of its own.
  std::filesystem::create_directory("other");
  write_bytes("other/doc.tex", text);
  EXPECT_FALSE(read_stored_position_line("other/doc.tex").has_value());
  EXPECT_EQ(open("other/doc.tex")->ed->view.cur_line, 4) << "a document without a position line starts at its end";
}

// A position line that an earlier save left at the end of a UTF-8
// document is read once and not written again.
TEST_F(Utf8Documents, AnOldPositionLineInTheFileIsReadAndDropped) {
  const std::string text =
      "\xC4\x8C"
      "as\n\xC3\xBAlohy\n";
  write_bytes("doc.tex", text + "%  0  2 20  2  0  0    2    1    0   -1    1    1   23    0    0    0    2    0\n");
  auto run = open("doc.tex");
  Editor& ed = *run->ed;
  EXPECT_EQ(ed.doc.line_count, 2);
  EXPECT_EQ(ed.view.cur_line, 1);
  EXPECT_EQ(ed.view.cur_col, 2);
  ASSERT_TRUE(save_document(ed));
  EXPECT_EQ(read_bytes("doc.tex"), text);
  EXPECT_EQ(open("doc.tex")->ed->view.cur_col, 2) << "the place is kept beside the document now";
}

// A code-page document keeps its position line in the file, as old
// archives have it.
TEST_F(Utf8Documents, ACodePageDocumentKeepsItsPositionLineInTheFile) {
  write_bytes("doc.tex",
              "\x80"
              "as\r\n");
  auto run = open("doc.tex");
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_TRUE(parse_position_line(read_lines("doc.tex").back()).has_value());
  EXPECT_FALSE(read_stored_position_line("doc.tex").has_value());
}

// The older 8-bit encodings: a document that declares ISO-8859-2 or
// Windows-1250 is read into the code page through it and written back in
// it byte for byte, its position line kept beside it.
TEST_F(Utf8Documents, Latin2AndCp1250DocumentsRoundTrip) {
  const struct {
    const char* name;
    std::string declaration, letters, edited;
  } cases[] = {
      {"latin2", "\\usepackage[latin2]{inputenc}",
       "\xAB"
       "ava, \xE8i\xBEma, \xB5\xFA"
       "bi\xBB: \xB9\xBB"
       "astie",
       "\xAE"
       "ofia"},
      {"cp1250", "\\usepackage[cp1250]{inputenc}",
       "\x8D"
       "ava, \xE8i\x9Ema, \xBE\xFA"
       "bi\x9D: \x9A\x9D"
       "astie",
       "\x8E"
       "ofia"},
      {"windows-1250 by the magic comment", "% !TeX encoding = windows-1250",
       "\x8D"
       "ava, \xE8i\x9Ema, \xBE\xFA"
       "bi\x9D: \x9A\x9D"
       "astie",
       "\x8E"
       "ofia"},
      {"ISO-8859-2 by the magic comment", "% !TeX encoding = ISO-8859-2",
       "\xAB"
       "ava, \xE8i\xBEma, \xB5\xFA"
       "bi\xBB: \xB9\xBB"
       "astie",
       "\xAE"
       "ofia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "\\documentclass{article}\r\n" + c.declaration + "\r\n" + c.letters + "\r\n";
    write_bytes("doc.tex", text);
    auto run = open("doc.tex");
    ASSERT_FALSE(last_refused_);
    Editor& ed = *run->ed;
    ASSERT_EQ(ed.doc.line_count, 3);
    EXPECT_EQ(ed.doc.line_table[3].str(), codepage::utf8_to_kam("Ťava, čižma, ľúbiť: šťastie"));
    ASSERT_TRUE(save_document(ed));
    EXPECT_EQ(read_bytes("doc.tex"), text) << "unchanged, byte for byte";
    EXPECT_TRUE(read_stored_position_line("doc.tex").has_value());
    ed.doc.line_table[3] = codepage::utf8_to_kam("Žofia");
    ASSERT_TRUE(save_document(ed));
    EXPECT_EQ(read_bytes("doc.tex"), "\\documentclass{article}\r\n" + c.declaration + "\r\n" + c.edited + "\r\n");
  }
  // A byte that Windows-1250 leaves undefined refuses the document.
  write_bytes("bad.tex", "% !TeX encoding = windows-1250\r\nx\x81y\r\n");
  std::string refusal;
  Screen screen;
  ScriptedKeys keys("");
  run_editor(screen, keys, {"bad.tex", "f.frm"}, &refusal);
  EXPECT_EQ(refusal, "riadok c. 2 stlpec 2: znak U+FFFD nema miesto v kodovej stranke");
}

// Windows-1250 has „ “ – and the code page has not: they get stand-ins as
// in a UTF-8 text, loaded or typed, and go back as the bytes they were.
// ISO-8859-2 has no „: typed into it, it is refused with a message.
TEST_F(Utf8Documents, Cp1250QuotesAndDashesGetStandIns) {
  const std::string head = "% !TeX encoding = windows-1250\r\n";
  const std::string quoted =
      "\x84"
      "cit\xE1t\x93 \x96 koniec";  // „citát“ – koniec
  write_bytes("doc.tex", head + quoted + "\r\n");
  auto run = open("doc.tex");
  ASSERT_FALSE(last_refused_);
  const std::string line = run->ed->doc.line_table[2].str();
  ASSERT_EQ(line.size(), 16u);
  EXPECT_GE(uint8_t(line[0]), StandIns::kFirst);
  EXPECT_LE(uint8_t(line[0]), StandIns::kLast);
  EXPECT_TRUE(
      run->screen_shows("\xE2\x80\x9E"
                        "cit\xC3\xA1t\xE2\x80\x9C \xE2\x80\x93 koniec"));
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_EQ(read_bytes("doc.tex"), head + quoted + "\r\n");
  run.reset();

  write_bytes("doc.tex", head + "x\r\n");
  {
    Screen screen;
    ScriptedKeys keys(
        "<A-g>2<Enter><End>\xE2\x80\x9E"
        "a\xE2\x80\x9C \xE2\x80\x93<F9>");  // „a“ –
    run_editor(screen, keys, {"doc.tex", "f.frm"});
  }
  EXPECT_EQ(read_bytes("doc.tex"), head +
                                       "x\x84"
                                       "a\x93 \x96\r\n");

  write_bytes("doc.tex", "% !TeX encoding = ISO-8859-2\r\nx\r\n");
  Screen screen;
  ScriptedKeys keys("<A-g>2<Enter><End>\xE2\x80\x9E");
  EXPECT_THROW(run_editor(screen, keys, {"doc.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("znak U+201E nema miesto v kodovej stranke dokumentu"), std::string::npos)
      << screen.row_text(25);
}

TEST_F(Utf8Documents, LineLengthCountsCharacters) {
  std::string letters79;
  for (int i = 0; i < 79; ++i) letters79 += "\xC5\xBE";  // ž, two bytes each
  write_bytes("doc.tex", "a\n" + letters79 + "\n");
  auto run = open("doc.tex");
  ASSERT_FALSE(last_refused_);
  EXPECT_EQ(run->ed->doc.line_table[2].size(), 79u);

  // A character more makes a run of two rows.
  write_bytes("doc.tex", "a\n" + letters79 + "\xC5\xBE\n");
  auto longer = open("doc.tex");
  ASSERT_FALSE(last_refused_);
  EXPECT_EQ(longer->ed->doc.line_count, 3);
  EXPECT_TRUE(longer->ed->doc.line_table.continued(2));
  EXPECT_EQ(longer->ed->doc.line_table[3].size(), 1u);
}

// Every character is kept: one that the code page lacks gets a stand-in,
// a box-drawing byte the document does not use, is shown as itself and is
// written back as it was.
TEST_F(Utf8Documents, CharactersTheCodePageLacksGetStandIns) {
  const char* const foreign[] = {"\xE2\x80\x9E", "\xE2\x80\x9C", "\xE2\x80\x9A",    "\xE2\x80\x98",
                                 "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\xA6",    "\xE2\x80\x99",
                                 "\xE2\x82\xAC", "\xE2\x86\x92", "\xF0\x9F\x98\x80"};  // „ “ ‚ ‘ – — … ’ € → 😀
  for (const char* c : foreign) {
    SCOPED_TRACE(c);
    const std::string text = std::string("a") + c + "b \xC3\xA1\n";
    write_bytes("doc.tex", text);
    auto run = open("doc.tex");
    ASSERT_FALSE(last_refused_);
    const std::string line = run->ed->doc.line_table[1].str();
    ASSERT_EQ(line.size(), 5u);
    EXPECT_GE(uint8_t(line[1]), StandIns::kFirst);
    EXPECT_LE(uint8_t(line[1]), StandIns::kLast);
    // Shown as itself (a wide character as U+FFFD, keeping the columns).
    const std::string shown = std::string(c) == "\xF0\x9F\x98\x80" ? "\xEF\xBF\xBD" : c;
    EXPECT_TRUE(run->screen_shows("a" + shown + "b \xC3\xA1"));
    ASSERT_TRUE(save_document(*run->ed));
    EXPECT_EQ(read_bytes("doc.tex"), text);
  }
  // A document that already uses box-drawing signs keeps them; the
  // stand-ins are other bytes.
  const std::string boxes = "\xE2\x95\x94\xE2\x95\x90 \xE2\x80\x9Equote\xE2\x80\x9C\n";  // ╔═ „quote“
  write_bytes("doc.tex", boxes);
  auto run = open("doc.tex");
  ASSERT_FALSE(last_refused_);
  const std::string line = run->ed->doc.line_table[1].str();
  EXPECT_EQ(line.substr(0, 2), "\xC9\xCD");
  EXPECT_NE(uint8_t(line[3]), 0xC9);
  EXPECT_NE(uint8_t(line[3]), 0xCD);
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_EQ(read_bytes("doc.tex"), boxes);
}

// More distinct characters without a place than there are free stand-ins:
// refused untouched, with the message on the screen.
TEST_F(Utf8Documents, TooManyCharactersWithoutAPlaceRefuseTheDocument) {
  std::string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 49; ++c) codepage::append_utf8(many, c);
  const std::string text = "ok\n" + many + "\n";
  write_bytes("doc.tex", text);
  auto run = open("doc.tex");
  ASSERT_TRUE(last_refused_);
  EXPECT_EQ(run->screen.row_text(13).substr(10, 60).find("subor ma 49 roznych znakov mimo kodovej stranky,"), 0u)
      << run->screen.row_text(13);
  EXPECT_EQ(run->screen.row_text(14).substr(10, 60).find("miesto je pre menej"), 0u) << run->screen.row_text(14);
  EXPECT_TRUE(run->ed->session.ending);
  EXPECT_EQ(read_lines("corob.tmz"), (std::vector<std::string>{"  11   1", "doc.tex", "", "", ""}));
  EXPECT_EQ(read_bytes("doc.tex"), text);
  // 48 of them fit.
  write_bytes("doc.tex", many.substr(3) + "\n");
  EXPECT_FALSE((open("doc.tex"), last_refused_));
}

// The file is read once, as UTF-8 while it looks so; bytes that are no
// UTF-8 late in it make it a code-page document, read again as such.
TEST_F(Utf8Documents, AFileThatLooksLikeUtf8UntilLateIsInTheCodePage) {
  std::string line;
  for (int i = 0; i < 20; ++i) line += "\xC4\x8D";  // in the code page: two box characters
  std::string text;
  for (int i = 0; i < 2000; ++i) text += line + "\r\n";  // well past the first bytes looked at
  text += "\xA0\r\n";
  write_bytes("doc.tex", text);
  auto run = open("doc.tex");
  ASSERT_FALSE(last_refused_) << "the refusal of \"\xA0\" as UTF-8 is not the last word";
  ASSERT_EQ(run->ed->doc.line_count, 2001);
  EXPECT_EQ(run->ed->doc.line_table[1].str(), line);
  EXPECT_EQ(run->ed->doc.line_table[2001].str(), "\xA0");
  EXPECT_EQ(run->ed->doc.format.encoding, Encoding::CodePage);
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_EQ(text_before_position_line("doc.tex"), text);
}

// What the bytes on disk said decides; a document that said nothing (only
// ASCII, or new) follows its declaration when it is saved.
TEST_F(Utf8Documents, TheEncodingASaveWrites) {
  const std::string declaration = "\\usepackage[utf8]{inputenc}";
  const struct {
    const char* name;
    std::string text;
    std::string line2;  // put on line 2 before the save
    std::string saved;  // the saved bytes before the position line
  } cases[] = {
      {"ASCII is UTF-8, as TeX reads it", "a\r\nb\r\n", "\xA0", "a\r\n\xC3\xA1\r\n"},
      {"ASCII that declares the code page stays in it", kCodePageLine + "\r\nb\r\n", "\xA0",
       kCodePageLine + "\r\n\xA0\r\n"},
      {"ASCII with a declaration is UTF-8", declaration + "\nb\n", "\xA0", declaration + "\n\xC3\xA1\n"},
      {"a declaration typed into ASCII makes it UTF-8", "a\nb\n", declaration + "\xA0",
       "a\n" + declaration + "\xC3\xA1\n"},
      {"Kamenick\xC3\xBD bytes keep the code page", declaration + "\r\n\xA0\r\n", "\xA1", declaration + "\r\n\xA1\r\n"},
      {"UTF-8 stays UTF-8 without a declaration", "\xC3\xA1\nb\n", "\xA1", "\xC3\xA1\n\xC3\xAD\n"},
  };
  for (const auto& c : cases) {
    write_bytes("doc.tex", c.text);
    auto run = open("doc.tex");
    ASSERT_FALSE(last_refused_) << c.name;
    run->ed->doc.line_table[2] = c.line2;
    ASSERT_TRUE(save_document(*run->ed)) << c.name;
    EXPECT_EQ(text_before_position_line("doc.tex"), c.saved) << c.name;
  }
}

TEST_F(Utf8Documents, ANewDocumentFromATemplateThatDeclaresUtf8IsUtf8) {
  std::vector<std::string> frm(280);
  frm.insert(frm.end(), {"\\documentclass{article}", "\\usepackage[utf8]{inputenc}", "", "\\begin{document}",
                         "\\end{document}", "n500", kSettings});
  write_lines("f.frm", frm);
  auto run = open("new.tex");
  ASSERT_FALSE(last_refused_);
  run->ed->doc.line_table[3] = "\x87";  // č
  EXPECT_EQ(document_format(*run->ed).encoding, Encoding::Utf8);
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_EQ(text_before_position_line("new.tex"),
            "\\documentclass{article}\r\n\\usepackage[utf8]{inputenc}\r\n\xC4\x8D\r\n\\begin{document}\r\n"
            "\\end{document}\r\n");
}

TEST_F(Utf8Documents, TheStatusRowShowsTheNameInTheCodePage) {
  write_bytes("\xC3\xBAloha\xE2\x82\xAC.tex", "x\n");
  auto run = open("\xC3\xBAloha\xE2\x82\xAC.tex");
  ASSERT_FALSE(last_refused_);
  EXPECT_EQ(run->screen.row_text(25).substr(33, 12), "\xC3\xBAloha?.tex ") << "row_text gives the glyphs in UTF-8";
  EXPECT_EQ(run->ed->doc.name, "\xC3\xBAloha\xE2\x82\xAC.tex") << "the name is kept as it is";
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_EQ(read_bytes("\xC3\xBAloha\xE2\x82\xAC.tex"), "x\n");
}

}  // namespace
