// Writing a file so that a failure never costs the old one: the new text
// goes to a fresh file in the same directory, is forced to the disk, and
// only then takes the old name. Until commit() the old file is untouched;
// a writer dropped before it removes its partial file.
#pragma once
#include <string>

#include "text_file.h"

class ReplacingFile {
 public:
  // `where` names the operation in a run-time error report. Throws the
  // RuntimeError when the new file cannot be made.
  ReplacingFile(const std::string& path, std::string where, size_t buffer_size = 24768);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  TextWriter& out() { return writer_; }
  // Puts the whole new file on the disk without giving it the old name yet,
  // so that a caller can do more (keep a backup of the old file) between
  // this and commit(). On a failure the new file is removed and the
  // RuntimeError is thrown.
  void finish();
  // Puts the new file on the disk under the old name (a symbolic link is
  // followed, so the link stays); the old file's permissions carry over.
  // On a failure the old file is as it was and the RuntimeError is thrown.
  void commit();

 private:
  void discard();

  std::string target_, temp_, where_;
  TextWriter writer_;
  bool pending_ = false;
  bool finished_ = false;
};
