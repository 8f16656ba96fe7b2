/*
 * Makes the directory under an absolute TMPDIR, else under /tmp; when mkdtemp fails path_ stays
 * empty and the destructor has nothing to remove.
 */
#include "pisar/scratch_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

ScratchDir::ScratchDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/pisar-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  if (!path_.empty() && !kept_) std::filesystem::remove_all(path_, ec);
}
