// The shipped help file data/latex.hlp: every menu item has its entry, in
// menu order, found by the viewer's exact-line lookup; the file is Kamenický
// text with CR LF line ends that fits the screen; and it is what
// scripts/make-hlp makes of its UTF-8 source.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/encodings/codepage.h"
#include "tests/unit/test_files.h"

namespace {

// The 84 item texts of the help menu, in menu order (item 1 first).
constexpr std::array<std::string_view, 84> kItems = {
    "***POHYB CURZORA**",   "<--   do lava",        "-->   do prava",         "up   (pageup)hore",
    "down (pagedown)dole",  "home  zac. riadku",    "end   konec riadku",     "^home zac. suboru",
    "^end  konec suboru",   "*(UN)DELETE PRIKAZY",  "^<--/$F2 cely/doko.",    "_u   obnovi riad.",
    "^--> opakuje riad.",   "_F7  maze blok",       "_d   maze slovo",        "_s   obnovi slovo",
    "back/del maze znak.",  "^u   obnovi znak",     "**BLOKOVE PRIKAZY",      "_b   smer dole",
    "_h   smer hore",       "_p   copy + (_-)",     "_F8,_m copy/move",       "^F8  copy z 2. sub.",
    "_l   smer doprava",    "_k   smer dolava",     "_i   insert _l/_k",      "_-   odznacenie",
    "**GRECKE PISMENA",     "^a=\\alpha ^b=\\beta", "^d=\\delta ^p=\\pi",     "^e=\\varepsilon",
    "^f=\\varphi ^r=\\rho", "^g=\\gamma ^t=\\tau",  "^k=\\kappa ^z=\\zeta",   "^l=\\lambda ^x=\\xi",
    "^o=\\omega",           "^s=\\sigma ^w=\\eta",  "**ROZNE FUNKCIE",        "_f hladaj (vymen)",
    "_c pokr. hladania",    "^c odolaruje slovo",   "^y italicuje slovo",     "F8 ot./zat. math",
    "^enter rozdel riad.",  "tab znaky pre tab.",   "_j pamata riadok",       "_v,_g vrati, skoci",
    "_x,_z  ako F4x/F4z",   "_r,_t ide na {[()]}",  "_a vsetky {} na obr",    "^v znak velky/maly",
    "_q posun velky/maly",  "_w slovo velke/male",  "F7/^F3 a<->A  8<->\xA0", "_F3 `a<->\xA0",
    "_e preskoc slovo",     "^\\ spoj riadky",      "_o/_y o/odkoment.",      "***ZMENY PARAMET.",
    "^F10 novy/iny.....?",  "_F10 vsetky klaves.",  "F10  kb1/eng",           "ins insert/replace",
    "$F10 zmeny v okne",    "_F6 text on/off",      "**PRACA SO SUBOROM",     "^n/_n  novy subor",
    "_F9/^F9 save/quit",    "^F7 save bez param.",  "$F7  read file",         "F9  savequit",
    "^PgD/^PgU view log",   "$F8 oblubeny edit",    "_F2/^F2 edit form.",     "F5,F6,$F5 tex+view",
    "^F5,^F6,$F6  view",    "^F4/$F4 spellch..",    "**VYPIS FORMUL**",       "esc  riadky   1- 69",
    "F1   riadky  71-139",  "F2   riadky 141-209",  "F3   riadky 211-279",    "F4   podla pismena",
};

// The viewer shows the heading and 21 lines a screen; an entry should not
// need more than two screens.
constexpr size_t kScreenLines = 22;
constexpr size_t kLineMax = 79;

const std::string kHelpPath = std::string(SOURCE_DIR) + "/data/latex.hlp";
const std::string kSourcePath = std::string(SOURCE_DIR) + "/data/src/latex.hlp.txt";
const std::string kScript = std::string(SOURCE_DIR) + "/scripts/make-hlp";

using test_files::read_bytes;
using test_files::TempDir;
using test_files::write_bytes;

// Splits text at CR LF. Fails the test when a line end is anything else or
// the last line has no line end.
std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool python_present() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// Runs make-hlp on source into output; returns its exit code.
int run_make_hlp(const std::string& source, const std::string& output) {
  const std::string cmd = "python3 '" + kScript + "' '" + source + "' '" + output + "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ShippedHelpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = read_bytes(kHelpPath);
    ASSERT_FALSE(bytes_.empty()) << kHelpPath << " is missing or empty";
    lines_ = crlf_lines(bytes_);
  }
  std::string bytes_;
  std::vector<std::string> lines_;
};

TEST_F(ShippedHelpFile, EveryItemHasOneEntryInMenuOrderWithAnExplanation) {
  std::vector<size_t> heading(kItems.size());
  for (size_t k = 0; k < kItems.size(); ++k) {
    std::vector<size_t> found;
    for (size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i] == kItems[k]) found.push_back(i);
    // The viewer takes the first line equal to the item text: a second one
    // would be shown in place of the entry if it came first, and is a
    // stray item text in some other explanation either way.
    ASSERT_EQ(found.size(), 1u) << "item " << k + 1 << " \"" << kItems[k] << "\"";
    heading[k] = found[0];
  }
  for (size_t k = 0; k < kItems.size(); ++k) {
    const size_t end = k + 1 < kItems.size() ? heading[k + 1] : lines_.size();
    ASSERT_LT(heading[k], end) << "item " << k + 1 << " is out of menu order";
    bool explained = false;
    for (size_t i = heading[k] + 1; i < end && !explained; ++i)
      explained = lines_[i].find_first_not_of(' ') != std::string::npos;
    EXPECT_TRUE(explained) << "item " << k + 1 << " has no explanation";
    EXPECT_LE(end - heading[k], 2 * kScreenLines) << "item " << k + 1 << " runs over two screens";
  }
}

TEST_F(ShippedHelpFile, LinesFitTheScreenAndHoldNoControlCodes) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    EXPECT_LE(lines_[i].size(), kLineMax) << "line " << i + 1;
    for (unsigned char c : lines_[i]) EXPECT_TRUE(c >= 32 && c != 127) << "line " << i + 1 << " holds byte " << int(c);
  }
}

// Independent of the script: the help file read through the shared code
// page is the source text, so the script's copy of the table is right.
TEST_F(ShippedHelpFile, ReadsBackAsItsSource) {
  std::string text;
  for (const std::string& line : lines_) text += codepage::kam_to_utf8(line) + "\n";
  EXPECT_EQ(text, read_bytes(kSourcePath));
}

TEST_F(ShippedHelpFile, IsWhatTheScriptMakesOfTheSource) {
  if (!python_present()) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string out = dir.path() + "/latex.hlp";
  ASSERT_EQ(run_make_hlp(kSourcePath, out), 0);
  EXPECT_TRUE(read_bytes(out) == bytes_) << "data/latex.hlp is stale: run scripts/make-hlp";
}

TEST(MakeHlp, ConvertsOrRefusesTheSource) {
  if (!python_present()) GTEST_SKIP() << "python3 is not installed";
  struct Case {
    const char* name;
    std::string source;
    int exit_code;
    std::string output;  // expected bytes when it succeeds
  };
  const std::string line79(79, 'x');
  const std::vector<Case> cases = {
      {"letters and box line", "á ô Ľ\n──\n\n", 0, "\xA0 \x93 \x9C\r\n\xC4\xC4\r\n\r\n"},
      {"79 characters", line79 + "\n", 0, line79 + "\r\n"},
      {"80 characters", line79 + "x\n", 1, ""},
      {"79 letters in 80 bytes of UTF-8", std::string(78, 'x') + "ľ\n", 0, std::string(78, 'x') + "\x8C\r\n"},
      {"character the code page lacks", "cena 5 €\n", 1, ""},
      {"tab inside a line", "a\tb\n", 1, ""},
      {"CR LF source", "a\r\nb\r\n", 1, ""},
      {"no line end at the end", "a\nb", 1, ""},
  };
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string source = dir.path() + "/src.txt";
  const std::string out = dir.path() + "/out.hlp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(out, "old");
    write_bytes(source, c.source);
    EXPECT_EQ(run_make_hlp(source, out), c.exit_code);
    // A refused source leaves the old file whole.
    EXPECT_EQ(read_bytes(out), c.exit_code == 0 ? c.output : "old");
  }
}

}  // namespace
