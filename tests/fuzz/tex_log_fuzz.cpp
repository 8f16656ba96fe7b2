// The readers of TeX's logs on any bytes: the error lines, the messages
// the editor steps through, the driver's first error of a file and the
// missing file. What they give back must come from the log: a message's
// line is a line number, the error to start on is one of the messages, a
// missing file's name is in the log.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/tex/tex_error_line.h"
#include "common/tex/tex_log_messages.h"
#include "pisar/tex_log.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);

  for (std::string_view rest = log; !rest.empty();) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (const auto error = parse_tex_error_line(line)) {
      FUZZ_CHECK(error->line > 0, "an error line without a line number");
      FUZZ_CHECK(line.find(error->file) != std::string_view::npos, "a file the line does not name");
    }
  }

  const auto messages = tex_log_messages(log);
  for (const TexLogMessage& m : messages) {
    FUZZ_CHECK(m.line >= 0, "a negative line");
    FUZZ_CHECK(m.file.empty() || log.find(m.file) != std::string_view::npos, "a file the log does not name");
  }
  const size_t start = start_error(messages);
  FUZZ_CHECK(start <= messages.size(), "the start error is none of the messages");
  if (start < messages.size()) FUZZ_CHECK(messages[start].kind == TexMessageKind::Error, "the start is no error");
  const auto first = first_tex_error(log);
  FUZZ_CHECK(first.has_value() == (start < messages.size()), "the log's error and the messages disagree");

  FUZZ_CHECK(first_error_line(log, "doc.tex") >= 0, "a negative error line");
  const std::string missing = missing_tex_file(log);
  FUZZ_CHECK(log.find(missing) != std::string_view::npos, "a missing file the log does not name");
  return 0;
}
