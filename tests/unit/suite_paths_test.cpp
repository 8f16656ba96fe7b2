#include "pisar/suite_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/unit/test_files.h"

namespace {

using test_files::TempDir;

TEST(UserDataDir, XdgDataHomeOrTheDefault) {
  EXPECT_EQ(user_data_dir("/x/data", "/home/u"), "/x/data/pisar");
  EXPECT_EQ(user_data_dir(nullptr, "/home/u"), "/home/u/.local/share/pisar");
  EXPECT_EQ(user_data_dir("", "/home/u"), "/home/u/.local/share/pisar");
  EXPECT_EQ(user_data_dir("relative", "/home/u"), "/home/u/.local/share/pisar");  // must be absolute
}

void make_executable(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  test_files::write_bytes(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), 0755);
}

// An installed tree: the programs a user runs in bin, the editor in
// libexec, the data in share. The bin/editor of a Debian system is the
// system's editor, never ours.
TEST(FindSuite, InstalledLayout) {
  TempDir prefix;
  for (const char* p : {"bin/pisar", "bin/helpview", "bin/zalom", "bin/editor", "libexec/pisar/editor"})
    make_executable(prefix.file(p));
  std::filesystem::create_directories(prefix.file("share/pisar"));
  test_files::write_bytes(prefix.file("share/pisar/latex.frm"), "x");
  const SuitePaths s = find_suite(prefix.file("bin"));
  EXPECT_EQ(s.editor, prefix.file("libexec/pisar/editor"));
  EXPECT_EQ(s.helpview, prefix.file("bin/helpview"));
  EXPECT_EQ(s.zalom, prefix.file("bin/zalom"));
  EXPECT_EQ(s.data_dir, prefix.file("share/pisar"));
}

// The build tree: the programs side by side, the data through the link
// share/pisar to the sources'.
TEST(FindSuite, BuildTree) {
  const SuitePaths s = find_suite(BUILD_DIR);
  EXPECT_EQ(s.data_dir, std::string(BUILD_DIR) + "/share/pisar");
  EXPECT_TRUE(std::filesystem::equivalent(s.data_dir, std::string(SOURCE_DIR) + "/data"));
  EXPECT_EQ(s.editor, std::string(BUILD_DIR) + "/editor");
  EXPECT_EQ(s.helpview, std::string(BUILD_DIR) + "/helpview");
}

TEST(UserFormulaFile, CopiedOnFirstUseThenKept) {
  TempDir data, home;
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  SuitePaths suite;
  suite.data_dir = data.path();
  test_files::write_bytes(data.file("latex.frm"), "shipped\r\n");
  std::string error;
  const std::string path = user_formula_file(suite, error);
  EXPECT_EQ(path, home.file("pisar/latex.frm"));
  EXPECT_EQ(test_files::read_bytes(path), "shipped\r\n");
  // The user's database, written back by the editor, is never replaced.
  test_files::write_bytes(path, "the user's own\r\n");
  test_files::write_bytes(data.file("latex.frm"), "a newer shipped one\r\n");
  EXPECT_EQ(user_formula_file(suite, error), path);
  EXPECT_EQ(test_files::read_bytes(path), "the user's own\r\n");

  // A data home that cannot hold the directory: an error, no half file.
  test_files::write_bytes(home.file("file"), "");
  ::setenv("XDG_DATA_HOME", home.file("file").c_str(), 1);
  EXPECT_EQ(user_formula_file(suite, error), "");
  EXPECT_NE(error, "");
  ::unsetenv("XDG_DATA_HOME");
}

// A link planted where the copy is made is replaced, never written
// through: its target keeps its text, and the user's file is a file.
TEST(UserFormulaFile, APlantedLinkIsNotWrittenThrough) {
  TempDir data, home;
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  SuitePaths suite;
  suite.data_dir = data.path();
  test_files::write_bytes(data.file("latex.frm"), "shipped\r\n");
  test_files::write_bytes(home.file("victim"), "precious\r\n");
  std::filesystem::create_directories(home.file("pisar"));
  for (const char* name : {"pisar/latex.frm.new", "pisar/.latex.frm.new"})
    std::filesystem::create_symlink(home.file("victim"), home.file(name));
  std::string error;
  const std::string path = user_formula_file(suite, error);
  EXPECT_EQ(path, home.file("pisar/latex.frm")) << error;
  EXPECT_EQ(test_files::read_bytes(home.file("victim")), "precious\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(test_files::read_bytes(path), "shipped\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
