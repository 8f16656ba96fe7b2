// A runtime directory ($XDG_RUNTIME_DIR) of the test's own, where a
// session's socket of places is made.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/unit/test_files.h"

class InRuntimeDir : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", tmp_.path().c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
  }
  test_files::TempDir tmp_;
  std::string old_;
};
