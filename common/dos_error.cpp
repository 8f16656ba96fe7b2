/*
 * Maps errno values to DOS error numbers and throws them as a RuntimeError, which keeps the number
 * and the place beside the finished message.
 */
#include "dos_error.h"

#include <cerrno>

int dos_error_from_errno(int err, FileOp op) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: return 5;
    case EBADF: return 6;
    case EXDEV: return 17;
    case ENOSPC: case EDQUOT: case EFBIG: return 101;
    default: break;
  }
  switch (op) {
    case FileOp::Read: return 100;
    case FileOp::Write: return 101;
    default: return 5;
  }
}

// The base class is initialized before the members, so the message is built from where_ before it
// is moved from.
RuntimeError::RuntimeError(int code_, std::string where_)
    : std::runtime_error("Runtime error " + std::to_string(code_) + " at " + where_ + "."),
      code(code_),
      where(std::move(where_)) {}

void throw_file_error(int err, FileOp op, std::string_view where) {
  throw RuntimeError(dos_error_from_errno(err, op), std::string(where));
}

std::string runtime_error_report(const RuntimeError& e) { return e.what(); }
