// A test's scratch directory with a small disk in it: mnt is a 64 KiB tmpfs,
// so that a full disk and a read-only directory can be met (also by root,
// whom file modes do not stop). The test is skipped where mounting is not
// allowed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/test_files.h"

template <class Base>
class OnSmallDisk : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    std::filesystem::create_directory("mnt");
    disk_ = std::make_unique<test_files::Mount>((this->dir() / "mnt").string(), "size=64k");
    if (!disk_->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
  }
  void TearDown() override {
    disk_.reset();
    Base::TearDown();
  }
  void make_read_only() { ASSERT_TRUE(disk_->make_read_only()); }
  static std::vector<std::string> files_in_mnt() { return test_files::files_in("mnt"); }
  std::unique_ptr<test_files::Mount> disk_;
};
