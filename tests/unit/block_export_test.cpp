#include "editor/navigation/block_export.h"

#include <gtest/gtest.h>

#include "common/hand_over/position_line.h"
#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kPrefixSlot = 2592;

// The preamble's end by the one rule of the export and the line mapping.
TEST(BodyStart, FoundByOneRule) {
  const struct {
    const char* name;
    int lines;
    int begin_at;  // the line that holds `begin_text`, 0 for none
    const char* begin_text;
    const char* prefix;
    int found;
  } cases[] = {
      {"begin on line 3", 250, 3, "\\begin{document}", "", 3},
      {"indented begin", 250, 3, " \\begin{document}", "", 0},
      {"begin with more after it", 250, 9, "\\begin{document}%", "", 9},
      {"line 100 is searched", 250, 100, "\\begin{document}", "", 100},
      {"line 101 is not", 250, 101, "\\begin{document}", "", 0},
      {"the last line of a short document is not", 20, 20, "\\begin{document}", "", 0},
      {"the one before it is", 20, 19, "\\begin{document}", "", 19},
      {"the prefix instead", 250, 5, "%%body", "%%body", 5},
      // Only the prefix is looked for when there is one.
      {"prefix missing", 250, 5, "\\begin{document}", "%%body", 0},
      {"no search", 250, 9, "\\begin{document}", "nehladaj!!!!", 3},
      {"no search, nothing there", 250, 0, "", "nehladaj!!!!", 3},
  };
  for (const auto& c : cases) {
    Screen screen;
    ScriptedKeys keys("");
    auto ed = std::make_unique<Editor>(screen, keys);
    allocate_line_store(*ed, int64_t(1) << 24);
    for (int i = 1; i <= c.lines; ++i) ed->doc.line_table[i] = "L" + std::to_string(i);
    if (c.begin_at) ed->doc.line_table[c.begin_at] = c.begin_text;
    ed->doc.line_count = c.lines;
    ed->formulas.expressions[kPrefixSlot] = c.prefix;
    EXPECT_EQ(find_body_start(*ed), c.found) << c.name;
  }
}

class BlockExport : public InScratchDir {
 protected:
  // doc.tex of `lines` numbered lines, line `begin_at` "\begin{document}",
  // the last "\end{document}", saved with the block first..last.
  void write_doc(int lines, int begin_at, int first, int last, int cur_line = 0) {
    Lines text = numbered_lines(lines);
    if (begin_at) text[size_t(begin_at - 1)] = "\\begin{document}";
    text.back() = "\\end{document}";
    PositionFields f;
    f.line_count = lines;
    f.cur_line = cur_line ? cur_line : lines;
    f.scr_row = 23;
    f.cur_col = 1;
    f.kb_layout = 2;
    f.block_start = first;
    f.block_end = last;
    f.jump_line = f.jump_col = 1;
    f.jump_row = 23;
    f.text_layout = 2;
    text.push_back(format_position_line(f));
    write_lines("doc.tex", text);
  }
  // The editor on `args`, the document prefix set before the load.
  std::unique_ptr<EditorOnScreen> open(const Lines& args, std::string_view script = "", std::string_view prefix = "") {
    auto run = std::make_unique<EditorOnScreen>(script);
    EXPECT_TRUE(start_editor(*run->ed, args));
    run->ed->formulas.expressions[kPrefixSlot] = prefix;
    EXPECT_TRUE(document_load_cycle(*run->ed));
    return run;
  }
  static Lines numbered(int from, int to) {
    Lines l;
    for (int i = from; i <= to; ++i) l.push_back("L" + std::to_string(i));
    return l;
  }
};

TEST_F(BlockExport, F6WritesPreambleBlockAndLastLineThenLeavesWithCode5) {
  write_doc(250, 3, 200, 210);
  auto run = open({"doc.tex", "f.frm"});
  Editor& ed = *run->ed;
  export_block_key(ed);
  EXPECT_TRUE(ed.session.ending);
  Lines want = {"L1", "L2", "\\begin{document}"};
  for (const std::string& l : numbered(200, 210)) want.push_back(l);
  want.push_back("\\end{document}");
  EXPECT_EQ(read_lines("texxblok.tex"), want);  // 15 lines
  EXPECT_EQ(read_lines("corob.tmz")[0], "   5   1");
  const Lines saved = read_lines("doc.tex");
  ASSERT_EQ(saved.size(), 251u);
  EXPECT_EQ(parse_position_line(saved.back())->next_action, 5);
  EXPECT_EQ(parse_position_line(saved.back())->block_start, 200);
}

// An error at line k of the export file brings the editor back on the
// document line that the file's line k came from, and the status row gives
// that line number for the line; also where the old rules disagreed (the
// document prefix "nehladaj!!!!" with "\begin{document}" further down).
// A UTF-8 document gives a UTF-8 export file with its line ends, so that
// its preamble's input encoding holds.
TEST_F(BlockExport, TheFileHasTheDocumentsEncoding) {
  test_files::write_bytes("doc.tex",
                          "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\begin{document}\n"
                          "\xc5\xa1tvrt\xc3\xa1\n\\end{document}\n");
  auto run = open({"doc.tex", "f.frm"});
  run->ed->block.block_start = run->ed->block.block_end = 4;
  export_block_key(*run->ed);
  ASSERT_TRUE(run->ed->session.ending);
  EXPECT_EQ(read_bytes("texxblok.tex"),
            "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\begin{document}\n"
            "\xc5\xa1tvrt\xc3\xa1\n\\end{document}\n");
}

// A chapter has no preamble of its own: its block goes out in the
// preamble and the last line of the thesis that includes it, as the
// thesis's file holds them (its position line left out).
TEST_F(BlockExport, AChaptersBlockStandsInItsRootsPreamble) {
  fs::create_directory("kapitoly");
  test_files::write_bytes("praca.tex",
                          "\\documentclass{report}\n\\usepackage[slovak]{babel}\n\\begin{document}\n"
                          "\\input{kapitoly/uvod}\n\\end{document}\n");
  test_files::write_bytes("kapitoly/uvod.tex", "\\chapter{\xc3\x9avod}\nPrv\xc3\xbd odsek.\nDruh\xc3\xbd odsek.\n");
  auto run = open({"kapitoly/uvod.tex", "f.frm"});
  Editor& ed = *run->ed;
  ed.block.block_start = 2;
  ed.block.block_end = 3;
  export_block_key(ed);
  ASSERT_TRUE(ed.session.ending);
  EXPECT_EQ(read_bytes("texxblok.tex"),
            "\\documentclass{report}\n\\usepackage[slovak]{babel}\n\\begin{document}\n"
            "Prv\xc3\xbd odsek.\nDruh\xc3\xbd odsek.\n\\end{document}\n");
  // A file that no document includes still has no preamble.
  test_files::write_bytes("samotny.tex", "a\nb\nc\nd\n");
  auto alone = open({"samotny.tex", "f.frm"}, "<Esc>");
  alone->ed->block.block_start = alone->ed->block.block_end = 2;
  export_block_key(*alone->ed);
  EXPECT_FALSE(alone->ed->session.ending);
}

TEST_F(BlockExport, ErrorLinesMapBackToTheirDocumentLines) {
  const struct {
    const char* prefix;
    int begin_at;
  } cases[] = {{"", 3}, {"", 60}, {"nehladaj!!!!", 9}};
  for (const auto& c : cases) {
    write_doc(250, c.begin_at, 200, 210);
    auto run = open({"doc.tex", "f.frm"}, "", c.prefix);
    export_block_key(*run->ed);
    ASSERT_TRUE(run->ed->session.ending) << c.begin_at;
    const Lines exported = read_lines("texxblok.tex");
    const int error_line = int(exported.size()) - 5;
    auto again = open({"doc.tex", "f.frm", "-" + std::to_string(error_line)}, "", c.prefix);
    Editor& ed = *again->ed;
    EXPECT_EQ(ed.doc.line_table[ed.view.cur_line].str(), exported[size_t(error_line - 1)]) << c.begin_at;
    EXPECT_EQ(again->screen.row_text(25).substr(25, 6),
              std::string(6 - std::to_string(error_line).size(), ' ') + std::to_string(error_line))
        << c.begin_at;
  }
}

TEST_F(BlockExport, RefusesWithoutAPreambleAndStays) {
  const struct {
    const char* name;
    int lines, begin_at;
    const char* prefix;
    const char* searched;
  } cases[] = {
      {"begin on line 101", 250, 101, "", "-->\\begin{document}<--"},
      {"prefix not found", 250, 3, "%%telo", "-->%%telo<--"},
      {"two lines", 2, 1, "", "-->\\begin{document}<--"},
  };
  for (const auto& c : cases) {
    write_doc(c.lines, c.begin_at, 1, 1, 1);
    fs::remove("corob.tmz");
    auto run = open({"doc.tex", "f.frm"}, "<F1>", c.prefix);
    Editor& ed = *run->ed;
    const std::string before = read_bytes("doc.tex");
    export_block_key(ed);
    EXPECT_FALSE(ed.session.ending) << c.name;
    EXPECT_TRUE(run->keys.finished()) << c.name;  // the key was read whole
    EXPECT_EQ(ed.session.next_action, 0) << c.name;
    EXPECT_FALSE(fs::exists("texxblok.tex")) << c.name;
    EXPECT_FALSE(fs::exists("corob.tmz")) << c.name;
    EXPECT_EQ(read_bytes("doc.tex"), before) << c.name;
  }
  // The message, as it waits for its key.
  write_doc(250, 101, 1, 1, 1);
  auto run = open({"doc.tex", "f.frm"}, "");
  try {
    export_block_key(*run->ed);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(run->screen.row_text(11).substr(11, 50),
            " na prvych 100 riadkov som nenasiel retazec" + std::string(7, ' '));
  EXPECT_EQ(run->screen.row_text(12).substr(11, 33), std::string(11, ' ') + "-->\\begin{document}<--");
  EXPECT_EQ(run->screen.row_text(13).substr(11, 43), " ktory by mal byt od prveho stlpca v riadku");
  EXPECT_EQ(run->screen.row_text(14).substr(11, 49), " prestuduj ako funguje preklad bloku (latex.hlp) ");
}

TEST_F(BlockExport, NothingToExportChangesNothing) {
  write_doc(250, 3, 0, -1);
  auto run = open({"doc.tex", "f.frm"});
  Editor& ed = *run->ed;
  export_block_key(ed);  // no block
  EXPECT_FALSE(ed.session.ending);
  // A block reaching past the last line.
  ed.block.block_start = 240;
  ed.block.block_end = 260;
  export_block_key(ed);
  EXPECT_FALSE(ed.session.ending);
  EXPECT_FALSE(fs::exists("texxblok.tex"));
  EXPECT_FALSE(fs::exists("corob.tmz"));
  EXPECT_EQ(ed.session.next_action, 0);
}

TEST_F(BlockExport, AFileThatCannotBeWrittenIsShownAndTheEditorStays) {
  write_doc(250, 3, 200, 210);
  fs::create_directories("texxblok.tex/x");
  auto run = open({"doc.tex", "f.frm"}, "k");
  Editor& ed = *run->ed;
  const std::string before = read_bytes("doc.tex");
  ed.doc.modified = true;
  export_block_key(ed);
  EXPECT_FALSE(ed.session.ending);
  EXPECT_TRUE(ed.doc.modified);
  EXPECT_TRUE(run->keys.finished());
  EXPECT_FALSE(fs::exists("corob.tmz"));
  EXPECT_EQ(read_bytes("doc.tex"), before);
  EXPECT_EQ(ed.doc.line_count, 250);
}

}  // namespace
