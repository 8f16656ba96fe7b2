/*
 * Stamps a file with one stat call.
 */
#include "file_stamp.h"

#include <sys/stat.h>

FileStamp file_stamp(const std::string& path) {
  struct stat st;
  // Any failure, even denied access, gives exists false.
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}
