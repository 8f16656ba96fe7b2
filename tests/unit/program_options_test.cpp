// --help and --version on every program, an unknown "--" option refused
// with exit code 2; file names (one "-", or after "--") are the program's.
#include "common/base/program_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramOptions, HelpVersionAndUnknownOptions) {
  const struct {
    std::vector<std::string> args;
    // An empty code means the call handled nothing and the program goes on with its own arguments,
    // as with "-x.tex" or no arguments at all.
    std::optional<int> code;
  } cases[] = {
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--bogus"}, 2},
      {{"a.tex", "--help"}, 0},
      {{"-x.tex"}, std::nullopt},
      {{"--", "--x.tex"}, std::nullopt},
      {{}, std::nullopt},
      {{"doc.tex", "f.frm"}, std::nullopt},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(standard_options(c.args, "zalom", "pouzitie: zalom SUBOR...\n"), c.code)
        << (c.args.empty() ? "" : c.args[0]);
    // Both captures end here, before any check on the output, because gtest allows one capture per
    // stream at a time and the next case starts new ones.
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    if (c.code == 2) {
      EXPECT_EQ(err, "zalom: neznama volba --bogus\npouzitie: zalom SUBOR...\n");
    }
    if (c.args == std::vector<std::string>{"--version"}) {
      EXPECT_EQ(out, "zalom " + std::string(suite_version()) + "\n");
    }
  }
  // An empty version would still satisfy the comparison above, since both sides would be built
  // from it.
  EXPECT_FALSE(suite_version().empty());
}

}  // namespace
