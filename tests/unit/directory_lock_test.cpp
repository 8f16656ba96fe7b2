// One driver session per directory: a second one is refused while the
// first holds the directory, and the lock goes with its holder.
#include "pisar/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/unit/test_files.h"

namespace {

TEST(DirectoryLock, ASecondSessionInTheDirectoryIsRefusedUntilTheFirstEnds) {
  const test_files::TempDir tmp;
  const std::string dir = tmp.path(), other = tmp.file("other");
  std::filesystem::create_directory(other);
  std::optional<DirectoryLock> first(std::in_place, dir);
  ASSERT_TRUE(first->held());
  EXPECT_FALSE(DirectoryLock(dir).held());
  EXPECT_FALSE(DirectoryLock(dir + "/.").held()) << "the same directory by another name";
  EXPECT_TRUE(DirectoryLock(other).held()) << "another directory is free";
  first.reset();
  EXPECT_TRUE(DirectoryLock(dir).held());
}

}  // namespace
