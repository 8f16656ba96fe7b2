// The leaving keys through the main loop: a key pressed again right after
// the message of its failed hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/base/dos_error.h"
#include "editor/top/main_loop.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class LeavingKeys : public InScratchDir {};

// A leaving key stopped by an action file that cannot be written ends the
// editor when it is pressed again right after the message, once the text
// is saved or dropped: with the run-time error, whose number becomes the
// exit code. Another key in between makes it a first press again.
TEST_F(LeavingKeys, SameLeavingKeyAgainEndsWithTheRunTimeError) {
  const struct {
    const char* keys;
    bool ends;
    Lines doc;
  } cases[] = {
      {"<F9>k<F9>", true, {"new", "x & y"}},        {"<C-F9>nk<C-F9>n", true, {kCodePageLine, "x & y"}},
      {"<C-F9>yk<C-F9>", true, {"new", "x & y"}},   {"<F9>k<Right><F9>k", false, {"new", "x & y"}},
      {"<F9>k<F5>k<F9>k", false, {"new", "x & y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    fs::create_directories("corob.tmz/x");
    auto run = changed_code_page_document(c.keys);
    Editor& ed = *run->ed;
    try {
      while (!run->keys.finished()) main_loop_pass(ed);
      EXPECT_FALSE(c.ends);
      EXPECT_FALSE(ed.session.ending);
    } catch (const RuntimeError& e) {
      EXPECT_TRUE(c.ends);
      EXPECT_EQ(runtime_error_report(e), "Runtime error 5 at action file.");
      EXPECT_TRUE(ed.session.ending);
      EXPECT_TRUE(run->keys.finished());
    }
    const Lines doc = read_lines("doc.tex");
    EXPECT_EQ(Lines(doc.begin(), doc.begin() + 2), c.doc);
    EXPECT_TRUE(fs::is_directory("corob.tmz/x"));
    fs::remove_all("corob.tmz");
    fs::remove("zzzzzzzz.~~~");
  }
}

}  // namespace
