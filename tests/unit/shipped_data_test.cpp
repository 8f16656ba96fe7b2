// The formula file and the demo document shipped in data/, loaded as the
// editor loads them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/encodings/codepage.h"
#include "common/files/text_file.h"
#include "editor/core/editor.h"
#include "editor/core/formula_file.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace {

const std::string kFormulaFile = std::string(SOURCE_DIR) + "/data/latex.frm";
const std::string kDemo = std::string(SOURCE_DIR) + "/data/demo.tex";

std::string kam(std::string_view utf8) { return codepage::utf8_to_kam(utf8); }

using test_files::read_bytes;

// The character that a table line (kb1, kb2, prefix keys) gives for a key.
char table_char(const TableLine& table, char key) { return table.at(key - 31); }

// Each test gets a fresh editor with the shipped formula file loaded into it, and reads the result
// through t(), so no test sees what another changed.
class ShippedFormulaFile : public ::testing::Test {
 protected:
  void SetUp() override {
    TextReader file("formula file");
    // A fatal failure in SetUp keeps the test body from running, so no test compares tables that
    // were never loaded.
    ASSERT_TRUE(file.open(kFormulaFile)) << kFormulaFile;
    load_formula_file(ed, file);
  }

  // Looks for a whole entry among the 69 of the page, page_start to page_start + 68: page 71
  // covers entries 71 to 139.
  bool listing_page_holds(int page_start, std::string_view entry) const {
    for (int i = page_start; i < page_start + 69; ++i)
      if (t().listings[size_t(i)] == entry) return true;
    return false;
  }

  // Looks through the slots of one letter only, so a text filed under another letter is not found.
  // The entry must match whole, after conversion to the code page.
  bool letter_holds(char letter, std::string_view utf8) const {
    const std::string want = kam(utf8);
    for (int s = first_slot_of(letter); s < first_slot_of(letter) + kSlotsPerLetter; ++s)
      if (t().expressions[size_t(s)] == want) return true;
    return false;
  }

  const FormulaTables& t() const { return ed.formulas; }

  // Members are built in the order they are declared, so the screen and keys must stand before the
  // editor that is constructed with them.
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
};

TEST_F(ShippedFormulaFile, TemplateStartsADocumentWithTheInputEncoding) {
  const auto& tpl = t().new_doc_template;
  EXPECT_EQ(tpl[1].view().substr(0, 15), "\\documentclass[");
  EXPECT_TRUE(tpl[1].view().ends_with("\\usepackage[kamenicky]{inputenc}"));
  // Outline fonts with the national letters, and Slovak hyphenation.
  EXPECT_EQ(tpl[2], "\\usepackage[T1]{fontenc}\\usepackage{lmodern}\\usepackage[slovak]{babel}");
  EXPECT_EQ(tpl[3], "\\begin{document}");
  EXPECT_TRUE(tpl[4].empty()) << "a new document starts with the cursor on line 4";
  EXPECT_EQ(tpl[5], "\\end{document}");
}

TEST_F(ShippedFormulaFile, SettingsGiveKb1AtHomeEngInMathAndTies) {
  EXPECT_EQ(ed.settings.pairing_switch, 'y');
  EXPECT_GE(ed.settings.autosave_limit, 100);
  EXPECT_LT(ed.settings.autosave_limit, 1000);
  EXPECT_GT(t().settings_line.size(), 52u);
  EXPECT_EQ(ed.modes.math_bg, 4);
  EXPECT_EQ(ed.modes.home_layout, 4);
  EXPECT_EQ(ed.modes.kb_layout, 4);
  EXPECT_EQ(ed.modes.math_layout, 2);
  EXPECT_EQ(ed.settings.tie_option, 'y');
}

// The two lines pair letters by position, lower case in the first and upper case in the second:
// "č" and "Č" are both third. A letter added to one line needs its partner at the same place in
// the other.
TEST_F(ShippedFormulaFile, LetterCaseLinesPairTheSlovakAndCzechLetters) {
  EXPECT_EQ(t().case_line_1, kam("áäčďéěíĺľňóôöŕřšťúůüýž"));
  EXPECT_EQ(t().case_line_2, kam("ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ"));
}

// After a prefix key, a letter without that accent types itself, as x does in the grave table, and
// space types the prefix character.
TEST_F(ShippedFormulaFile, KeyboardTablesTypeTheNationalLayouts) {
  struct Case {
    const TableLine* table;
    const char* name;
    char key;
    const char* types;  // UTF-8
  };
  const Case cases[] = {
      {&t().kb1_table, "kb1", '1', "+"},
      {&t().kb1_table, "kb1", '2', "ľ"},
      {&t().kb1_table, "kb1", '3', "š"},
      {&t().kb1_table, "kb1", '5', "ť"},
      {&t().kb1_table, "kb1", '0', "é"},
      {&t().kb1_table, "kb1", 'y', "z"},
      {&t().kb1_table, "kb1", 'Z', "Y"},
      {&t().kb1_table, "kb1", '[', "ú"},
      {&t().kb1_table, "kb1", ']', "ä"},
      {&t().kb1_table, "kb1", ';', "ô"},
      {&t().kb2_table, "kb2", '2', "ě"},
      {&t().kb2_table, "kb2", '5', "ř"},
      {&t().kb2_table, "kb2", 'z', "y"},
      {&t().kb2_table, "kb2", ';', "ů"},
      {&t().grave_table, "grave", 'a', "á"},
      {&t().grave_table, "grave", 'l', "ĺ"},
      {&t().grave_table, "grave", 'r', "ŕ"},
      {&t().grave_table, "grave", 'Y', "Ý"},
      {&t().grave_table, "grave", 'd', "ď"},
      {&t().grave_table, "grave", 't', "ť"},
      {&t().grave_table, "grave", 'n', "ň"},
      {&t().grave_table, "grave", 'x', "x"},
      {&t().grave_table, "grave", ' ', "`"},
      {&t().semicolon_table, "semicolon", 'c', "č"},
      {&t().semicolon_table, "semicolon", 'l', "ľ"},
      {&t().semicolon_table, "semicolon", 'r', "ř"},
      {&t().semicolon_table, "semicolon", 'e', "ě"},
      {&t().semicolon_table, "semicolon", 'a', "ä"},
      {&t().semicolon_table, "semicolon", 'o', "ô"},
      {&t().semicolon_table, "semicolon", 'U', "Ů"},
      {&t().semicolon_table, "semicolon", ' ', ";"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(1, table_char(*c.table, c.key)), kam(c.types)) << c.name << " table, key '" << c.key << "'";
}

// The keys that TeX needs stay where the US keyboard has them, since a
// terminal does not deliver the AltGr keys of a national keyboard.
TEST_F(ShippedFormulaFile, NationalLayoutsKeepTheTexKeys) {
  for (const TableLine* table : {&t().kb1_table, &t().kb2_table}) {
    // The tables run from space to "~", codes 32 to 126, and table_char takes key - 31 as a
    // position counted from 1: space is 1, "1" (49) is 18 and "~" is 95. A shorter table would put
    // the last keys out of range, hence the fatal check first.
    ASSERT_EQ(table->size(), 95u);
    for (char key : std::string("\\{}$&#^_~|!@%*()-=/'\"<>:?,.`"))
      EXPECT_EQ(table_char(*table, key), key) << "key '" << key << "'";
  }
}

TEST_F(ShippedFormulaFile, EveryNationalLetterHasAPrefixKey) {
  // A letter need only be in one of the tables, so they are searched as one string; in the code
  // page each byte is one letter.
  const std::string letters = t().case_line_1.str() + t().case_line_2.str();
  const std::string reachable = t().grave_table.str() + t().semicolon_table.str();
  for (char letter : letters)
    EXPECT_NE(reachable.find(letter), std::string::npos) << codepage::kam_to_utf8(std::string(1, letter));
}

// key_text is indexed by the key's character code and holds the TeX text typed for it, so "2"
// gives \v{l} where the kb1 table gives the single letter "ľ".
TEST_F(ShippedFormulaFile, Layout1TypesTheSlovakKeysAsSevenBitTex) {
  EXPECT_EQ(t().key_text['2'], "\\v{l}");
  EXPECT_EQ(t().key_text['3'], "\\v{s}");
  EXPECT_EQ(t().key_text['8'], "\\'a");
  EXPECT_EQ(t().key_text['0'], "\\'e");
  EXPECT_EQ(t().key_text[';'], "\\^o");
  EXPECT_EQ(t().key_text['y'], "z");
  EXPECT_EQ(t().key_text['a'], "a");
  EXPECT_EQ(t().key_text[' '], " ");
  for (int c = kFirstKeyText; c <= kLastKeyText; ++c) {
    const auto text = t().key_text[size_t(c)].view();
    EXPECT_FALSE(text.empty()) << "key " << c;
    // The cast matters where char is signed: a byte from 128 up would be negative there and pass
    // the comparison.
    for (char ch : text) EXPECT_LT(uint8_t(ch), 128) << "key " << c;
  }
}

TEST_F(ShippedFormulaFile, ListingPagesHoldTheirConstructs) {
  EXPECT_EQ(t().listings[1], "\\begin{equation}");
  struct Case {
    int page_start;
    const char* entry;
  };
  const Case cases[] = {
      {1, "\\begin{itemize}"}, {1, "\\frac{}{}"},     {1, "\\section{}"},   {71, "\\alpha"},  {71, "\\Omega"},
      {141, "\\leq"},          {141, "\\Rightarrow"}, {211, "\\sum_{}^{}"}, {211, "\\hat{}"}, {211, "\\mathbf{}"},
  };
  for (const Case& c : cases) EXPECT_TRUE(listing_page_holds(c.page_start, c.entry)) << c.page_start << " " << c.entry;
  // Every entry that a page shows has text; the entries no page shows are empty.
  for (int page_start : {1, 71, 141, 211}) {
    // Pages start 70 entries apart but show 69, so entries 70, 140, 210 and 280 stay empty.
    for (int i = page_start; i < page_start + 69; ++i) EXPECT_FALSE(t().listings[size_t(i)].empty()) << "entry " << i;
    EXPECT_TRUE(t().listings[size_t(page_start + 69)].empty()) << "entry " << page_start + 69;
  }
}

TEST_F(ShippedFormulaFile, ExpressionDatabaseHoldsCommandsAndWordsUnderTheirLetters) {
  EXPECT_TRUE(letter_holds('a', "alpha"));
  EXPECT_TRUE(letter_holds('b', "begin{equation}"));
  EXPECT_TRUE(letter_holds('e', "end{itemize}"));
  EXPECT_TRUE(letter_holds('f', "frac"));
  EXPECT_TRUE(letter_holds('f', "funkcia"));
  EXPECT_TRUE(letter_holds('p', "postupnosť"));
  for (int s = 1; s <= kExpressionSlots; ++s) {
    const auto& slot = t().expressions[size_t(s)];
    if (slot.empty()) continue;
    EXPECT_GE(slot.size(), 3u) << "slot " << s;
    // Letters own equal runs of slots: slots 1 to kSlotsPerLetter belong to "a", the next run to
    // "b". at() counts from 1, so at(1) is the first character of the entry.
    EXPECT_EQ(slot.at(1), char('a' + (s - 1) / kSlotsPerLetter)) << "slot " << s;
  }
  // A text in slot 2592 would be taken as the start of every document's body.
  EXPECT_TRUE(t().expressions[kExpressionSlotsInFile].empty());
  EXPECT_EQ(t().overflow_count, 0);
}

TEST_F(ShippedFormulaFile, WritingItBackChangesNoByte) {
  const test_files::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir.file("latex.frm");
  // SetUp has read the shipped file, so this is a round trip through load and write: a text that
  // either of them altered would show up as a different byte.
  write_formula_tables(ed, path);
  // EXPECT_TRUE keeps a failure from printing both whole files.
  EXPECT_TRUE(read_bytes(path) == read_bytes(kFormulaFile));
}

TEST(ShippedDemo, StartsFromTheTemplatePreambleWithLinesTheEditorLoads) {
  TextReader file("demo");
  ASSERT_TRUE(file.open(kDemo));
  std::vector<std::string> lines;
  std::string line;
  while (file.read_line(line)) lines.push_back(line);
  ASSERT_GT(lines.size(), 100u);
  EXPECT_EQ(lines[0], "\\documentclass[a4paper,12pt]{article}\\usepackage[kamenicky]{inputenc}");
  EXPECT_EQ(lines[1], "\\usepackage[T1]{fontenc}\\usepackage{lmodern}\\usepackage[slovak]{babel}");
  bool has_body = false, has_national_letter = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Sizes count code page bytes, one per character, so 79 characters is the longest line allowed
    // here.
    EXPECT_LT(lines[i].size(), 80u) << "line " << i + 1;
    has_body |= lines[i].rfind("\\begin{document}", 0) == 0;
    has_national_letter |= lines[i].find(kam("č")) != std::string::npos;
  }
  EXPECT_TRUE(has_body);
  EXPECT_TRUE(has_national_letter);
  // In a CR LF file an empty line reads CR LF CR LF, so two LF side by side mean a line without
  // its CR.
  EXPECT_EQ(read_bytes(kDemo).find("\n\n"), std::string::npos) << "lines end in CR LF";
}

}  // namespace
