/*
 * Opens the path for writing and attaches the descriptor to the writer, throwing before that if
 * the open fails.
 */
#include "tests/support/test_writer.h"

#include <fcntl.h>

#include <cerrno>

#include "common/base/dos_error.h"

void create_file(TextWriter& writer, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw_file_error(errno, FileOp::Open, "write");
  writer.attach(fd);
}
