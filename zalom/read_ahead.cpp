/*
 * A reader thread fills a ring of chunks that next() hands out in order. Counters kept under the
 * mutex tell which side may touch a slot.
 */
#include "read_ahead.h"

#include <unistd.h>
#include <cerrno>

#include "common/base/dos_error.h"
#include "common/encodings/text_encoding.h"

ReadAhead::ReadAhead(int fd, size_t chunk_size, bool check_utf8) {
  for (Chunk& chunk : chunks_) chunk.bytes.resize(chunk_size);
  reader_ = std::thread([this, fd, check_utf8] { read_all(fd, check_utf8); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  // A read under way is not interrupted, so this waits until it returns; the thread uses the
  // members until then.
  reader_.join();
}

// Each chunk is filled while no one else sees it, and handed over with the
// count of chunks read; the input's end is a chunk of no bytes.
void ReadAhead::read_all(int fd, bool check_utf8) {
  FormatScan check;
  for (bool ended = false; !ended;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // With nothing released, chunks 0 to 2 fill the ring; once released_ is 1, chunk 3 may
      // overwrite slot 0.
      changed_.wait(lock, [&] { return stop_ || read_ < released_ + kChunks; });
      if (stop_) return;
    }
    Chunk& chunk = chunks_[read_ % kChunks];
    ssize_t got;
    do got = ::read(fd, chunk.bytes.data(), chunk.bytes.size());
    while (got < 0 && errno == EINTR);
    chunk.error = got < 0 ? errno : 0;
    chunk.size = got > 0 ? size_t(got) : 0;
    ended = got <= 0;
    if (check_utf8) {
      check.feed({chunk.bytes.data(), chunk.size});
      chunk.malformed = check.seen_malformed() || (ended && !check.valid_utf8());
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++read_;
    }
    changed_.notify_all();
  }
}

std::string_view ReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  released_ = handed_;
  changed_.notify_all();
  // The empty chunk is the last one, so next() must not be called after it.
  changed_.wait(lock, [&] { return read_ > handed_; });
  const Chunk& chunk = chunks_[handed_++ % kChunks];
  // Thrown here, on the caller's thread, since an exception leaving the reader thread would
  // terminate the program.
  if (chunk.error != 0) throw_file_error(chunk.error, FileOp::Read, "read");
  malformed_ = chunk.malformed;
  return {chunk.bytes.data(), chunk.size};
}
