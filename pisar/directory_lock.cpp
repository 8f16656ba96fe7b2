#include "pisar/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

DirectoryLock::DirectoryLock(const std::string& dir) {
  // Close-on-exec: the children do not keep the lock past the driver.
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  // A file system without locks cannot tell: the session goes on as before.
  held_ = rc == 0 || (errno != EWOULDBLOCK && errno != EAGAIN);
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}
