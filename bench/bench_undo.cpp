// What undo costs: the snapshot every action takes of the sheet, an action
// that leaves a step behind, and a step back and forth, on a design that
// fills every slot. Run by hand; see README.md.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/full_design.h"
#include "core/check/check.h"
#include "core/form/history.h"

namespace talvrin::bench {
namespace {

using talvrin::testing::Harness;

void BM_SnapshotFullDesign(benchmark::State& state) {
  FullDesign full;
  Harness& h = full.h;
  for (auto _ : state) benchmark::DoNotOptimize(CaptureSheet(h.m(), h.slotState()));
  const SheetSnapshot s = CaptureSheet(h.m(), h.slotState());
  state.counters["bytes"] = double(s.Bytes());
  state.counters["items"] = h.m().lstWeapon.Count();
}
BENCHMARK(BM_SnapshotFullDesign);

// 放熱増 and 放熱減 in turn: the whole gate, check included, each click a
// step; the history full after the first hundred.
void BM_ActionWithItsStep(benchmark::State& state) {
  FullDesign full;
  Harness& h = full.h;
  bool add = true;
  for (auto _ : state) {
    h.form.UserClick(add ? "cmdHeatAdd" : "cmdHeatDel");
    add = !add;
  }
  state.counters["steps"] = double(h.form.history().Steps());
}
BENCHMARK(BM_ActionWithItsStep);

// The same clicks with the sheet's own part alone: what the step adds.
void BM_ActionOfTheCheckAlone(benchmark::State& state) {
  FullDesign full;
  Harness& h = full.h;
  for (auto _ : state) {
    DesignCheck c = CheckDesign(h.m());
    ShowCheck(h.m(), c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ActionOfTheCheckAlone);

void BM_UndoAndRedo(benchmark::State& state) {
  FullDesign full;
  Harness& h = full.h;
  h.form.UserClick("cmdAllDelete");
  for (auto _ : state) {
    h.form.UserClick("mnuUndo");
    h.form.UserClick("mnuRedo");
  }
}
BENCHMARK(BM_UndoAndRedo);

}  // namespace
}  // namespace talvrin::bench

BENCHMARK_MAIN();
