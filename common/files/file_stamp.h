// What tells one state of a file from another without reading it: its
// device and inode (a file replaced by rename is another file), its size
// and its modification time.
#pragma once
#include <sys/types.h>

#include <ctime>
#include <string>

struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// The stamp of the file at `path` (links followed); exists is false when
// there is none.
FileStamp file_stamp(const std::string& path);
