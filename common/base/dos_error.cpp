/*
 * Turns an errno value into a DOS error number and carries it in an exception whose message is
 * composed once, on construction. throw_file_error() joins the two steps, and the report is that
 * stored message.
 */
#include "dos_error.h"

#include <cerrno>

int dos_error_from_errno(int err, FileOp op) {
  switch (err) {
    case ENOENT: return dos::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return dos::kAccessDenied;
    case EBADF: return dos::kInvalidHandle;
    case EXDEV: return dos::kNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dos::kDiskWrite;
    default: break;
  }
  // The operation matters only for an errno not listed above: EIO gives 100 on Read, 101 on Write
  // and 5 on Open.
  switch (op) {
    case FileOp::Read: return dos::kDiskRead;
    case FileOp::Write: return dos::kDiskWrite;
    default: return dos::kAccessDenied;
  }
}

RuntimeError::RuntimeError(int code_, std::string where_)
    : std::runtime_error("Runtime error " + std::to_string(code_) + " at " + where_ + "."),
      code(code_),
      where(std::move(where_)) {}

void throw_file_error(int err, FileOp op, std::string_view where) {
  throw RuntimeError(dos_error_from_errno(err, op), std::string(where));
}

std::string runtime_error_report(const RuntimeError& e) { return e.what(); }
