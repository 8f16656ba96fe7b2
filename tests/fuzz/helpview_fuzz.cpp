// helpview's lookup on a random help file and random keys: the first byte
// tells how many of the next bytes are keys (PC codes), the rest is the
// help file. Whatever they are, the viewer shows what it finds and ends
// when its keys end; the screen cursor stays on the screen.
#include <cstdint>
#include <string>

#include "common/base/dos_error.h"
#include "common/terminal/screen.h"
#include "helpview/helpview.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_directory();
  if (size == 0) return 0;
  const size_t key_count = std::min<size_t>(data[0] % 64, size - 1);
  const std::string_view keys_bytes(reinterpret_cast<const char*>(data) + 1, key_count);
  fuzz::write_file("latex.hlp",
                   std::string_view(reinterpret_cast<const char*>(data) + 1 + key_count, size - 1 - key_count));
  Screen screen;
  fuzz::ByteKeys keys(keys_bytes);
  try {
    run_helpview(screen, keys, ".");
  } catch (const InputClosed&) {
  } catch (const RuntimeError& e) {
    FUZZ_CHECK(false, runtime_error_report(e));
  }
  FUZZ_CHECK(screen.cursor_col() >= 1 && screen.cursor_col() <= Screen::kCols && screen.cursor_row() >= 1 &&
                 screen.cursor_row() <= Screen::kRows,
             "the cursor left the screen");
  return 0;
}
