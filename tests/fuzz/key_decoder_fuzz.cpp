// The key decoder fed in random chunks: the keys must not depend on how
// the bytes were split into reads, and each 0 is followed by a scan code.
// The first byte tells how many of the next bytes are chunk lengths.
#include <cstdint>
#include <string>
#include <vector>

#include "common/terminal/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Codes = std::vector<uint8_t>;

void append(Codes& to, const Codes& codes) { to.insert(to.end(), codes.begin(), codes.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t lengths = std::min<size_t>(data[0] % 32, size - 1);
  const std::string_view cuts(reinterpret_cast<const char*>(data) + 1, lengths);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + lengths, size - 1 - lengths);

  KeyDecoder whole;
  Codes at_once = whole.feed(bytes);
  append(at_once, whole.time_out());

  KeyDecoder pieces;
  Codes chunked;
  size_t at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    const size_t n = i < cuts.size() ? size_t(uint8_t(cuts[i])) % 9 + 1 : 1;
    append(chunked, pieces.feed(bytes.substr(at, n)));
    at += std::min(n, bytes.size() - at);
  }
  append(chunked, pieces.time_out());

  FUZZ_CHECK(at_once == chunked, "the keys depend on how the bytes arrive");
  FUZZ_CHECK(!whole.pending() && !pieces.pending(), "something waits after the timeout");
  for (size_t i = 0; i < at_once.size(); ++i) {
    if (at_once[i] != 0) continue;
    FUZZ_CHECK(i + 1 < at_once.size() && at_once[i + 1] != 0, "a 0 without its scan code");
    ++i;
  }
  return 0;
}
