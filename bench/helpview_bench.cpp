// The help viewer: drawing the menu, and looking up the last item of a
// large help file (read once, from the start to the entry).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "helpview/help_menu.h"
#include "helpview/helpview.h"
#include "tests/support/scripted_keys.h"

namespace {

void BM_DrawMenu(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    draw_menu(s);
    benchmark::DoNotOptimize(s.cell(61, 23));
  }
}
BENCHMARK(BM_DrawMenu);

// A help file of about `bytes` bytes of explanations, with the last item's
// entry at its end.
std::string make_large_help_dir(size_t bytes) {
  char name[] = "/tmp/helpview_bench_XXXXXX";
  const std::string dir = mkdtemp(name);
  std::ofstream out(dir + "/latex.hlp", std::ios::binary);
  const std::string line = "Vysvetlenie prikazu editora, riadok textu v subore pomoci ....\r\n";
  for (size_t n = 0; n < bytes; n += line.size()) out << line;
  out << menu_item(kMenuItems).text << "\r\n";
  for (int i = 0; i < 30; ++i) out << line;
  return dir;
}

void BM_LookUpLastItem(benchmark::State& state) {
  const std::string dir = make_large_help_dir(size_t(state.range(0)));
  Screen s;
  for (auto _ : state) {
    ScriptedKeys keys("<End><Enter><Esc>q");
    run_helpview(s, keys, dir);
    benchmark::DoNotOptimize(s.cell(1, 2));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LookUpLastItem)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
