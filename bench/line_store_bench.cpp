// Opening and closing a line in the middle of a full document, and loading
// and writing back a formula file with every section filled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/files/text_file.h"
#include "editor/core/editor.h"
#include "editor/core/formula_file.h"
#include "editor/core/line_store.h"
#include "tests/support/scripted_keys.h"
#include "tests/support/test_writer.h"

namespace {

// The editor is built on the screen and keys declared above it, so those two members must stay
// first. Lines are numbered from 1, and the 2999 of them hold 79 characters each.
struct FullDocument {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
  FullDocument() {
    allocate_line_store(ed, 1 << 24);
    for (int i = 1; i <= 2999; ++i) ed.doc.line_table[i] = std::string(79, char('a' + i % 26));
    ed.doc.line_count = 2999;
  }
};

void BM_OpenAndCloseLineInTheMiddle(benchmark::State& state) {
  FullDocument doc;
  doc.ed.view.cur_line = 1500;
  // Each pass closes the line it opened, so the document does not grow from pass to pass.
  for (auto _ : state) {
    open_lines(doc.ed, 1);
    close_lines(doc.ed, 1);
    benchmark::DoNotOptimize(doc.ed.doc.line_table[2999].len);
  }
}
BENCHMARK(BM_OpenAndCloseLineInTheMiddle);

void write_full_formula_file(const std::string& path) {
  TextWriter out("bench");
  create_file(out, path);
  for (int i = 1; i <= 2987; ++i) {
    if (i == 286)
      out.write_line("y300");
    else if (i == 287)
      out.write_line(std::string(60, '1'));
    else
      out.write_line(std::string(i > 300 && i <= 2892 ? 18 : 25, char('a' + i % 26)));
  }
  // The first letters rise from a to z, so the list is in letter order: i = 111 gives 2886 / 2900
  // = 0, an a, i = 112 gives 1, a b, and i = 2899 gives 25, a z.
  for (int i = 0; i < 2900; ++i) out.write_line(std::string(18, char('a' + i * 26 / 2900)));
  out.close();
}

void BM_LoadAndWriteFormulaFile(benchmark::State& state) {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
  const std::string source = "/tmp/line_store_bench_in.frm";
  const std::string copy = "/tmp/line_store_bench_out.frm";
  write_full_formula_file(source);
  for (auto _ : state) {
    // A new reader each pass starts again at the top of the file, while the editor is kept, so
    // later passes load over tables already filled.
    TextReader file("formula file", 24768);
    file.open(source);
    load_formula_file(ed, file);
    write_formula_tables(ed, copy);
  }
  std::remove(source.c_str());
  std::remove(copy.c_str());
}
BENCHMARK(BM_LoadAndWriteFormulaFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
