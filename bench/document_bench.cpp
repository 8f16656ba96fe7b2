// Loading and saving a document of the largest size the editor loads
// (2999 lines of 79 characters and the position line), in a scratch
// directory: the load cycle with its redraw, and a save with its backup.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/hand_over/position_line.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"
#include "tests/support/scripted_keys.h"

namespace {

namespace fs = std::filesystem;

struct ScratchEditor {
  fs::path old_cwd = fs::current_path();
  fs::path dir;
  Screen screen;
  ScriptedKeys keys{""};
  std::unique_ptr<Editor> ed = std::make_unique<Editor>(screen, keys);

  ScratchEditor() {
    std::string pattern = (fs::temp_directory_path() / "editor-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    fs::current_path(dir);
    std::ofstream frm("f.frm", std::ios::binary);
    for (int i = 0; i < 285; ++i) frm << "\r\n";
    frm << "n1000\r\n";
    frm.close();
    std::ofstream doc("doc.tex", std::ios::binary);
    for (int i = 1; i <= 2999; ++i) doc << std::string(79, char('a' + i % 26)) << "\r\n";
    PositionFields f;
    f.line_count = 2999;
    f.cur_line = 1500;
    f.scr_row = 12;
    f.cur_col = 1;
    doc << format_position_line(f) << "\r\n";
    doc.close();
    start_editor(*ed, {"doc.tex", "f.frm"});
  }
  ~ScratchEditor() {
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
};

void BM_LoadDocument(benchmark::State& state) {
  ScratchEditor s;
  for (auto _ : state) benchmark::DoNotOptimize(document_load_cycle(*s.ed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state) {
  ScratchEditor s;
  document_load_cycle(*s.ed);
  for (auto _ : state) benchmark::DoNotOptimize(save_document(*s.ed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

// The whole load cycle as at start-up: the shipped formula file, then the
// document and its first full redraw.
void BM_StartWithShippedFormulas(benchmark::State& state) {
  ScratchEditor s;
  fs::copy_file(fs::path(SOURCE_DIR) / "data" / "latex.frm", "latex.frm");
  for (auto _ : state) {
    Screen screen;
    ScriptedKeys keys{""};
    auto ed = std::make_unique<Editor>(screen, keys);
    start_editor(*ed, {"doc.tex", "latex.frm"});
    benchmark::DoNotOptimize(document_load_cycle(*ed));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex") + fs::file_size("latex.frm")));
}
BENCHMARK(BM_StartWithShippedFormulas)->Unit(benchmark::kMillisecond);

// The limit: the same bytes read line by line and written back with plain
// buffered I/O, with nothing else done.
void BM_PlainBufferedRead(benchmark::State& state) {
  ScratchEditor s;
  std::vector<std::string> lines;
  for (auto _ : state) {
    lines.clear();
    FILE* f = std::fopen("doc.tex", "rb");
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
    std::fclose(f);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_PlainBufferedRead)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedWrite(benchmark::State& state) {
  ScratchEditor s;
  std::vector<std::string> lines;
  {
    FILE* f = std::fopen("doc.tex", "rb");
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
    std::fclose(f);
  }
  for (auto _ : state) {
    FILE* f = std::fopen("plain.tex", "wb");
    for (const auto& line : lines) std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_PlainBufferedWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
