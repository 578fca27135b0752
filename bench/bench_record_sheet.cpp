// What laying out the record sheet costs when a stored design holds a great
// many ammunition rows of no weight (they take no slot, so any number can
// load): the page holds a few, and counts the rest. Run by hand; see
// README.md.
#include <benchmark/benchmark.h>

#include <string>

#include "core/sheet/slot_table.h"
#include "tests/core/harness.h"

namespace talvrin::bench {
namespace {

using talvrin::testing::Harness;
using talvrin::testing::TempFolder;

void BM_RecordSheetOfZeroTonAmmoRows(benchmark::State& state) {
  TempFolder folder;
  Harness h;
  h.Start(folder.path());
  for (long long i = 0; i < state.range(0); ++i)
    Equipment(h.m()).Add({"Ammo(AC2)/右胴", "18", "0", "3"});
  h.form.UserType("txtCode", "ROWS-1");  // the check runs once more
  for (auto _ : state) benchmark::DoNotOptimize(h.form.RecordSheet());
  state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_RecordSheetOfZeroTonAmmoRows)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace talvrin::bench

BENCHMARK_MAIN();
