// The formula file loader with write-back and reload: whatever the file
// holds, it is loaded or refused with the run-time error 106; what is
// written back loads again and is written back the same, byte for byte.
#include <cstdint>
#include <memory>
#include <string>

#include "common/base/dos_error.h"
#include "common/files/text_file.h"
#include "common/terminal/screen.h"
#include "editor/core/editor.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Loads `path` into a fresh editor and writes its tables to `out`; false
// when the file is refused.
bool load_and_write(const std::string& path, const std::string& out) {
  Screen screen;
  fuzz::ByteKeys keys("");
  const auto ed = std::make_unique<Editor>(screen, keys);
  TextReader file("formula file", 24768);
  FUZZ_CHECK(file.open(path), "cannot open " + path);
  try {
    load_formula_file(*ed, file);
  } catch (const RuntimeError& e) {
    FUZZ_CHECK(e.code == 106, runtime_error_report(e));
    return false;
  }
  write_formula_tables(*ed, out);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("in.frm", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!load_and_write("in.frm", "once.frm")) return 0;
  FUZZ_CHECK(load_and_write("once.frm", "twice.frm"), "the written file is refused");
  FUZZ_CHECK(fuzz::read_file("once.frm") == fuzz::read_file("twice.frm"), "writing back changes the file again");
  return 0;
}
