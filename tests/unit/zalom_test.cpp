/*
 * Tests a tool that folds long text lines to at most 79 characters, from its break rule up to
 * whole runs on real files. The lower tests push text through a LineFolder into an in-memory sink
 * and compare the lines and the break count, often feeding the same text in pieces, because the
 * result must not depend on the cuts. The upper tests run the program in a temporary current
 * directory, where it makes its work file and keeps the original text, and then check file
 * contents, access rights and the screen. Failure tests use mounts, odd file types and a pending
 * signal, and are mainly about the input surviving. Folding is complete only after finish(), so
 * output and counts are read after it.
 */
#include "zalom/zalom.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/dos_error.h"
#include "common/encodings/text_encoding.h"
#include "tests/unit/test_files.h"
#include "zalom/break_counts.h"
#include "zalom/line_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The message when the first kept name is still free. The leading blank counts in comparisons,
// since trimmed_row cuts blanks only at the end of a row.
const std::string kMessage = " povodny subor je v -----> origgggg.tmz";

// Collects the folder's output as the work file would hold it.
struct TextSink : LineSink {
  // Each folded line gets CR LF here, whatever ended it in the input. That is why the LineFolder
  // tests expect "\r\n" even for input with a bare LF or no line end at all; the ZalomRun tests
  // check the line ends of real files.
  std::string text;
  void line(std::string_view t) override {
    text += t;
    text += "\r\n";
  }
};

// Folds a whole text in a single feed. finish() must come before the sink and the count are read,
// because it writes out a last line that had no line end: "a\r\nlast" gives "a\r\nlast\r\n".
std::string fold(std::string_view input, long* breaks = nullptr, bool utf8 = false) {
  TextSink sink;
  LineFolder folder(sink, utf8);
  folder.feed(input);
  folder.finish();
  if (breaks) *breaks = folder.breaks();
  return sink.text;
}

using test_files::fill_up;
using test_files::Mount;
using test_files::read_bytes;
using test_files::TempDir;
using test_files::write_bytes;

// On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so erase(0) leaves an
// empty string. Tests can therefore compare an unused row with "".
std::string trimmed_row(const Screen& s, int row) {
  std::string r = s.row_text(row);
  return r.erase(r.find_last_not_of(' ') + 1);
}

// --- the break rule -------------------------------------------------------

TEST(BreakPosition, LastBlankAmongPositions41To79ElseHard79) {
  struct Case {
    std::vector<int> blanks;  // 1-based positions in the 80-character buffer
    size_t expected;
  };
  // The result is how many characters stay on the line, the blank included. A blank at 80 is of no
  // use, as the line would then have 80 characters: {45, 80} gives 45 and {80} alone gives the
  // hard 79. A blank at 40 is just too early and one at 41 just late enough.
  const Case cases[] = {
      {{}, 79},   {{40}, 79},     {{1, 20, 40}, 79}, {{41}, 41},     {{79}, 79},
      {{80}, 79}, {{50, 70}, 70}, {{45, 80}, 45},    {{40, 41}, 41}, {{78, 79, 80}, 79},
  };
  for (const Case& c : cases) {
    std::string buf(kFoldWidth, 'x');
    // Positions count from 1 and string indexes from 0, so the blank at position 41 goes to index
    // 40.
    for (int b : c.blanks) buf[size_t(b - 1)] = ' ';
    EXPECT_EQ(break_position(buf), c.expected) << "blanks at " << testing::PrintToString(c.blanks);
  }
}

// --- folding a text -------------------------------------------------------

// Folding keeps what the text means to TeX: a comment goes on as a
// comment, \verb|...| stays on one line, a tab keeps its width.
TEST(LineFolder, KeepsCommentsVerbAndTabs) {
  const std::string dashes(100, '-'), x50(50, 'x'), y40(40, 'y');
  struct Case {
    const char* name;
    std::string input, expected;
    bool utf8;
  };
  // A continued comment gets a new "%", which takes a place on its line but comes on top of the
  // text: 1 + 100 dashes split into "%" with 78 and "%" with the other 22. In the \verb case the
  // text before the command is 61 characters with its blank and the command 24, so the line is too
  // long; blanks inside the command are passed over and the break falls at 61.
  const Case cases[] = {
      {"a comment line, broken hard", "%" + dashes + "\n",
       "%" + dashes.substr(0, 78) + "\r\n%" + dashes.substr(0, 22) + "\r\n", false},
      {"a comment after text", x50 + " % " + y40 + "\n", x50 + " % \r\n%" + y40 + "\r\n", false},
      {"an escaped percent is no comment", x50 + " \\% " + y40 + "\n", x50 + " \\% \r\n" + y40 + "\r\n", false},
      {"break before \\verb", std::string(60, 'x') + " \\verb|a b c d e f g h i|\n",
       std::string(60, 'x') + " \r\n\\verb|a b c d e f g h i|\r\n", false},
      {"no blank but inside \\verb: break right before it", x50 + "\\verb|a b c d e f g h i j k l m|\n",
       x50 + "\r\n\\verb|a b c d e f g h i j k l m|\r\n", false},
      {"a percent inside \\verb is no comment", x50 + " \\verb|%| " + y40 + "\n",
       x50 + " \\verb|%| \r\n" + y40 + "\r\n", false},
      {"UTF-8: a tab after 80 characters counts from the break", std::string(80, 'x') + "\tb\n",
       std::string(79, 'x') + "\r\nx       b\r\n", true},
      {"UTF-8: a comment goes on, a tab counts characters", "% \xC3\xA1" + dashes + "\n\xC3\xA1\tb\n",
       "% \xC3\xA1" + dashes.substr(0, 76) + "\r\n%" + dashes.substr(0, 24) + "\r\n\xC3\xA1       b\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fold(c.input, nullptr, c.utf8), c.expected);
    // The same fed a byte at a time.
    TextSink sink;
    // A second folder takes the same text in single bytes, so two-byte letters, "\\verb" and CR LF
    // pairs are all cut in the middle. The folder has to carry its state from one feed to the
    // next, and the view it gets here points at a loop variable that is gone after the call.
    LineFolder folder(sink, c.utf8);
    for (const char ch : c.input) folder.feed({&ch, 1});
    folder.finish();
    EXPECT_EQ(sink.text, c.expected);
  }
}

TEST(LineFolder, FoldsAndCleansLines) {
  const std::string a79(79, 'a'), a80(80, 'a');
  // 59 letters, the blank at position 60, then 20 letters: 80 characters, one more than fits. The
  // break falls after the blank, so the first line is 60 long and ends in it.
  const std::string blank60 = std::string(59, 'b') + " " + std::string(20, 'c');
  struct Case {
    const char* name;
    std::string input, expected;
    long breaks;
  };
  // In the control code case the literal is split before "e", which would otherwise be read as
  // another hex digit of \x1a, and the s suffix keeps the text going past its NUL byte. The tab
  // after "a" fills up to column 8, so "b" stands in column 9. A line of 158 characters is exactly
  // two lines of 79 and needs one break, not two.
  const Case cases[] = {
      {"79 characters stay", a79 + "\r\n", a79 + "\r\n", 0},
      {"80 characters break once, hard", a80 + "\r\n", a79 + "\r\na\r\n", 1},
      {"break after the blank, which stays", blank60 + "\r\n",
       std::string(59, 'b') + " \r\n" + std::string(20, 'c') + "\r\n", 1},
      {"control codes dropped, a tab to the next multiple of 8",
       "a\tb\fc\x01\0d\x1b\x1a"
       "e\r\n"s,
       "a       bcde\r\n", 0},
      {"dropped codes do not count", std::string(79, 'a') + "\x01\x02\r\n", a79 + "\r\n", 0},
      {"bytes 128-255 stay", "\x80\xa0\xe1\xff\r\n", "\x80\xa0\xe1\xff\r\n", 0},
      {"empty lines stay", "a\r\n\r\n\r\nb\r\n", "a\r\n\r\n\r\nb\r\n", 0},
      {"last line gets its line end", "a\r\nlast", "a\r\nlast\r\n", 0},
      {"LF and CR end lines too", "a\nb\rc\r\n\nd\n", "a\r\nb\r\nc\r\n\r\nd\r\n", 0},
      {"LF CR is two line ends", "a\n\rb", "a\r\n\r\nb\r\n", 0},
      {"empty file", "", "", 0},
      {"only a line end", "\r\n", "\r\n", 0},
      {"a final rest of control codes writes no line", "a\r\n\x1a", "a\r\n", 0},
      {"a line of exactly 158 characters", std::string(158, 'z'),
       std::string(79, 'z') + "\r\n" + std::string(79, 'z') + "\r\n", 1},
  };
  for (const Case& c : cases) {
    // Starts at a value no count can have, so a fold that left it unset would fail even the cases
    // that expect 0.
    long breaks = -1;
    EXPECT_EQ(fold(c.input, &breaks), c.expected) << c.name;
    EXPECT_EQ(breaks, c.breaks) << c.name;
  }
}

TEST(LineFolder, LongLineWithBlanksBreaksRepeatedlyAndLosesNothing) {
  std::string line;
  // Ends at 206 characters: ten words of 7 with their blank, then seventeen of 8. The breaks fall
  // after 78 and after another 72 characters, leaving a rest of 56, which makes the three lines
  // expected below.
  for (int i = 0; line.size() < 200; ++i) line += "slovo" + std::to_string(i) + " ";
  const std::string out = fold(line + "\r\n");
  std::string joined;
  size_t lines = 0;
  for (size_t pos = 0; pos < out.size();) {
    const size_t end = out.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    const std::string piece = out.substr(pos, end - pos);
    EXPECT_LE(piece.size(), 79u);
    EXPECT_GE(piece.size(), 41u) << "every break but the rest falls after position 40";
    // The last piece is what remained and not the result of a break, so it need not end in a
    // blank.
    if (end + 2 < out.size()) {
      EXPECT_EQ(piece.back(), ' ') << "broken at a blank";
    }
    joined += piece;
    pos = end + 2;
    ++lines;
  }
  // Plain joining gives the line back only because the blank at a break stays at the end of its
  // line; a folder that dropped it would fail here.
  EXPECT_EQ(joined, line);
  EXPECT_GE(lines, 3u);
}

TEST(LineFolder, TenThousandCharactersWithoutBlank) {
  long breaks = 0;
  const std::string out = fold(std::string(10000, 'q'), &breaks);
  EXPECT_EQ(breaks, 126);  // 126 lines of 79, then the rest of 46
  std::string expected;
  for (int i = 0; i < 126; ++i) expected += std::string(79, 'q') + "\r\n";
  expected += std::string(46, 'q') + "\r\n";
  EXPECT_EQ(out, expected);
}

TEST(LineFolder, ResultDoesNotDependOnHowTheInputIsCut) {
  // Mixes the places where a cut could matter: CR LF, lone LF and lone CR, tabs, and lines one
  // under, at and over the limit. The 79 "i" end in a CR that the blank added first by the loop
  // follows, so this CR is a line end by itself.
  std::string input = "abc\r\n" + std::string(100, 'w') + " end\r\n\tx\ny\rz\r\n" + std::string(80, 'e') + "\r\n" +
                      std::string(90, 'f') + "\tg" + std::string(50, 'h') + "\r\n" + std::string(79, 'i') + "\r";
  for (int i = 0; i < 300; ++i) input += char(i % 7 == 0 ? ' ' : 'a' + i % 26);
  input += "\r\n\r\n";
  long whole_breaks = 0;
  const std::string whole = fold(input, &whole_breaks);
  // Pieces of one byte cut every CR LF in two. The folder must remember the CR, or the LF at the
  // start of the next piece would give an extra empty line. Sizes 2, 7 and 33 move the cuts to
  // other places in the lines.
  for (size_t piece : {1u, 2u, 7u, 33u}) {
    TextSink sink;
    LineFolder folder(sink);
    for (size_t pos = 0; pos < input.size(); pos += piece) folder.feed(std::string_view(input).substr(pos, piece));
    folder.finish();
    EXPECT_EQ(sink.text, whole) << "pieces of " << piece;
    EXPECT_EQ(folder.breaks(), whole_breaks);
  }
}

// Repeats a string of several bytes, which the count constructor of std::string, taking a single
// char, cannot do.
std::string times(int n, std::string_view s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(LineFolder, Utf8CountsCharactersAndKeepsThemWhole) {
  const std::string z = "\xC5\xBE", euro = "\xE2\x82\xAC";  // two and three bytes
  struct Case {
    const char* name;
    std::string input, expected;
    long breaks;
  };
  // Widths here are characters, not bytes: 79 two-byte letters are 158 bytes and still fit. With
  // 39 letters, a blank and 50 letters the blank is at 40, too early, so the break is hard at 39 +
  // 1 + 39 = 79 and 11 letters are left. Stray bytes group by four: 400 make 100 characters,
  // broken after 79 * 4 = 316 bytes, with 21 * 4 = 84 on the next line.
  const Case cases[] = {
      {"79 characters stay", times(79, z) + "\n", times(79, z) + "\r\n", 0},
      {"80 characters break once, hard", times(80, z) + "\n", times(79, z) + "\r\n" + z + "\r\n", 1},
      {"break after the blank", times(60, z) + " " + times(30, euro), times(60, z) + " \r\n" + times(30, euro) + "\r\n",
       1},
      {"the 80th character goes whole to the next line", std::string(79, 'a') + euro + "b",
       std::string(79, 'a') + "\r\n" + euro + "b\r\n", 1},
      {"a blank at position 40 is never used", times(39, z) + " " + times(50, z),
       times(39, z) + " " + times(39, z) + "\r\n" + times(11, z) + "\r\n", 1},
      {"80 bytes that are 80 characters, then a line end, break", std::string(79, 'a') + "\xFF\r\n",
       std::string(79, 'a') + "\r\n\xFF\r\n", 1},
      {"a stray byte after 80 ASCII characters stays with the 80th",
       std::string(80, 'a') + "\x80"
                              "b\n",
       std::string(79, 'a') + "\r\na\x80"
                              "b\r\n",
       1},
      {"a \\verb whose backslash carries a stray byte is a \\verb", std::string(70, 'a') + " \\\x95verb|x y z|",
       std::string(70, 'a') + " \r\n\\\x95verb|x y z|\r\n", 1},
      {"stray bytes after the blank of the break stay with it",
       std::string(60, 'a') + " \x95\x95" + std::string(30, 'b'),
       std::string(60, 'a') + " \x95\x95\r\n" + std::string(30, 'b') + "\r\n", 1},
      // Stray continuation bytes count as characters of up to 4 bytes.
      {"400 stray bytes are 100 characters", std::string(400, '\x80'),
       std::string(316, '\x80') + "\r\n" + std::string(84, '\x80') + "\r\n", 1},
  };
  for (const Case& c : cases) {
    long breaks = -1;
    EXPECT_EQ(fold(c.input, &breaks, true), c.expected) << c.name;
    EXPECT_EQ(breaks, c.breaks) << c.name;
    // Fed a byte at a time, the result is the same.
    TextSink sink;
    LineFolder folder(sink, true);
    for (char ch : c.input) folder.feed({&ch, 1});
    folder.finish();
    EXPECT_EQ(sink.text, c.expected) << c.name << ", a byte at a time";
  }
}

// Random texts of the kinds the folder meets: ASCII and letters of two,
// three and four bytes, blanks, TeX with comments and \verb, tabs, line
// ends of every kind, stray and overlong continuation bytes. Fed whole,
// lines go by the marks; fed a byte at a time, through the buffer: the
// two must agree.
TEST(LineFolder, Utf8LinesByTheMarksAgreeWithTheBuffer) {
  // The blank is listed twice to come up more often. "\\verbatim" begins like "\\verb" and "\\%"
  // holds a percent that starts no comment, while the lone "\xC4" is a lead byte whose
  // continuation may never come.
  const std::vector<std::string> pieces = {"a",
                                           "word",
                                           " ",
                                           " ",
                                           "  ",
                                           "\xC4\x8D",
                                           "\xE2\x80\x9E",
                                           "\xF0\x9F\x98\x80",
                                           "%",
                                           "\\%",
                                           "\\verb|x y|",
                                           "\\verb*+a b+",
                                           "\\\x95verb|a b|",
                                           "\\verbatim",
                                           "\\alpha ",
                                           "\t",
                                           "\r\n",
                                           "\n",
                                           "\r",
                                           "\x80",
                                           "\x80\x80\x80\x80\x80",
                                           "\xC4",
                                           "\x01"};
  // A fixed seed makes the same 300 texts on each run, so a failure reported by its text number
  // can be repeated.
  uint32_t seed = 12345;
  const auto next = [&](uint32_t n) {
    // A linear congruential generator. The unsigned product wraps modulo 2^32, which the language
    // defines, and the shift drops the low bits, which repeat after short periods in such a
    // generator. n must not be 0.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int text = 0; text < 300; ++text) {
    std::string input;
    const uint32_t size = 50 + next(2000);
    // Long stretches without line ends make many breaks.
    const uint32_t line_end_odds = 1 + next(60);
    while (input.size() < size) {
      const std::string& piece = pieces[next(uint32_t(pieces.size()))];
      // A line end, once drawn, is kept with a chance of one in line_end_odds. At odds of 1 each
      // one is kept, as next(1) is 0; at 60 nearly all are passed over and the lines grow long.
      // Other pieces do not draw this second number.
      if (piece.find_first_of("\r\n") != std::string::npos && next(line_end_odds) != 0) continue;
      input += piece;
    }
    TextSink bytewise;
    LineFolder slow(bytewise, true);
    for (char ch : input) slow.feed({&ch, 1});
    slow.finish();
    long breaks = 0;
    // Stops at the first text that differs, as each failure prints a whole input of up to about
    // two thousand bytes.
    ASSERT_EQ(fold(input, &breaks, true), bytewise.text) << "text " << text << ": " << input;
    EXPECT_EQ(breaks, slow.breaks()) << "text " << text;
  }
}

// --- drawing the counts ---------------------------------------------------

TEST(BreakCounts, WindowEndsAsIfEveryCountWereWritten) {
  // The window of rows 2 to 25 has 24 rows, and each count ends with a line end. 23 counts leave
  // the cursor on the last row without scrolling, the 24th scrolls for the first time, and 100
  // scroll most counts away. With 0 the window must stay as it was cleared.
  for (int n : {0, 1, 23, 24, 25, 100}) {
    Screen direct, logged;
    for (Screen* s : {&direct, &logged}) {
      s->goto_xy(1, 1);
      s->write("row one stays");
      s->window(1, 2, 80, 25);
      s->text_color(7);
      s->text_background(0);
      s->clear_window();
    }
    for (int i = 1; i <= n; ++i) direct.write_line(std::to_string(i));
    write_break_counts(logged, n);
    // Compares the whole screen, so a scroll that touched row 1 above the window would show as
    // well. The cursor is compared after it, since the tool's message goes on from where the
    // counts end.
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col)
        ASSERT_EQ(logged.cell(col, row), direct.cell(col, row)) << n << " lines, at " << col << "," << row;
    EXPECT_EQ(logged.cursor_row(), direct.cursor_row()) << n;
    EXPECT_EQ(logged.cursor_col(), direct.cursor_col()) << n;
  }
}

// --- the program on files -------------------------------------------------

class ZalomRun : public testing::Test {
 protected:
  // The current directory belongs to the whole process, so the old one is noted before the change.
  // The tests name files without a path, and the tool puts its work and kept files in the current
  // directory too.
  void SetUp() override {
    old_cwd_ = fs::current_path();
    cd(cwd_.path());
    // Row 1 belongs to whoever ran the tool.
    screen.goto_xy(1, 1);
    screen.write("driver line");
  }
  // Runs before the fixture's members are destroyed, so the process has left the temporary
  // directory by the time cwd_ goes.
  void TearDown() override { fs::current_path(old_cwd_); }
  static void cd(const std::string& dir) { fs::current_path(dir); }

  void run(const std::vector<std::string>& args) { run_zalom(screen, args); }
  // Runs expecting a run-time error; returns its report.
  std::string run_failing(const std::vector<std::string>& args) {
    try {
      run(args);
    } catch (const RuntimeError& e) {
      return runtime_error_report(e);
    }
    // A non-fatal failure, because the ASSERT macros and FAIL() return without a value and work
    // only in void functions. The empty string then fails the caller's comparison too.
    ADD_FAILURE() << "no run-time error";
    return "";
  }
  std::string row(int r) const { return trimmed_row(screen, r); }
  bool exists(const std::string& path) const { return fs::exists(path); }

  Screen screen;
  TempDir cwd_;
  fs::path old_cwd_;
};

TEST_F(ZalomRun, FoldsInPlaceKeepsTheOriginalAndCountsBreaks) {
  // One break for the 100 letters (79 + 21) and two for the 170 (79 + 79 + 12), hence the counts 1
  // to 3 on rows 2 to 4 and the message on row 5. The line ends are mixed on purpose: the first,
  // CR LF, also replaces the lone LF after "short".
  const std::string original = std::string(100, 'a') + "\r\nshort\n" + std::string(170, 'b');
  write_bytes("doc.tex", original);
  fs::permissions("doc.tex", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  run({"doc.tex"});
  for (const char* name : {"doc.tex", kKeptFile})
    EXPECT_EQ(fs::status(name).permissions(), fs::perms(0640)) << name << " keeps the input's access rights";

  EXPECT_EQ(read_bytes("doc.tex"), std::string(79, 'a') + "\r\n" + std::string(21, 'a') + "\r\nshort\r\n" +
                                       std::string(79, 'b') + "\r\n" + std::string(79, 'b') + "\r\n" +
                                       std::string(12, 'b'))
      << "the first line end for every line, and none after the last line, which had none";
  EXPECT_EQ(read_bytes(kKeptFile), original);
  EXPECT_FALSE(exists(kWorkFile));

  EXPECT_EQ(row(1), "driver line");
  EXPECT_EQ(row(2), "1");
  EXPECT_EQ(row(3), "2");
  EXPECT_EQ(row(4), "3");
  EXPECT_EQ(row(5), kMessage);
  EXPECT_EQ(row(6), "");
  for (int r = 2; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(screen.cell(c, r).attr, 0x07) << c << "," << r;
}

// A second file folded in the same directory keeps its original beside
// the first one's, under a name of its own that the message gives.
TEST_F(ZalomRun, AnEarlierOriginalIsNeverOverwritten) {
  // With the plain name and number 1 taken, the next free name is number 2. The one break takes
  // row 2, so the message is on row 3.
  write_bytes(kKeptFile, "the first original");
  write_bytes("origgggg.1.tmz", "the second original");
  const std::string original = std::string(100, 'a') + "\n";
  write_bytes("doc.tex", original);
  run({"doc.tex"});
  EXPECT_EQ(read_bytes(kKeptFile), "the first original");
  EXPECT_EQ(read_bytes("origgggg.1.tmz"), "the second original");
  EXPECT_EQ(read_bytes("origgggg.2.tmz"), original);
  EXPECT_EQ(row(3), " povodny subor je v -----> origgggg.2.tmz");
}

TEST_F(ZalomRun, AUtf8FileIsFoldedByCharactersWithItsLineEndsAndMark) {
  const std::string c = "\xC4\x8D";  // č
  // The mark at the start takes no place on the line: 79 letters still follow it before the break.
  // The last line is 158 bytes but only 79 characters, so the single count on row 2 shows that
  // characters were counted.
  const std::string original = std::string(kUtf8Bom) + times(100, c) + "\nshort\n" + times(79, c) + "\n";
  write_bytes("doc.tex", original);
  run({"doc.tex"});
  EXPECT_EQ(read_bytes("doc.tex"),
            std::string(kUtf8Bom) + times(79, c) + "\n" + times(21, c) + "\nshort\n" + times(79, c) + "\n");
  EXPECT_EQ(read_bytes(kKeptFile), original);
  EXPECT_EQ(row(2), "1");
  EXPECT_EQ(row(3), kMessage);
}

TEST_F(ZalomRun, AByteThatIsNoUtf8FarIntoTheTextFoldsItAllByBytes) {
  // UTF-8 for more than the first chunks read, then a code-page letter.
  const std::string c = "\xC4\x8D";  // č in UTF-8, two letters of the code page
  std::string original;
  while (original.size() < 600000) original += times(100, c) + "\n";
  // 0x9F is a continuation byte with no lead byte before it, so the file is not valid UTF-8. The
  // lines before it must then be folded by bytes as well: each of 200 bytes becomes 79 + 79 + 42,
  // even though the cuts fall inside two-byte letters.
  original += "\x9F" + std::string(100, 'a') + "\n";
  write_bytes("doc.tex", original);
  run({"doc.tex"});
  std::string expected;
  // fold() writes CR LF but the file's lines end in LF. The original holds no CR of its own, so
  // leaving out every CR gives the expected file exactly.
  for (const char ch : fold(original)) {
    if (ch != '\r') expected += ch;
  }
  EXPECT_EQ(read_bytes("doc.tex"), expected);
  EXPECT_EQ(read_bytes(kKeptFile), original);
}

TEST_F(ZalomRun, TheFoldedFileDoesNotKeepSetIdBits) {
  write_bytes("tool.sh", std::string(100, 'a') + "\r\n");
  fs::permissions("tool.sh", fs::perms(04755));
  run({"tool.sh"});
  EXPECT_EQ(fs::status("tool.sh").permissions(), fs::perms(0755));
  EXPECT_EQ(fs::status(kKeptFile).permissions(), fs::perms(04755)) << "the kept file is the input itself";
}

TEST_F(ZalomRun, ManyBreaksScrollTheWindowBelowRowOne) {
  // 126 counts and the message are 127 lines, of which the last 23 remain. The first 104 are
  // scrolled off, so row 2 shows 105.
  write_bytes("doc.tex", std::string(10000, 'q'));
  run({"doc.tex"});
  EXPECT_EQ(row(1), "driver line");
  // 126 counts and the message fill more than the 24 rows: the last 23
  // lines stay above the blank row the last line end scrolled in.
  EXPECT_EQ(row(2), "105");
  EXPECT_EQ(row(23), "126");
  EXPECT_EQ(row(24), kMessage);
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(read_bytes(kKeptFile), std::string(10000, 'q'));
}

TEST_F(ZalomRun, FileWithoutLongLinesIsStillReplaced) {
  // No line is too long, yet the file changes: its first line end is LF, so the later CR LF pairs
  // become LF. The missing line end after "last" stays missing.
  const std::string original = "first\nsecond\r\n\r\nlast";
  write_bytes("doc.tex", original);
  run({"doc.tex"});
  EXPECT_EQ(read_bytes("doc.tex"), "first\nsecond\n\nlast");
  EXPECT_EQ(read_bytes(kKeptFile), original);
  EXPECT_EQ(row(2), kMessage) << "no break count shown";
}

TEST_F(ZalomRun, BadInputsAreFoldedAndKept) {
  struct Case {
    const char* name;
    std::string input, folded;
  };
  // The literal is split so that "ab" is not read as more hex digits of \xff, and the s suffix
  // keeps the NUL bytes, at the first of which a C string would end.
  const std::string binary =
      "\0\x01\x80\xff"
      "ab\0\0\xa0\0\r\n\xfe"s;
  const Case cases[] = {
      {"empty file", "", ""},
      {"no final line end", "one\r\ntwo", "one\r\ntwo"},
      {"a final line end", "one\ntwo\n", "one\ntwo\n"},
      {"CR line ends", "one\rtwo\r", "one\rtwo\r"},
      {"NUL bytes and bytes 128-255", binary,
       "\x80\xff"
       "ab\xa0\r\n\xfe"},
  };
  for (const Case& c : cases) {
    // Without this the second case would find the name taken and keep its original under a
    // numbered one, and the check below would read the text of the case before.
    fs::remove(kKeptFile);
    write_bytes("doc.tex", c.input);
    run({"doc.tex"});
    EXPECT_EQ(read_bytes("doc.tex"), c.folded) << c.name;
    EXPECT_EQ(read_bytes(kKeptFile), c.input) << c.name;
    EXPECT_FALSE(exists(kWorkFile)) << c.name;
  }
}

TEST_F(ZalomRun, InputInAnotherDirectory) {
  fs::create_directory("sub");
  write_bytes("sub/doc.tex", std::string(90, 'x'));
  run({"sub/doc.tex"});
  // The input has no line end to copy, so the break gets CR LF, and nothing is added after the
  // last line.
  EXPECT_EQ(read_bytes("sub/doc.tex"), std::string(79, 'x') + "\r\n" + std::string(11, 'x'));
  EXPECT_EQ(read_bytes(kKeptFile), std::string(90, 'x'));
  EXPECT_FALSE(exists("sub/" + std::string(kKeptFile)));
  EXPECT_FALSE(exists(kWorkFile));
}

TEST_F(ZalomRun, FileThatCannotBeOpenedIsReported) {
  fs::create_directory("adir");
  // Opening a fifo to read normally waits for a writer, and reading /dev/zero never ends, so a
  // tool that took these as ordinary files would hang the test.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"nope.tex"}, "subor--->nope.tex  nemozem otvorit"},
      {{"adir"}, "subor--->adir  nemozem otvorit"},
      {{"fifo"}, "subor--->fifo  nemozem otvorit"},
      {{"/dev/zero"}, "subor--->/dev/zero  nemozem otvorit"},
      {{}, "subor--->  nemozem otvorit"},
  };
  for (const Case& c : cases) {
    Screen fresh;
    // Clears the message of the case before, which would otherwise still be on row 2. The work
    // file is not cleared: from the second case on, the tool also meets the empty one left by the
    // run before.
    screen = fresh;
    write_bytes(kKeptFile, "kept");
    EXPECT_NO_THROW(run(c.args)) << c.message;  // exit code 0
    EXPECT_EQ(row(2), c.message);
    EXPECT_EQ(row(3), "");
    ASSERT_TRUE(exists(kWorkFile)) << "the empty work file stays";
    EXPECT_EQ(read_bytes(kWorkFile), "");
    EXPECT_EQ(read_bytes(kKeptFile), "kept") << "nothing else changes";
    EXPECT_TRUE(fs::is_directory("adir"));
  }
}

TEST_F(ZalomRun, TheToolsOwnFilesAreRefusedUntouched) {
  for (const char* name : {kWorkFile, kKeptFile}) {
    // Long enough to be folded, so an unchanged file shows that the tool refused it and did not
    // merely find nothing to break.
    const std::string text = std::string(120, 'r') + "\r\n";
    write_bytes(name, text);
    EXPECT_EQ(run_failing({name}), "Runtime error 5 at open.") << name;
    EXPECT_EQ(read_bytes(name), text) << name;
    fs::remove(name);
  }
  // Also under another name for the same file.
  write_bytes("doc.tex", "text\r\n");
  // Two names for one file, so comparing names would not find it out. The loop has removed the
  // work file by now; creating the link would throw if the name still existed.
  fs::create_hard_link("doc.tex", kWorkFile);
  EXPECT_EQ(run_failing({"doc.tex"}), "Runtime error 5 at open.");
  EXPECT_EQ(read_bytes("doc.tex"), "text\r\n");
}

TEST_F(ZalomRun, ReadErrorIsARunTimeError) {
  // Reading a process's own memory at address 0 fails with an I/O error.
  EXPECT_EQ(run_failing({"/proc/self/mem"}), "Runtime error 100 at read.");
  // The input gets its kept name only after it was read to the end, so a failed read leaves no
  // kept file.
  EXPECT_FALSE(exists(kKeptFile));
}

TEST_F(ZalomRun, ReadOnlyCurrentDirectory) {
  TempDir input_dir;
  const std::string input = input_dir.file("doc.tex");
  const std::string text = std::string(100, 'y') + "\r\n";
  write_bytes(input, text);
  TempDir ro;
  // Declared after the directory and so destroyed before it, as locals go in reverse order.
  // Mounting needs rights that a test run may not have, in which case the test is skipped and not
  // failed.
  Mount mount(ro.path(), "ro,size=1m");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a read-only tmpfs here: " << std::strerror(errno);
  cd(ro.path());
  EXPECT_EQ(run_failing({input}), "Runtime error 5 at create.");
  // Leaves the mount before it is destroyed, since a file system that holds a process's current
  // directory is busy and cannot be unmounted normally.
  cd(cwd_.path());
  EXPECT_EQ(read_bytes(input), text);
}

TEST_F(ZalomRun, FullCurrentDirectory) {
  TempDir input_dir;
  const std::string input = input_dir.file("doc.tex");
  std::string text;
  while (text.size() < 1'000'000) text += std::string(120, 'f') + "\r\n";
  write_bytes(input, text);
  TempDir small;
  Mount mount(small.path(), "size=64k");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  cd(small.path());
  // A text of about 1,000,000 bytes cannot fit in 64k, so the work file fails part of the way
  // through. The input lies in another directory and must be untouched.
  EXPECT_EQ(run_failing({input}), "Runtime error 101 at write.");
  EXPECT_FALSE(exists(kKeptFile));
  EXPECT_FALSE(exists(kWorkFile)) << "a partial work file is left";
  cd(cwd_.path());
  EXPECT_EQ(read_bytes(input), text);
}

// A termination request while the work file holds part of the text: the
// partial file is removed before the request is taken, and the input is
// as it was. (The request is pending from the start, held back as the
// tool holds it.)
TEST_F(ZalomRun, TerminationRequestRemovesThePartialWorkFile) {
  std::string text;
  while (text.size() < 1'000'000) text += std::string(120, 't') + "\r\n";
  write_bytes("doc.tex", text);
  const pid_t pid = ::fork();
  // The signal is blocked and raised in the child only, so the test program itself gets no
  // request. The child leaves through _exit, which skips the fixture's teardown and the test
  // framework's own exit work.
  if (pid == 0) {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, nullptr);
    ::raise(SIGTERM);
    run({"doc.tex"});
    ::_exit(exists(kWorkFile) || exists(kKeptFile) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by the signal would not count as exited. So run() has to return with the
  // request still held back by the child's mask, and with neither file left.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a work or kept file is left";
  // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text.
  EXPECT_TRUE(read_bytes("doc.tex") == text);
}

TEST_F(ZalomRun, InputOnAnotherFileSystemIsCopied) {
  TempDir other;
  // A rename cannot cross file systems, so here the kept file has to be a copy and the folded text
  // has to be copied back. The copy does not get the input's access rights by itself, which is why
  // both are checked for 0600.
  Mount mount(other.path(), "size=1m");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const std::string input = other.file("doc.tex");
  const std::string text = std::string(85, 'c') + "\r\nend";
  write_bytes(input, text);
  fs::permissions(input, fs::perms::owner_read | fs::perms::owner_write);
  run({input});
  EXPECT_EQ(fs::status(kKeptFile).permissions(), fs::perms(0600)) << "the copy is as private as the input";
  EXPECT_EQ(fs::status(input).permissions(), fs::perms(0600));
  EXPECT_EQ(read_bytes(input), std::string(79, 'c') + "\r\n" + std::string(6, 'c') + "\r\nend");
  EXPECT_EQ(read_bytes(kKeptFile), text);
  EXPECT_FALSE(exists(kWorkFile));
  EXPECT_FALSE(exists(other.file(kKeptFile)));
  EXPECT_EQ(row(2), "1");
  EXPECT_EQ(row(3), kMessage);
}

TEST_F(ZalomRun, InputOnAReadOnlyFileSystemStaysAsItWas) {
  TempDir other;
  Mount mount(other.path(), "size=1m");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const std::string input = other.file("doc.tex");
  const std::string text = std::string(85, 'c') + "\r\n";
  write_bytes(input, text);
  // The mount has to be writable at first to take the input, and only then becomes read-only. The
  // tool can still read it, make the kept copy and fold into the current directory; it fails only
  // when copying back, so the finished work file stays.
  if (!mount.make_read_only()) GTEST_SKIP() << "cannot remount read-only: " << std::strerror(errno);
  EXPECT_EQ(run_failing({input}), "Runtime error 5 at copy.");
  EXPECT_EQ(read_bytes(input), text);
  EXPECT_EQ(read_bytes(kKeptFile), text);
  EXPECT_EQ(read_bytes(kWorkFile), std::string(79, 'c') + "\r\n" + std::string(6, 'c') + "\r\n");
  EXPECT_EQ(row(2), "1") << "the count is shown before the error";
}

// A link planted as the work file is replaced, not written through: its
// target keeps its text and rights, and the input becomes the folded file,
// not the link.
TEST_F(ZalomRun, WorkFileNeverWritesThroughAPlantedLink) {
  write_bytes("victim", "precious\r\n");
  // Differs from the 0644 given to the input, so setting rights through the link would show on the
  // target.
  fs::permissions("victim", fs::perms(0600));
  fs::create_symlink("victim", kWorkFile);
  write_bytes("doc.tex", std::string(90, 'w'));
  fs::permissions("doc.tex", fs::perms(0644));
  run({"doc.tex"});
  EXPECT_EQ(read_bytes("victim"), "precious\r\n");
  EXPECT_EQ(fs::status("victim").permissions(), fs::perms(0600));
  EXPECT_FALSE(fs::is_symlink("doc.tex"));
  EXPECT_EQ(read_bytes("doc.tex"), std::string(79, 'w') + "\r\n" + std::string(11, 'w'));
  EXPECT_EQ(read_bytes(kKeptFile), std::string(90, 'w'));
  // symlink_status looks at the link itself. A plain exists() follows links and would miss one
  // whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(kWorkFile)));
}

// The folded text is copied back to a new file beside the input, which
// replaces the input only when it is whole: on a full disk the input
// keeps its text, and the folded copy stays as the work file.
TEST_F(ZalomRun, FullDiskOnAnotherFileSystemLeavesTheInputWhole) {
  TempDir other;
  // The input takes 10 pages and a filler the rest; the folded text needs
  // 11 pages, one more than truncating the input would free.
  Mount mount(other.path(), "size=64k");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const std::string input = other.file("doc.tex");
  // 40000 bytes take 10 pages of 4096. Folding makes 506 lines of 79 and a rest of 26, and the 506
  // line ends of two bytes bring it to 41012 bytes, just over the 40960 of 10 pages.
  const std::string text(40000, 'z');
  write_bytes(input, text);
  // Must come after the input is written, as it takes up the space that is left. The new file
  // beside the input then has no room, and the copy fails before anything is replaced.
  fill_up(other.file("filler"));
  EXPECT_EQ(run_failing({input}), "Runtime error 101 at copy.");
  EXPECT_TRUE(read_bytes(input) == text) << "the input is cut short";
  EXPECT_TRUE(read_bytes(kKeptFile) == text);
  EXPECT_EQ(read_bytes(kWorkFile).size(), 40000u + 2 * 506);  // no line end after the last line
}

}  // namespace
