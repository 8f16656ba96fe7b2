// One session of the driver in a directory: the editor's work files there
// (the action file, the backup, the block export) have fixed names, so a
// second session would read and overwrite the first one's. The lock is
// the directory's own (no file is made for it) and goes with the process.
#pragma once
#include <string>

class DirectoryLock {
 public:
  // Tries to take the lock of `dir`; held() says whether it was taken.
  explicit DirectoryLock(const std::string& dir);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};
