// The scenario runner: every directory under tests/scenarios/TOPIC that
// holds a "keys" file is one case, run in process on an in-memory screen
// with scripted keys, and found when the tests run. tests/scenarios/
// README.md describes a case's files, the key and cursor notations and the
// update mode (SCENARIO_UPDATE=1).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "common/encodings/codepage.h"
#include "common/hand_over/position_line.h"
#include "common/terminal/screen.h"
#include "editor/top/run_editor.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;

namespace {

// Read when the cases are listed and again after SetUp has changed the current directory, so
// SOURCE_DIR has to be an absolute path.
const fs::path kScenarios = fs::path(SOURCE_DIR) / "tests" / "scenarios";

using test_files::read_bytes;
using test_files::write_bytes;

// UTF-8 text with LF line ends to a Kamenický file with CR LF.
std::string to_dos(const std::string& utf8) {
  // The conversion comes first and the CR is put in afterwards: "a\nb" becomes "a\r\nb". A CR
  // already in the text is kept, so "\r\n" would come out as CR CR LF.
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
    // Only a whole CR LF pair counts as a line end: "a\r\r\nb" becomes "a<CR>", a line end and
    // "b". The bound keeps a CR in the last byte from looking past the end.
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

// Strips blanks only, not tabs. A row of nothing but blanks becomes empty and so equals a row that
// the screen file leaves out.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A final LF adds no empty line: "a\nb\n" and "a\nb" both give two lines, and an empty text gives
// none. The line counts for position lines rest on this.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at line ends too, so the names may stand one to a line; there is no quoting, so a name
// can't hold a blank.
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
    // Without a further CR LF, `end` is npos, the substr above has taken the rest and the loop
    // ends. "a\r\nb" gives "a", goes on at 3 and then gives "b".
    at = end == std::string::npos ? text.size() : end + 2;
  }
  for (const std::string& change : lines_of(changes)) {
    const size_t blank = change.find(' ');
    // Throws when the line doesn't begin with a number, as an empty line in `changes` would not.
    const size_t n = std::stoul(change.substr(0, blank));
    EXPECT_GE(n, 1u);
    if (lines.size() < n) lines.resize(n);
    // Only the first blank separates, so further ones belong to the text; a number alone empties
    // its line.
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
  // Directory iteration has no fixed order; sorting keeps the order of the tests the same from run
  // to run.
  std::sort(names.begin(), names.end());
  return names;
}

// The cursor notation: "LINE COLUMN [ROW [LAYOUT]]" and then, for a field
// that differs from a fresh save's, a word NAME=VALUE (see the README).
// The fields a document of `line_count` lines gets from it.
struct NamedField {
  const char* name;
  std::vector<int PositionFields::*> members;
  // Runs parallel to `members` and must be as long: fresh[i] is the value at which members[i]
  // needs no mention.
  std::vector<int> fresh;
};
// The order here is the order in which cursor_of_fields writes the words; fields_of_cursor takes
// them in any order. A new field needs only a row in this table.
const std::vector<NamedField>& named_fields() {
  static const std::vector<NamedField> fields = {
      {"action", {&PositionFields::next_action}, {0}},
      {"doubled", {&PositionFields::doubled_keys}, {0}},
      {"expr", {&PositionFields::expr_mode}, {0}},
      {"block", {&PositionFields::block_start, &PositionFields::block_end}, {0, -1}},
      {"jump", {&PositionFields::jump_col, &PositionFields::jump_line, &PositionFields::jump_row}, {1, 1, 23}},
      {"braces", {&PositionFields::brace_balance}, {0}},
      {"envs", {&PositionFields::env_balance}, {0}},
      {"colour", {&PositionFields::bg_field}, {0}},
      {"text", {&PositionFields::text_layout}, {2}},
      {"math", {&PositionFields::math_state}, {0}},
  };
  return fields;
}

int default_row(int line) { return std::min(line, 23); }

PositionFields fields_of_cursor(const std::string& notation, int line_count) {
  std::istringstream words(notation);
  PositionFields f;
  // The fresh values go in first, since a word left out of the notation sets nothing later.
  for (const NamedField& n : named_fields())
    for (size_t i = 0; i < n.members.size(); ++i) f.*n.members[i] = n.fresh[i];
  f.line_count = line_count;
  words >> f.cur_line >> f.cur_col;
  f.scr_row = default_row(f.cur_line);
  f.kb_layout = 2;
  std::vector<std::string> rest;
  for (std::string w; words >> w;) rest.push_back(w);
  size_t next = 0;
  // A word without "=" is still a positional number: "100 5 12" puts the cursor on row 12, while
  // "100 5 block=3,7" keeps row 23 and layout 2. A layout can be given only after a row.
  if (next < rest.size() && rest[next].find('=') == std::string::npos) f.scr_row = std::stoi(rest[next++]);
  if (next < rest.size() && rest[next].find('=') == std::string::npos) f.kb_layout = std::stoi(rest[next++]);
  for (; next < rest.size(); ++next) {
    const std::string& w = rest[next];
    const size_t eq = w.find('=');
    const auto field = std::find_if(named_fields().begin(), named_fields().end(),
                                    [&](const NamedField& n) { return w.substr(0, eq) == n.name; });
    // An unknown word fails the test but doesn't stop the parsing, so one run reports all of them.
    if (eq == std::string::npos || field == named_fields().end()) {
      ADD_FAILURE() << "unknown word in the cursor notation: " << w;
      continue;
    }
    std::istringstream values(w.substr(eq + 1));
    for (auto member : field->members) {
      // For "block=3,7" this reads 3, skips the comma and reads 7. When values run out, as in
      // "block=3", the remaining members keep their fresh values.
      values >> f.*member;
      values.ignore(1, ',');
    }
  }
  return f;
}

// The shortest cursor notation of `f`.
std::string cursor_of_fields(const PositionFields& f) {
  std::string text = std::to_string(f.cur_line) + " " + std::to_string(f.cur_col);
  // The layout is read as the fourth number, so the row has to be written before it even when it
  // is the default one.
  if (f.kb_layout != 2)
    text += " " + std::to_string(f.scr_row) + " " + std::to_string(f.kb_layout);
  else if (f.scr_row != default_row(f.cur_line))
    text += " " + std::to_string(f.scr_row);
  for (const NamedField& n : named_fields()) {
    std::string values;
    bool fresh = true;
    for (size_t i = 0; i < n.members.size(); ++i) {
      values += (i ? "," : "") + std::to_string(f.*n.members[i]);
      fresh = fresh && f.*n.members[i] == n.fresh[i];
    }
    // One differing member brings out the whole group: a block_end of 5 alone gives "block=0,5".
    if (!fresh) text += std::string(" ") + n.name + "=" + values;
  }
  return text + "\n";
}

// The position line that the cursor file asks for, for `in`'s lines.
std::string position_line_for(const std::string& cursor, const std::string& in) {
  // `in` is counted before the position line is appended, so that line isn't part of the count.
  // The text has to end with LF, or the position line would join its last line.
  return format_position_line(fields_of_cursor(cursor, int(lines_of(in).size()))) + "\n";
}

bool updating() {
  const char* update = std::getenv("SCENARIO_UPDATE");
  return update != nullptr && std::string(update) == "1";
}

// Compares what the run left with what the case expects; rewrites the
// case's file instead when updating.
void expect_file(const fs::path& expected, const std::string& got, const std::string& what) {
  if (updating()) {
    // A file that already matches is left untouched, so updating changes only the cases that
    // differ.
    if (got != read_bytes(expected)) write_bytes(expected, got);
    return;
  }
  EXPECT_EQ(got, read_bytes(expected)) << what;
}

// A text file the run left (UTF-8, LF) against the case's expectation
// `name` (out or out.NAME): the text without the position line, which is
// compared with the cursor notation in cursor.NAME when the case has one.
void expect_text_file(const fs::path& dir, const std::string& name, const std::string& got, const std::string& what) {
  std::string text = got;
  std::optional<PositionFields> fields;
  // The search starts before the final LF: in "ab\ncd\n" it finds index 2, so the last line starts
  // at 3 and is "cd". The size check keeps size() - 2 from wrapping round on shorter texts.
  const size_t last = got.size() > 1 ? got.rfind('\n', got.size() - 2) : std::string::npos;
  const size_t start = last == std::string::npos ? 0 : last + 1;
  std::string last_line = got.substr(start);
  if (!last_line.empty() && last_line.back() == '\n') last_line.pop_back();
  if (is_position_line(last_line)) fields = parse_position_line(last_line);
  if (fields) text.resize(start);
  expect_file(dir / name, text, what);
  const fs::path cursor = dir / ("cursor." + name);
  if (updating()) {
    if (fields && (!fs::exists(cursor) || cursor_of_fields(*fields) != read_bytes(cursor)))
      write_bytes(cursor, cursor_of_fields(*fields));
    // A run that left no position line must not keep an old cursor file, which the next comparison
    // would ask for.
    if (!fields && fs::exists(cursor)) fs::remove(cursor);
    return;
  }
  if (!fs::exists(cursor)) return;
  // Leaves only this function; the test goes on with its other files.
  ASSERT_TRUE(fields.has_value()) << what << " has no position line";
  // The notation holds no line count, so the wanted one is taken from the text the run left.
  const PositionFields want = fields_of_cursor(read_bytes(cursor), int(lines_of(text).size()));
  EXPECT_EQ(format_position_line(*fields), format_position_line(want))
      << what << "'s position line: got \"" << cursor_of_fields(*fields) << "\", want \"" << read_bytes(cursor) << "\"";
}

class Scenario : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string flat = GetParam();
    std::replace(flat.begin(), flat.end(), '/', '-');
    // Slashes are replaced so that the case gets a single directory, and the process id keeps test
    // processes running side by side apart.
    work_ = fs::temp_directory_path() / ("scenario-" + flat + "-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
    old_cwd_ = fs::current_path();
    // The editor gets bare names such as "doc.tex", which this makes resolve inside the case's own
    // directory. The current directory belongs to the whole process, so cases can't share it
    // between threads.
    fs::current_path(work_);
  }
  void TearDown() override {
    // Goes back first, so that the directory being removed is no longer the current one.
    fs::current_path(old_cwd_);
    fs::remove_all(work_);
  }
  fs::path work_, old_cwd_;
};

TEST_P(Scenario, Runs) {
  const fs::path dir = kScenarios / GetParam();
  fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", work_ / "latex.frm");
  if (fs::exists(dir / "formula"))
    write_bytes(work_ / "latex.frm",
                changed_formula_lines(read_bytes(work_ / "latex.frm"), read_bytes(dir / "formula")));
  // Taken after the case's own changes, because formula.out lists differences from what the editor
  // started with.
  const std::string formula_before = read_bytes(work_ / "latex.frm");
  if (fs::exists(dir / "in")) {
    std::string in = read_bytes(dir / "in");
    if (fs::exists(dir / "cursor")) in += position_line_for(read_bytes(dir / "cursor"), in);
    write_bytes(work_ / "doc.tex", to_dos(in));
  }
  // Goes in unconverted, for line ends or bytes that to_dos can't produce, and replaces the
  // document made from "in" if both exist.
  if (fs::exists(dir / "in-bytes")) write_bytes(work_ / "doc.tex", read_bytes(dir / "in-bytes"));
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // "in.b.tex" is written as "b.tex"; "in" and "in-bytes" lack the dot and don't match.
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
    expect_text_file(dir, "out", from_dos(read_bytes(work_ / "doc.tex")), "doc.tex");
  }
  if (fs::exists(dir / "out-bytes")) expect_file(dir / "out-bytes", read_bytes(work_ / "doc.tex"), "doc.tex's bytes");
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Also passes over the cursor files that updating may add to this directory during the loop.
    if (name.rfind("out.", 0) != 0) continue;
    const fs::path actual = work_ / name.substr(4);
    ASSERT_TRUE(fs::exists(actual)) << actual.filename() << " was not written";
    expect_text_file(dir, name, from_dos(read_bytes(actual)), "file " + name.substr(4));
  }
  if (fs::exists(dir / "formula.out")) {
    // The whole formula file is compared, so a changed line that formula.out doesn't list fails
    // too. This runs as a comparison in update mode as well.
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
      // Rows that the file leaves out at its end are expected to be blank.
      const std::string want = row <= int(expected.size()) ? rtrim(expected[row - 1]) : "";
      const std::string got = rtrim(screen.row_text(row));
      rows += got + "\n";
      same = same && got == want;
      if (!updating()) {
        EXPECT_EQ(got, want) << "screen row " << row;
      }
    }
    // Written once, after the loop has gathered every row, and not when only trailing blanks
    // differ.
    if (updating() && !same) write_bytes(dir / "screen", rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Scenario, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           // Test names may hold only letters, digits and underscores:
                           // "block/copy-before-block" becomes "block_copy_before_block". Paths
                           // that differ only in punctuation would collide.
                           std::string name = param.param;
                           for (char& c : name)
                             if (!isalnum(uint8_t(c))) c = '_';
                           return name;
                         });
// case_names returns an empty list when the directory is missing, which would otherwise count as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
