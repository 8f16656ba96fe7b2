/*
 * Checks the loading and writing back of a formula file, in which a line's number decides what it
 * means. A sample file is built in memory, written to a temporary folder and loaded into an
 * editor; the tests then look at the editor's tables, or write them out and compare the bytes with
 * the expected lines. Most tests change one line of the sample first, by its index, which is one
 * less than its line number. The last ones make the write fail or aim it at a link, to see what is
 * left on the disk.
 */
#include "editor/core/formula_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/base/dos_error.h"
#include "common/files/text_file.h"
#include "editor/core/editor.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace {

using Lines = std::vector<std::string>;

// A formula file whose every line says where it stands, with each kind of
// section represented: "L7" is listing entry 7, "X12" expression slot 12.
Lines sample_lines() {
  // Line numbers by section: 1 to 280 listings, 281 to 285 template, 286 autosave, 287 settings,
  // 288 to 292 tables, 295 and 296 letter case, 301 to 2892 expressions, 2893 to 2987 key texts,
  // then the overflow. A line added or dropped in the middle shifts all that follow and breaks the
  // indexes used in the tests.
  Lines f;
  for (int i = 1; i <= 280; ++i) f.push_back("L" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) f.push_back("T" + std::to_string(i));
  f.push_back("y 250 keystrokes");
  // Characters 33, 35, 37 and 45 are "6", "4", "3" and "n"; 60 in all.
  std::string settings(60, '.');
  settings[32] = '6';
  settings[34] = '4';
  settings[36] = '3';
  settings[44] = 'n';
  f.push_back(settings);
  f.push_back("spare");
  f.push_back("kb1");
  f.push_back("kb2");
  f.push_back("grave");
  f.push_back("semicolon");
  f.push_back("ignored 293");
  f.push_back("ignored 294");
  f.push_back("\xa0\x82\xa1");  // national letters pass as bytes
  f.push_back("\x8f\x90\xd6");
  for (int i = 297; i <= 300; ++i) f.push_back("ignored " + std::to_string(i));
  for (int i = 1; i <= 2592; ++i) f.push_back("X" + std::to_string(i));
  for (int c = 32; c <= 126; ++c) f.push_back("??key" + std::to_string(c));
  f.push_back("bbeta");
  f.push_back("bbig");
  f.push_back("ddelta");
  return f;
}

// The last line gets an end too. The default is CR LF because that is what the writer puts out,
// whatever line ends were read.
std::string join(const Lines& lines, const char* end = "\r\n") {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

using test_files::read_bytes;
using test_files::write_bytes;

// Sorted, since readdir promises no order and the tests compare whole lists. A folder that cannot
// be opened gives an empty list.
std::vector<std::string> directory_entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string n = e->d_name; n != "." && n != "..") names.push_back(n);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Members are built in the order declared: scratch must come before dir and path, which are taken
// from it, and screen and keys before ed, which is constructed from them.
class FormulaFile : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test builds its paths on an empty
  // folder name.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }

  // The bytes stay in path after loading, so a test can write back over them or compare with them.
  // The loader is expected to close the reader itself; when it throws, that check is passed over.
  void load_bytes(const std::string& bytes) {
    write_bytes(path, bytes);
    TextReader file("formula file", 24768);
    ASSERT_TRUE(file.open(path));
    load_formula_file(ed, file);
    EXPECT_FALSE(file.is_open());
  }
  void load(const Lines& lines) { load_bytes(join(lines)); }

  // Gives 0 when the load succeeds. The error must carry the name that the reader was opened
  // under.
  int load_error(const Lines& lines) {
    try {
      load(lines);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.where, "formula file");
      return e.code;
    }
    return 0;
  }

  test_files::TempDir scratch;
  const std::string dir = scratch.path();
  const std::string path = scratch.file("latex.frm");
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
};

TEST_F(FormulaFile, LoadsEverySectionFromItsLine) {
  load(sample_lines());
  const FormulaTables& t = ed.formulas;
  EXPECT_EQ(t.listings[1], "L1");
  EXPECT_EQ(t.listings[70], "L70");
  EXPECT_EQ(t.listings[280], "L280");
  EXPECT_EQ(t.new_doc_template[1], "T1");
  EXPECT_EQ(t.new_doc_template[5], "T5");
  EXPECT_EQ(ed.settings.pairing_switch, 'y');
  EXPECT_EQ(ed.settings.autosave_limit, 250);
  EXPECT_EQ(t.settings_line.size(), 60u);
  EXPECT_EQ(t.spare_table, "spare");
  EXPECT_EQ(t.kb1_table, "kb1");
  EXPECT_EQ(t.kb2_table, "kb2");
  EXPECT_EQ(t.grave_table, "grave");
  EXPECT_EQ(t.semicolon_table, "semicolon");
  EXPECT_EQ(t.case_line_1, "\xa0\x82\xa1");
  EXPECT_EQ(t.case_line_2, "\x8f\x90\xd6");
  EXPECT_EQ(t.expressions[1], "X1");
  EXPECT_EQ(t.expressions[2592], "X2592");
  // The file fills 2592 slots, yet the table goes on to 2600; the last eight must come out empty.
  for (int i = 2593; i <= 2600; ++i) EXPECT_TRUE(t.expressions[size_t(i)].empty()) << i;
  EXPECT_EQ(t.key_text[32], "key32");
  EXPECT_EQ(t.key_text['a'], "key97");
  EXPECT_EQ(t.key_text[126], "key126");
  EXPECT_EQ(t.overflow_count, 3);
  EXPECT_EQ(t.overflow[1], "bbeta");
  EXPECT_EQ(t.overflow[3], "ddelta");
}

TEST_F(FormulaFile, LineEndsOfAnyKindAreRead) {
  load_bytes(join(sample_lines(), "\n"));
  EXPECT_EQ(ed.formulas.expressions[2592], "X2592");
  EXPECT_EQ(ed.formulas.overflow_count, 3);
}

// A line of 52 characters or fewer is still kept as settings_line, but its values are not used.
// With 53 the characters at indexes 32, 34, 36 and 44 give math colour 6, home layout 4, math
// layout 3 and tie option n. A letter in place of the colour digit falls back to 4 and leaves the
// other three in force.
TEST_F(FormulaFile, SettingsLineIsTakenOnlyWhenLongerThan52) {
  struct Case {
    const char* what;
    size_t length;
    char at33;
    int math_bg, home_layout, math_layout;
    char tie;
  };
  const Case cases[] = {
      {"52 characters: defaults", 52, '6', 4, 0, 2, 'y'},
      {"53 characters: taken", 53, '6', 6, 4, 3, 'n'},
      {"a letter at 33: math colour 4", 60, 'x', 4, 4, 3, 'n'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines f = sample_lines();
    std::string settings = f[286].substr(0, c.length);
    settings[32] = c.at33;
    f[286] = settings;
    ed.modes.math_bg = 9;  // the loader starts from the defaults
    ed.modes.kb_layout = 7;
    load(f);
    EXPECT_EQ(ed.modes.math_bg, c.math_bg);
    EXPECT_EQ(ed.modes.home_layout, c.home_layout);
    EXPECT_EQ(ed.modes.math_layout, c.math_layout);
    EXPECT_EQ(ed.settings.tie_option, c.tie);
    if (c.length > 52) {
      EXPECT_EQ(ed.modes.kb_layout, c.home_layout);
    }
    EXPECT_EQ(ed.formulas.settings_line, settings);
  }
}

// The first character is the pairing switch whatever it is, so "1200" gives '1' and 200. Blanks
// and a tab before the number are skipped, a sign is allowed, and text after a blank is ignored.
TEST_F(FormulaFile, AutosaveLimitLine) {
  struct Case {
    const char* line;
    char pairing;
    int limit;
  };
  const Case cases[] = {
      {"y500", 'y', 500},     {"n  -12 and the rest", 'n', -12}, {"y\t+7", 'y', 7},
      {"x32767", 'x', 32767}, {"x-32768", 'x', -32768},          {"1200", '1', 200},
      {"y 1 2x", 'y', 1},  // the number ends at the blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Lines f = sample_lines();
    f[285] = c.line;
    load(f);
    EXPECT_EQ(ed.settings.pairing_switch, c.pairing);
    EXPECT_EQ(ed.settings.autosave_limit, c.limit);
  }
}

// The number must be there, must end at a blank or the line's end, and must fit 16 signed bits:
// "y12x" and "y32768" fail where "y 1 2x" and "y32767" pass.
TEST_F(FormulaFile, MalformedAutosaveLimitIsRuntimeError106) {
  for (const char* line : {"y", "", "yabc", "y12x", "y-", "y32768", "y99999999999"}) {
    SCOPED_TRACE(line);
    Lines f = sample_lines();
    f[285] = line;
    EXPECT_EQ(load_error(f), 106);
  }
  // A file that ends before line 286 has no limit either.
  EXPECT_EQ(load_error(Lines(100, "L")), 106);
}

TEST_F(FormulaFile, MissingLinesReadAsEmpty) {
  Lines f = sample_lines();
  f.resize(300);
  ed.formulas.expressions[5] = "stale";
  ed.formulas.overflow_count = 2;
  load(f);
  EXPECT_EQ(ed.formulas.semicolon_table, "semicolon");
  EXPECT_TRUE(ed.formulas.expressions[5].empty());
  EXPECT_TRUE(ed.formulas.key_text['a'].empty());
  EXPECT_EQ(ed.formulas.overflow_count, 0);
  for (int start : ed.formulas.overflow_start) EXPECT_EQ(start, 1);
}

TEST_F(FormulaFile, FieldsKeepTheirFirstCharacters) {
  Lines f = sample_lines();
  const std::string long_text = "abcdefghijklmnopqrstuvwxyz0123456789" + std::string(100, '-');
  f[0] = long_text;                  // listing entry: 25
  f[280] = long_text;                // template line: 80
  f[288] = long_text;                // kb1 table: 100
  f[294] = long_text;                // letter-case line: 30
  f[300] = long_text;                // expression slot: 18
  // The index is 2892 + 65 = 2957. The two leading characters are dropped before the cut to 25,
  // hence substr(2, 25) below.
  f[2892 + ('a' - 32)] = long_text;  // key text of "a": characters 3 to 27
  f.push_back(long_text);            // overflow entry: 18
  load(f);
  const FormulaTables& t = ed.formulas;
  EXPECT_EQ(t.listings[1], long_text.substr(0, 25));
  EXPECT_EQ(t.new_doc_template[1], long_text.substr(0, 80));
  EXPECT_EQ(t.kb1_table, long_text.substr(0, 100));
  EXPECT_EQ(t.case_line_1, long_text.substr(0, 30));
  EXPECT_EQ(t.expressions[1], long_text.substr(0, 18));
  EXPECT_EQ(t.key_text['a'], long_text.substr(2, 25));
  EXPECT_EQ(t.overflow[4], long_text.substr(0, 18));
  EXPECT_EQ(t.expressions[2], "X2");  // the rest of a long line is skipped
}

// Groups are half-open ranges of entries counted from 1: 'b' runs from 1 up to but not including
// 3. A letter without entries gets an empty range where its group would stand, so 'c' begins at 3,
// as 'd' does.
TEST_F(FormulaFile, OverflowIndexFindsGroupsThatSkipLetters) {
  load(sample_lines());  // "bbeta", "bbig", "ddelta"
  const FormulaTables& t = ed.formulas;
  EXPECT_EQ(overflow_group_begin(t, 'a'), 1);
  EXPECT_EQ(overflow_group_end(t, 'a'), 1);
  EXPECT_EQ(overflow_group_begin(t, 'b'), 1);
  EXPECT_EQ(overflow_group_end(t, 'b'), 3);
  EXPECT_EQ(overflow_group_begin(t, 'c'), 3);
  EXPECT_EQ(overflow_group_begin(t, 'd'), 3);
  EXPECT_EQ(overflow_group_end(t, 'd'), 4);
  for (char x = 'e'; x <= 'z'; ++x) EXPECT_EQ(overflow_group_begin(t, x), 4) << x;
  EXPECT_EQ(t.overflow_start[26], 4);  // after "z": count + 1
}

TEST_F(FormulaFile, OverflowListStopsAtItsCapacity) {
  Lines f = sample_lines();
  // 300 + 2592 + 95 = 2987 lines precede the overflow, so this drops the sample's three entries.
  // Of the 2950 added, "z0" is entry 1 and "z2899" is entry 2900, the last one kept.
  f.resize(2987);
  for (int i = 0; i < 2950; ++i) f.push_back("z" + std::to_string(i));
  load(f);
  EXPECT_EQ(ed.formulas.overflow_count, 2900);
  EXPECT_EQ(ed.formulas.overflow[2900], "z2899");
  EXPECT_EQ(ed.formulas.overflow_start[25], 1);
  EXPECT_EQ(ed.formulas.overflow_start[26], 2901);
}

// What writing back makes of the sample: only the lines the layout
// rewrites differ.
Lines sample_as_written() {
  Lines f = sample_lines();
  f[279] = "";      // entry 280 is not kept
  f[285] = "y250";  // the character and the number, no blank
  f[292] = f[293] = "";
  // Unused lines are emptied, not left out, since the sections after them are found by line
  // number.
  for (int i = 296; i < 300; ++i) f[size_t(i)] = "";
  for (int c = 32; c <= 126; ++c) f[size_t(2892 + c - 32)] = std::string(1, char(c)) + " key" + std::to_string(c);
  return f;
}

TEST_F(FormulaFile, WritingBackChangesOnlyWhatTheLayoutRewrites) {
  load_bytes(join(sample_lines(), "\n"));
  const std::string copy = dir + "/copy.frm";
  write_formula_tables(ed, copy);
  EXPECT_EQ(read_bytes(copy), join(sample_as_written()));

  // Written back once, the file stays the same.
  load_bytes(read_bytes(copy));
  // The second round starts from the written form, so a rewrite that kept altering its own output
  // would show here.
  write_formula_tables(ed, copy);
  EXPECT_EQ(read_bytes(copy), join(sample_as_written()));
}

TEST_F(FormulaFile, WritingBackCutsLongLinesToTheirFields) {
  Lines f = sample_lines();
  f[0] = std::string(30, 'a');
  f[2892] = "??" + std::string(40, 'k');  // the key text of the blank
  load(f);
  write_formula_tables(ed, path);
  Lines expected = sample_as_written();
  expected[0] = std::string(25, 'a');
  expected[2892] = "  " + std::string(25, 'k');
  EXPECT_EQ(read_bytes(path), join(expected));
}

TEST_F(FormulaFile, ChangesInMemoryAreWrittenInTheirPlaces) {
  load(sample_lines());
  ed.formulas.listings[3] = "\\frac{}{}";
  // Slot 205, as first_slot_of('c') is 201. Slot n stands at index 300 + n - 1, which is the 300 +
  // 204 expected below.
  ed.formulas.expressions[first_slot_of('c') + 4] = "cosh";
  // The file has no line for this slot; writing it would push the key texts out of place.
  ed.formulas.expressions[2600] = "zeta";  // held in memory only
  ed.formulas.overflow[++ed.formulas.overflow_count] = "zz";
  ed.settings.pairing_switch = 'n';
  ed.settings.autosave_limit = 40;
  write_formula_tables(ed, path);
  Lines expected = sample_as_written();
  expected[2] = "\\frac{}{}";
  expected[285] = "n40";
  expected[300 + 204] = "cosh";
  expected.push_back("zz");
  EXPECT_EQ(read_bytes(path), join(expected));
}

TEST_F(FormulaFile, WriteFormulaFileShowsTheMessageAndClearsTheFlag) {
  load(sample_lines());
  ed.session.formula_name = path;
  ed.session.formula_dirty = true;
  screen.window(1, 2, 80, 25);
  ed.view.scr_row = 5;
  // The cursor and colour are noted before the call because the message is drawn elsewhere on the
  // screen, on row 25, and both must be put back afterwards.
  put_cursor(ed, 17);
  const uint8_t attr = screen.attr();
  write_formula_file(ed);
  EXPECT_FALSE(ed.session.formula_dirty);
  EXPECT_EQ(screen.row_text(25).substr(0, 21), "  ..Saving data      ");
  EXPECT_EQ(screen.cell(3, 25).attr, 0x02);  // green on black
  EXPECT_EQ(cursor_column(ed), 17);          // the cursor is where it was
  EXPECT_EQ(screen.where_y(), 5);
  EXPECT_EQ(screen.attr(), attr);
  EXPECT_EQ(read_bytes(path), join(sample_as_written()));
}

TEST_F(FormulaFile, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  load(sample_lines());
  const std::string before = read_bytes(path);
  ed.session.formula_name = path;
  ed.session.formula_dirty = true;

  // The disk refuses more than a few kilobytes in one file.
  struct sigaction ignore {
  }, old{};
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that the code can report.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  // The sample has 2990 lines with two bytes of line end each, so it cannot fit in 4096 bytes.
  // Only the soft limit is lowered, which lets the saved one be set again.
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  int code = 0;
  try {
    write_formula_file(ed);
  } catch (const RuntimeError& e) {
    code = e.code;
  }
  // Restored before the checks, so that the limit does not touch what the test program writes
  // later.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_EQ(code, 101);
  // The flag stays set because the changes are still unsaved. The listing below shows that no
  // partly written file remains beside the old one.
  EXPECT_TRUE(ed.session.formula_dirty);
  EXPECT_EQ(read_bytes(path), before);
  EXPECT_EQ(directory_entries(dir), std::vector<std::string>{"latex.frm"});
}

TEST_F(FormulaFile, AFileThatCannotBeMadeIsARuntimeError) {
  load(sample_lines());
  try {
    write_formula_tables(ed, dir + "/missing/latex.frm");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 2);
  }
  // A directory in the file's place cannot be replaced.
  mkdir((dir + "/taken").c_str(), 0755);
  // The file inside shows that a refused write leaves the folder's contents as they were.
  write_bytes(dir + "/taken/inside", "x");
  EXPECT_THROW(write_formula_tables(ed, dir + "/taken"), RuntimeError);
  EXPECT_EQ(read_bytes(dir + "/taken/inside"), "x");
  EXPECT_EQ(directory_entries(dir), (std::vector<std::string>{"latex.frm", "taken"}));
}

TEST_F(FormulaFile, TheRewrittenFileDoesNotKeepSetIdBits) {
  load(sample_lines());
  // Done after loading, because load writes the file itself. The mask 07777 below keeps the set-id
  // bits in view, so 0750 means that they are gone and the plain permissions stayed.
  chmod(path.c_str(), 06750);
  write_formula_tables(ed, path);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(FormulaFile, WritingThroughALinkReplacesItsTargetAndKeepsThePermissions) {
  load(sample_lines());
  chmod(path.c_str(), 0640);
  const std::string link = dir + "/link.frm";
  // The target is relative, so it is looked up from the link's own folder. Below, lstat examines
  // the link itself and stat the file it leads to.
  ASSERT_EQ(symlink("latex.frm", link.c_str()), 0);
  // A changed value makes the new contents differ from the old, which proves that the write
  // reached the target.
  ed.settings.autosave_limit = 99;
  write_formula_tables(ed, link);
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  Lines expected = sample_as_written();
  expected[285] = "y99";
  EXPECT_EQ(read_bytes(path), join(expected));
}

}  // namespace
