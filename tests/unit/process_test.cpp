#include "pisar/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/test_files.h"

namespace {

using test_files::read_bytes;
using test_files::TempDir;

// Text that a shell would read as commands reaches the program as it is.
TEST(RunChild, ArgumentsReachTheProgramUntouched) {
  TempDir dir;
  const std::string out = dir.file("out");
  const std::vector<std::string> tricky = {"a b",           "'q'",           "\"d\"", "$(touch pwned)",
                                           "`touch pwned`", "; touch pwned", "*"};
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
  Child c{{find_program("sh"), "-c", "pwd; echo \"$PISAR_TEST\"; echo oops >&2; exit 3"},
          dir.path(),
          {{"PISAR_TEST", "set in the child"}},
          "",
          out,
          ""};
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

// Whether process `pid` still runs (a zombie counts as ended).
bool runs(pid_t pid) {
  const std::string stat = read_bytes("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

// The driver asked to end while a child runs that started others (latexmk
// starts a shell that starts TeX): the request reaches the whole group,
// one that ignores it is ended once the child has ended, and the driver
// learns of its end from run_child. Run in a process of its own, as a
// driver.
TEST(RunChild, AnEndOfTheDriverEndsEveryProcessOfTheChild) {
  TempDir dir;
  const std::string pids = dir.file("pids");
  const pid_t driver = ::fork();
  if (driver == 0) {
    end_on_termination_signals();
    // A grandchild that ignores SIGTERM, and one that does not.
    const std::string script =
        "trap '' TERM; sleep 1000 & echo $! >\"$0\"; (trap - TERM; exec sleep 1000) & "
        "echo $! >>\"$0\"; trap - TERM; wait";
    try {
      run_child({{find_program("sh"), "-c", script, pids}, "", {}, "/dev/null", "", ""});
    } catch (const DriverEnd& e) {
      ::_exit(e.signal == SIGTERM ? 0 : 2);
    }
    ::_exit(3);
  }
  const auto pids_written = [&] {
    std::vector<pid_t> found;
    std::istringstream lines(read_bytes(pids));
    for (pid_t pid; lines >> pid;) found.push_back(pid);
    return found;
  };
  for (int i = 0; i < 250 && pids_written().size() < 2; ++i) ::usleep(20000);
  const std::vector<pid_t> grandchildren = pids_written();
  ASSERT_EQ(grandchildren.size(), 2u);
  ::kill(driver, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(driver, &status, 0), driver);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const pid_t pid : grandchildren) {
    for (int i = 0; i < 100 && runs(pid); ++i) ::usleep(20000);
    EXPECT_FALSE(runs(pid)) << "process " << pid << " outlived the driver";
  }
}

// A child that runs past its time limit is ended with everything it
// started (a synctex that hangs delays the view no longer than that).
TEST(RunChild, ATimeLimitEndsTheChildAndItsGroup) {
  TempDir dir;
  const std::string pid_file = dir.file("pid");
  const auto started = std::chrono::steady_clock::now();
  const Child hanging{.argv = {find_program("sh"), "-c", "sleep 30 & echo $! >" + pid_file + "; wait"},
                      .time_limit_ms = 300};
  EXPECT_EQ(run_child(hanging), 128 + SIGKILL);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  const pid_t grandchild = pid_t(std::stoi(read_bytes(pid_file)));
  for (int i = 0; i < 100 && ::kill(grandchild, 0) == 0; ++i) ::usleep(20000);
  EXPECT_NE(::kill(grandchild, 0), 0) << "what it started is ended too";
  const Child quick{.argv = {find_program("sh"), "-c", "exit 4"}, .time_limit_ms = 5000};
  EXPECT_EQ(run_child(quick), 4);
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
