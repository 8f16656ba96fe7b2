// What the fuzz targets share: a scratch directory to work in, the shipped
// files, and invariant checks that stop the run with a message.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/files/text_file.h"
#include "common/terminal/key_source.h"

namespace fuzz {

// A broken invariant is a finding: the message, then abort(), which
// libFuzzer reports with the input that caused it.
#define FUZZ_CHECK(condition, message)                                                               \
  do {                                                                                               \
    if (!(condition)) {                                                                              \
      std::fprintf(stderr, "invariant broken: %s (%s)\n", #condition, std::string(message).c_str()); \
      std::abort();                                                                                  \
    }                                                                                                \
  } while (0)

inline std::string read_file(const std::string& path) { return read_whole_file(path).value_or(""); }

inline void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Makes a fresh directory the current one, once per process; the files the
// programs write land there. It lies in memory where it can, since every
// save forces its file to the disk.
// Empties the scratch directory (the current one), so that an input runs
// on nothing that an earlier one left: what it finds, its input alone
// shows again.
inline void empty_scratch_directory() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) std::filesystem::remove_all(entry.path(), ec);
}

inline void enter_scratch_directory() {
  static bool entered = false;
  if (entered) return;
  const char* tmp = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                    : std::getenv("TMPDIR")         ? std::getenv("TMPDIR")
                                                    : "/tmp";
  std::string dir = std::string(tmp) + "/suite-fuzz-XXXXXX";
  if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) std::abort();
  // Position lines of converted documents stay in there too.
  ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  entered = true;
  static const std::string made = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
}

inline std::string shipped(const std::string& name) { return read_file(std::string(SOURCE_DIR) + "/data/" + name); }

// Keys from bytes, as the PC keyboard gives them: a character code, or 0
// followed by a scan code. When they run out, the input has ended.
// A "/" typed becomes "_": a name typed into a prompt (Alt+N, Shift+F7)
// then stays inside the scratch directory, where a name from the root
// would have the editor save a document and its backup in "/".
class ByteKeys : public KeySource {
 public:
  explicit ByteKeys(std::string_view bytes) : bytes_(bytes) {}
  uint8_t read_code() override {
    if (next_ >= bytes_.size()) throw InputClosed();
    const auto code = uint8_t(bytes_[next_++]);
    const bool scan_code = after_zero_;
    after_zero_ = !scan_code && code == 0;
    return !scan_code && code == '/' ? uint8_t('_') : code;
  }
  // The keys from now on, in place of what is left.
  void then(std::string_view bytes) {
    bytes_ = bytes;
    next_ = 0;
    after_zero_ = false;
  }

 private:
  std::string_view bytes_;
  size_t next_ = 0;
  bool after_zero_ = false;  // the next code is an extended key's scan code
};

}  // namespace fuzz
