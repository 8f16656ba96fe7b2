// zalom's folder: no line of the output reaches 80 characters, no byte of
// 32 or more is lost or added (but for the blanks of a tab and the "%" that
// continues a comment), and the result does not depend on how the input is
// cut into pieces. The first byte tells the piece size.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "zalom/line_folder.h"

namespace {

struct Collect : LineSink {
  std::vector<std::string> lines;
  long breaks = 0;
  void line(std::string_view text) override { lines.emplace_back(text); }
};

Collect fold(std::string_view input, size_t piece, bool utf8 = false) {
  Collect sink;
  LineFolder folder(sink, utf8);
  for (size_t at = 0; at < input.size(); at += piece) folder.feed(input.substr(at, piece));
  folder.finish();
  sink.breaks = folder.breaks();
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 97 + 1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Collect whole = fold(input, input.size() + 1);
  const Collect cut = fold(input, piece);
  FUZZ_CHECK(whole.lines == cut.lines, "the output depends on how the input is cut");
  FUZZ_CHECK(whole.breaks == cut.breaks, "the break count depends on how the input is cut");

  // Blanks and "%" may be added, tabs become blanks: the other bytes of 32
  // or more stay, in their order.
  const auto counted = [](char c) { return uint8_t(c) > 32 && c != '%'; };
  std::string kept, joined;
  for (char c : input)
    if (counted(c)) kept += c;
  for (const std::string& line : whole.lines) {
    FUZZ_CHECK(line.size() <= 79, "a line of " + std::to_string(line.size()) + " characters");
    for (char c : line) {
      FUZZ_CHECK(uint8_t(c) >= 32, "a control code in the output");
      if (counted(c)) joined += c;
    }
  }
  FUZZ_CHECK(joined == kept, "a byte of 32 or more was lost or added");

  // Folded as UTF-8 (characters counted, kept whole), the result does not
  // depend on the cutting either, which the direct way for whole lines and
  // pieces meets differently from a byte at a time.
  const Collect whole_utf8 = fold(input, input.size() + 1, true);
  FUZZ_CHECK(whole_utf8.lines == fold(input, piece, true).lines, "UTF-8: the output depends on how the input is cut");
  FUZZ_CHECK(whole_utf8.lines == fold(input, 1, true).lines, "UTF-8: the output differs fed a byte at a time");
  std::string joined_utf8;
  for (const std::string& line : whole_utf8.lines)
    for (char c : line)
      if (counted(c)) joined_utf8 += c;
  FUZZ_CHECK(joined_utf8 == kept, "UTF-8: a byte of 32 or more was lost or added");
  return 0;
}
