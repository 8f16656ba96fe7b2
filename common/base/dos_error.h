// Run-time errors as the programs report them: a DOS error number and a
// short fixed name of the operation that failed.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

enum class FileOp { Open, Read, Write, Other };

// The run-time error numbers the programs report.
namespace dos {
constexpr int kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4, kAccessDenied = 5;
constexpr int kInvalidHandle = 6, kNotSameDevice = 17;
constexpr int kDiskRead = 100, kDiskWrite = 101, kFileNotOpen = 103, kInvalidNumber = 106;
}  // namespace dos

// The DOS error number for an errno value; errors without a DOS number of
// their own become the read error 100, the write error 101, or 5.
int dos_error_from_errno(int err, FileOp op);

struct RuntimeError : std::runtime_error {
  RuntimeError(int code, std::string where);
  int code;
  std::string where;
  // What the program tells after the report: where it saved the user's
  // work before ending.
  std::string farewell;
};

// Throws the RuntimeError for errno `err` in operation `op` at `where`.
[[noreturn]] void throw_file_error(int err, FileOp op, std::string_view where);

// "Runtime error 101 at save."
std::string runtime_error_report(const RuntimeError& e);
