// The scenario runner: every directory under tests/scenarios/TOPIC that
// holds a "keys" file is one case, run in process on an in-memory screen
// with scripted keys. With SCENARIO_UPDATE=1 in the environment a run
// writes what it got into the case's out, out-bytes, out.NAME and screen
// files (those the case has), for a change that is meant.
//
// A case directory holds:
//   keys        the keys to press (the notation of the scripted key source)
//   args        optional: the command line, blank-separated (default
//               "doc.tex latex.frm"); the shipped formula file is copied
//               into the case's working directory as latex.frm
//   in          optional: the document doc.tex before the run (UTF-8, LF)
//   in-bytes    optional: doc.tex before the run byte for byte, as a UTF-8
//               document holds it
//   cursor      optional: "LINE COLUMN [ROW [LAYOUT]]": in gets a position
//               line with the cursor there (ROW by default the line's, at
//               most 23), keyboard layout LAYOUT (default 2) and the other
//               fields as a fresh save leaves them; it makes in a document
//               in the code page ("N 1 23 4" starts as a document without a
//               position line does, on its last line N, in the shipped
//               formula file's layout)
//   in.NAME     optional: another file NAME before the run
//   formula     optional: lines "N text" that replace line N of the copied
//               formula file (UTF-8), e.g. "286 y5" for an autosave limit of 5
//   out         optional: doc.tex after the run (UTF-8, LF for CR LF)
//   out-bytes   optional: doc.tex after the run byte for byte
//   formula.out optional: lines "N text": the formula file after the run is
//               the one before it with line N replaced by text (a bare "N"
//               for an empty line); every other line must be unchanged
//   out.NAME    optional: file NAME after the run
//   screen      optional: the 25 screen rows after the run (trailing blanks
//               are not compared)
//   absent      optional: names of files that must not exist after the run
// The run ends when the editor ends or when the keys run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "common/codepage.h"
#include "common/position_line.h"
#include "common/screen.h"
#include "editor/top/run_editor.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(SOURCE_DIR) / "tests" / "scenarios";

using test_files::read_bytes;
using test_files::write_bytes;

// UTF-8 text with LF line ends to a Kamenický file with CR LF.
std::string to_dos(const std::string& utf8) {
  std::string out;
  for (char c : codepage::utf8_to_kam(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A Kamenický file to UTF-8 with LF; a line end other than CR LF shows as
// "<CR>" or "<LF>" so that a wrong one fails the comparison.
std::string from_dos(const std::string& kam) {
  std::string lf;
  for (size_t i = 0; i < kam.size(); ++i) {
    if (kam[i] == '\r' && i + 1 < kam.size() && kam[i + 1] == '\n') {
      lf += '\n';
      ++i;
    } else if (kam[i] == '\r') {
      lf += "<CR>";
    } else if (kam[i] == '\n') {
      lf += "<LF>";
    } else {
      lf += kam[i];
    }
  }
  return codepage::kam_to_utf8(lf);
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> split_blanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The "N text" lines of `changes` (UTF-8) applied to a Kamenický CR LF
// file's text.
std::string changed_formula_lines(const std::string& text, const std::string& changes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  for (const std::string& change : lines_of(changes)) {
    const size_t blank = change.find(' ');
    const size_t n = std::stoul(change.substr(0, blank));
    EXPECT_GE(n, 1u);
    if (lines.size() < n) lines.resize(n);
    lines[n - 1] = codepage::utf8_to_kam(blank == std::string::npos ? "" : change.substr(blank + 1));
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The cases as paths below tests/scenarios ("block/copy-before-block").
std::vector<std::string> case_names() {
  std::vector<std::string> names;
  if (fs::is_directory(kScenarios))
    for (const auto& e : fs::recursive_directory_iterator(kScenarios))
      if (e.is_regular_file() && e.path().filename() == "keys")
        names.push_back(fs::relative(e.path().parent_path(), kScenarios).string());
  std::sort(names.begin(), names.end());
  return names;
}

// The position line that the cursor file asks for, for `in`'s lines.
std::string position_line_for(const std::string& cursor, const std::string& in) {
  std::istringstream words(cursor);
  PositionFields f;
  words >> f.cur_line >> f.cur_col;
  if (!(words >> f.scr_row)) f.scr_row = std::min(f.cur_line, 23);
  if (!(words >> f.kb_layout)) f.kb_layout = 2;
  f.line_count = int(lines_of(in).size());
  f.text_layout = 2;
  f.block_end = -1;
  f.jump_col = f.jump_line = 1;
  f.jump_row = 23;
  return format_position_line(f) + "\n";
}

bool updating() {
  const char* update = std::getenv("SCENARIO_UPDATE");
  return update != nullptr && std::string(update) == "1";
}

// Compares what the run left with what the case expects; rewrites the
// case's file instead when updating.
void expect_file(const fs::path& expected, const std::string& got, const std::string& what) {
  if (updating()) {
    if (got != read_bytes(expected)) write_bytes(expected, got);
    return;
  }
  EXPECT_EQ(got, read_bytes(expected)) << what;
}

class Scenario : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string flat = GetParam();
    std::replace(flat.begin(), flat.end(), '/', '-');
    work_ = fs::temp_directory_path() / ("scenario-" + flat + "-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
    old_cwd_ = fs::current_path();
    fs::current_path(work_);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::remove_all(work_);
  }
  fs::path work_, old_cwd_;
};

TEST_P(Scenario, Runs) {
  const fs::path dir = kScenarios / GetParam();
  fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", work_ / "latex.frm");
  if (fs::exists(dir / "formula"))
    write_bytes(work_ / "latex.frm", changed_formula_lines(read_bytes(work_ / "latex.frm"), read_bytes(dir / "formula")));
  const std::string formula_before = read_bytes(work_ / "latex.frm");
  if (fs::exists(dir / "in")) {
    std::string in = read_bytes(dir / "in");
    if (fs::exists(dir / "cursor")) in += position_line_for(read_bytes(dir / "cursor"), in);
    write_bytes(work_ / "doc.tex", to_dos(in));
  }
  if (fs::exists(dir / "in-bytes")) write_bytes(work_ / "doc.tex", read_bytes(dir / "in-bytes"));
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("in.", 0) == 0) write_bytes(work_ / name.substr(3), to_dos(read_bytes(e.path())));
  }

  std::vector<std::string> args = {"doc.tex", "latex.frm"};
  if (fs::exists(dir / "args")) args = split_blanks(read_bytes(dir / "args"));

  Screen screen;
  ScriptedKeys keys(read_bytes(dir / "keys"));
  try {
    run_editor(screen, keys, args);
  } catch (const KeysExhausted&) {
    // the script ended before a leaving key: compare the state as it is
  }

  if (fs::exists(dir / "out")) {
    ASSERT_TRUE(fs::exists(work_ / "doc.tex")) << "doc.tex was not written";
    expect_file(dir / "out", from_dos(read_bytes(work_ / "doc.tex")), "doc.tex");
  }
  if (fs::exists(dir / "out-bytes")) expect_file(dir / "out-bytes", read_bytes(work_ / "doc.tex"), "doc.tex's bytes");
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("out.", 0) != 0) continue;
    const fs::path actual = work_ / name.substr(4);
    ASSERT_TRUE(fs::exists(actual)) << actual.filename() << " was not written";
    expect_file(e.path(), from_dos(read_bytes(actual)), "file " + name.substr(4));
  }
  if (fs::exists(dir / "formula.out")) {
    const std::string want = changed_formula_lines(formula_before, read_bytes(dir / "formula.out"));
    const auto want_lines = lines_of(from_dos(want)), got_lines = lines_of(from_dos(read_bytes(work_ / "latex.frm")));
    EXPECT_EQ(got_lines.size(), want_lines.size()) << "lines of the formula file";
    for (size_t i = 0; i < std::min(got_lines.size(), want_lines.size()); ++i)
      EXPECT_EQ(got_lines[i], want_lines[i]) << "formula file line " << i + 1;
  }
  if (fs::exists(dir / "absent")) {
    for (const auto& name : split_blanks(read_bytes(dir / "absent")))
      EXPECT_FALSE(fs::exists(work_ / name)) << name << " should not exist";
  }
  if (fs::exists(dir / "screen")) {
    const auto expected = lines_of(read_bytes(dir / "screen"));
    std::string rows;
    bool same = true;
    for (int row = 1; row <= Screen::kRows; ++row) {
      const std::string want = row <= int(expected.size()) ? rtrim(expected[row - 1]) : "";
      const std::string got = rtrim(screen.row_text(row));
      rows += got + "\n";
      same = same && got == want;
      if (!updating()) {
        EXPECT_EQ(got, want) << "screen row " << row;
      }
    }
    if (updating() && !same) write_bytes(dir / "screen", rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Scenario, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           for (char& c : name)
                             if (!isalnum(uint8_t(c))) c = '_';
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
