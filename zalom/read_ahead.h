// The input read on a thread of its own, a chunk ahead of the folding, and
// checked as UTF-8 on the way when asked: reading and checking then take
// none of the folding's time.
#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class ReadAhead {
 public:
  // Reads `fd` from where it stands, in chunks of chunk_size bytes.
  ReadAhead(int fd, size_t chunk_size, bool check_utf8);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next chunk, empty at the input's end; it stays as it is until the
  // next call. A read error throws the run-time error.
  std::string_view next();
  // Of a checked input: whether a byte handed out so far (at the end: or
  // a character cut off by the end) is no UTF-8.
  bool malformed() const { return malformed_; }

 private:
  struct Chunk {
    std::string bytes;
    size_t size = 0;
    bool malformed = false;  // so far
    int error = 0;           // errno of a failed read, which ends the input
  };
  static constexpr size_t kChunks = 3;

  void read_all(int fd, bool check_utf8);

  std::array<Chunk, kChunks> chunks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t read_ = 0;      // chunks read
  size_t handed_ = 0;    // chunks handed out; the last of them is in use
  size_t released_ = 0;  // chunks no longer in use
  bool stop_ = false;
  bool malformed_ = false;
  std::thread reader_;
};
