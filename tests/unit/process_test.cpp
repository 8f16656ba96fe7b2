#include "pisar/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/unit/test_files.h"

namespace {

using test_files::read_bytes;
using test_files::TempDir;

// Text that a shell would read as commands reaches the program as it is.
TEST(RunChild, ArgumentsReachTheProgramUntouched) {
  TempDir dir;
  const std::string out = dir.file("out");
  const std::vector<std::string> tricky = {"a b", "'q'", "\"d\"", "$(touch pwned)", "`touch pwned`", "; touch pwned", "*"};
  Child c{{find_program("printf"), "[%s]\\n"}, dir.path(), {}, "/dev/null", out, ""};
  c.argv.insert(c.argv.end(), tricky.begin(), tricky.end());
  EXPECT_EQ(run_child(c), 0);
  std::string want;
  for (const std::string& t : tricky) want += "[" + t + "]\n";
  EXPECT_EQ(read_bytes(out), want);
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(RunChild, DirectoryEnvironmentAndExitCode) {
  TempDir dir;
  const std::string out = dir.file("out");
  Child c{{find_program("sh"), "-c", "pwd; echo \"$PISAR_TEST\"; echo oops >&2; exit 3"}, dir.path(),
          {{"PISAR_TEST", "set in the child"}}, "", out, ""};
  EXPECT_EQ(run_child(c), 3);
  EXPECT_EQ(read_bytes(out), std::filesystem::canonical(dir.path()).string() + "\nset in the child\noops\n");
  EXPECT_EQ(std::getenv("PISAR_TEST"), nullptr);

  const std::string err = dir.file("err");
  c.errors = err;
  EXPECT_EQ(run_child(c), 3);
  EXPECT_EQ(read_bytes(err), "oops\n");
}

TEST(RunChild, SignalsAndProgramsThatCannotStart) {
  EXPECT_EQ(run_child({{find_program("sh"), "-c", "kill -TERM $$"}, "", {}, "", "", ""}), 128 + SIGTERM);
  EXPECT_EQ(run_child({{"/nonexistent/program"}, "", {}, "", "", ""}), -1);
  EXPECT_EQ(run_child({{find_program("true")}, "/nonexistent/dir", {}, "", "", ""}), -1);
  EXPECT_EQ(run_child({{}, "", {}, "", "", ""}), -1);
}

TEST(FindProgram, SearchesThePathInOrder) {
  TempDir a, b;
  for (const std::string& p : {a.file("tool"), b.file("tool"), b.file("plain")}) {
    test_files::write_bytes(p, "#!/bin/sh\n");
    ::chmod(p.c_str(), p == b.file("plain") ? 0644 : 0755);
  }
  const std::string path = a.path() + ":" + b.path();
  EXPECT_EQ(find_program("tool", path), a.file("tool"));
  EXPECT_EQ(find_program("tool", "/nonexistent:" + b.path()), b.file("tool"));
  EXPECT_EQ(find_program("plain", path), "");  // not executable
  EXPECT_EQ(find_program("missing", path), "");
  EXPECT_EQ(find_program(a.file("tool"), ""), a.file("tool"));
  EXPECT_EQ(find_program("", path), "");
}

TEST(StartDetached, DoesNotWaitForTheProgram) {
  TempDir dir;
  const std::string flag = dir.file("flag");
  Child c{{find_program("sh"), "-c", "sleep 0.3; touch \"$0\"", flag}, "", {}, "/dev/null", "/dev/null", ""};
  EXPECT_TRUE(start_detached(c));
  EXPECT_FALSE(std::filesystem::exists(flag));
  for (int i = 0; i < 100 && !std::filesystem::exists(flag); ++i) ::usleep(20000);
  EXPECT_TRUE(std::filesystem::exists(flag));
  EXPECT_FALSE(start_detached({{"/nonexistent/viewer"}, "", {}, "", "", ""}));
}

}  // namespace
