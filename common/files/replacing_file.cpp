#include "replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/base/dos_error.h"

namespace {

// The file that a write to `path` replaces: for a document, the target of
// a link.
std::string resolve_target(const std::string& path, ReplacingFile::Target target) {
  struct stat st;
  if (target == ReplacingFile::Target::FollowLink && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions the new file gets: those of the regular file it replaces
// without the set-id and sticky bits (which rewriting a file drops), or
// what a newly created file would have.
mode_t new_file_mode(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void sync_directory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the file itself is already on the disk
  ::close(fd);
}

}  // namespace

// The new file is written through the descriptor that made it: opening
// it again by name would take whatever another writer in the directory put
// under that name meanwhile.
ReplacingFile::ReplacingFile(const std::string& path, std::string where, size_t buffer_size, Target target)
    : target_(resolve_target(path, target)), where_(std::move(where)), writer_(where_, buffer_size) {
  const std::string dir = directory_of(target_);
  std::string pattern = dir + "/" + fitting_name(dir, "." + name_of(target_), ".XXXXXX");
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw_file_error(errno, FileOp::Open, where_);
  temp_ = pattern;
  pending_ = true;
  writer_.attach(fd);
  set_mode(new_file_mode(target_));
}

ReplacingFile::~ReplacingFile() {
  if (pending_) discard();
}

void ReplacingFile::set_mode(mode_t mode) {
  if (::fchmod(writer_.descriptor(), mode) == 0) return;
  const int err = errno;
  discard();
  throw_file_error(err, FileOp::Open, where_);
}

void ReplacingFile::discard() {
  writer_.abandon();
  ::unlink(temp_.c_str());
  pending_ = false;
}

void ReplacingFile::finish() {
  if (finished_) return;
  try {
    writer_.close(/*sync=*/true);
  } catch (...) {
    discard();
    throw;
  }
  finished_ = true;
}

void ReplacingFile::commit() {
  finish();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    discard();
    throw_file_error(err, FileOp::Write, where_);
  }
  pending_ = false;
  sync_directory(directory_of(target_));
}

void write_work_file(const std::string& name, std::string where, const std::function<void(TextWriter&)>& fill,
                     size_t buffer_size) {
  ReplacingFile file(name, std::move(where), buffer_size, ReplacingFile::Target::Name);
  fill(file.out());
  file.commit();
}
