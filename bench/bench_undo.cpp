// What undo costs: the snapshot every action takes of the sheet, an action
// that leaves a step behind, and a step back and forth, on a design that
// fills every slot. Run by hand; see README.md.
#include <benchmark/benchmark.h>

#include <string>

#include "core/check/check.h"
#include "core/form/history.h"
#include "tests/core/harness.h"

namespace talvrin::bench {
namespace {

using talvrin::testing::Harness;
using talvrin::testing::TempFolder;

void FillEverySlot(Harness& h) {
  h.form.UserPick("cboWeight", 18);
  h.form.UserType("txtMP1", "4");
  h.form.UserType("txtMP2", "6");
  for (int loc = 0; loc < kLocations; ++loc)
    for (int i = 0; i < 12; ++i) h.Fit(0, loc);
  h.TakeMessages();
}

void BM_SnapshotFullDesign(benchmark::State& state) {
  TempFolder folder;
  Harness h;
  h.Start(folder.path());
  FillEverySlot(h);
  for (auto _ : state) benchmark::DoNotOptimize(CaptureSheet(h.m(), h.slotState()));
  const SheetSnapshot s = CaptureSheet(h.m(), h.slotState());
  state.counters["bytes"] = double(s.Bytes());
  state.counters["items"] = h.m().lstWeapon.Count();
}
BENCHMARK(BM_SnapshotFullDesign);

// 放熱増 and 放熱減 in turn: the whole gate, check included, each click a
// step; the history full after the first hundred.
void BM_ActionWithItsStep(benchmark::State& state) {
  TempFolder folder;
  Harness h;
  h.Start(folder.path());
  FillEverySlot(h);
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
  TempFolder folder;
  Harness h;
  h.Start(folder.path());
  FillEverySlot(h);
  for (auto _ : state) {
    DesignCheck c = CheckDesign(h.m());
    ShowCheck(h.m(), c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ActionOfTheCheckAlone);

void BM_UndoAndRedo(benchmark::State& state) {
  TempFolder folder;
  Harness h;
  h.Start(folder.path());
  FillEverySlot(h);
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
