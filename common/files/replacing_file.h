// Writing a file so that a failure never costs the old one: the new text
// goes to a fresh file in the same directory, is forced to the disk, and
// only then takes the old name. Until commit() the old file is untouched;
// a writer dropped before it removes its partial file.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "text_file.h"

class ReplacingFile {
 public:
  // What the new file replaces. A document is written through a symbolic
  // link, so that the link stays; a work file replaces the name itself,
  // whatever holds it, so that nothing is ever written through a link or
  // into a FIFO or device planted under its name.
  enum class Target { FollowLink, Name };

  // `where` names the operation in a run-time error report. Throws the
  // RuntimeError when the new file cannot be made.
  ReplacingFile(const std::string& path, std::string where, size_t buffer_size = 24768,
                Target target = Target::FollowLink);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  TextWriter& out() { return writer_; }
  // Gives the new file other access rights than those of the file it
  // replaces.
  void set_mode(mode_t mode);
  // Puts the whole new file on the disk without giving it the old name yet,
  // so that a caller can do more (keep a backup of the old file) between
  // this and commit(). On a failure the new file is removed and the
  // RuntimeError is thrown.
  void finish();
  // Puts the new file on the disk under the old name; the old file's
  // permissions carry over. On a failure the old file is as it was and the
  // RuntimeError is thrown.
  void commit();

 private:
  void discard();

  std::string target_, temp_, where_;
  TextWriter writer_;
  bool pending_ = false;
  bool finished_ = false;
};

// The one way a work file (the action file, the name list and cursor
// files, the block export, the backup, zalom's kept file) is written:
// `fill` writes its text, which then takes the name in one step, replacing
// a link or any other file planted there instead of writing through it.
// A failure throws the RuntimeError named `where` and leaves the old file.
void write_work_file(const std::string& name, std::string where, const std::function<void(TextWriter&)>& fill,
                     size_t buffer_size = 4096);
