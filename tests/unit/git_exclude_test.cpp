// The suite's files stay out of `git status`: listed once in the clone's
// own exclude file, found from a chapter's folder and from a linked work
// tree too.
#include "pisar/git_exclude.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;
using test_files::read_bytes;
using test_files::write_bytes;

TEST(GitExclude, PatternsAreAddedOnceUnderAHeading) {
  const std::string once = with_work_file_patterns("");
  EXPECT_TRUE(once.starts_with("# the LaTeX editor suite's own files (pisar)\ncorob.tmz\n"));
  for (const std::string pattern : {"zzzzzzzz.~~~\n", "texxblok.*\n", "origgggg*.tmz\n", "meno.tmz\n"})
    EXPECT_NE(once.find(pattern), std::string::npos) << pattern;
  EXPECT_EQ(with_work_file_patterns(once), once);
  // The user's own lines stay; only what is missing is added.
  const std::string users = "*.aux\ncorob.tmz";
  const std::string added = with_work_file_patterns(users);
  EXPECT_TRUE(added.starts_with("*.aux\ncorob.tmz\n# the LaTeX"));
  EXPECT_EQ(added.find("corob.tmz", 10), std::string::npos) << "listed once";
}

TEST(GitExclude, TheCloneIsFoundFromAnyFolderOfItsWorkTree) {
  const test_files::TempDir tmp;
  const fs::path repo = fs::path(tmp.path()) / "praca";
  fs::create_directories(repo / ".git");
  fs::create_directories(repo / "kapitoly");
  EXPECT_EQ(git_exclude_file((repo / "kapitoly").string()), (repo / ".git/info/exclude").string());
  exclude_work_files_from_git((repo / "kapitoly").string());
  const std::string written = read_bytes(repo / ".git/info/exclude");
  EXPECT_NE(written.find("corob.tmz\n"), std::string::npos);
  exclude_work_files_from_git(repo.string());
  EXPECT_EQ(read_bytes(repo / ".git/info/exclude"), written) << "a second start adds nothing";

  // A linked work tree: its .git file names its git directory, whose
  // commondir is the main repository's.
  const fs::path linked = fs::path(tmp.path()) / "vetva";
  fs::create_directories(repo / ".git/worktrees/vetva");
  write_bytes(repo / ".git/worktrees/vetva/commondir", "../..\n");
  fs::create_directories(linked);
  write_bytes(linked / ".git", "gitdir: " + (repo / ".git/worktrees/vetva").string() + "\n");
  EXPECT_EQ(git_exclude_file(linked.string()), (repo / ".git/info/exclude").string());

  const fs::path outside = fs::path(tmp.path()) / "mimo";
  fs::create_directories(outside);
  EXPECT_EQ(git_exclude_file(outside.string()), std::nullopt) << "no work tree above /tmp here";
}

}  // namespace
