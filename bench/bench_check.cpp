// What the construction check costs after every action: the check of a
// design that fills every slot, beside loading a stored design (which runs
// the check once more at its end). Run by hand; see README.md.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/full_design.h"
#include "core/check/check.h"

namespace talvrin::bench {
namespace {

using talvrin::testing::Harness;

void BM_CheckFullDesign(benchmark::State& state) {
  FullDesign full;
  Harness& h = full.h;
  for (auto _ : state) {
    DesignCheck c = CheckDesign(h.m());
    ShowCheck(h.m(), c);
    benchmark::DoNotOptimize(c);
  }
  state.counters["items"] = h.m().lstWeapon.Count();
}
BENCHMARK(BM_CheckFullDesign);

// Select and leave again: the load of the stored full design, each with the
// check that follows it.
void BM_LoadStoredFullDesign(benchmark::State& state) {
  FullDesign full;
  {
    Harness& maker = full.h;
    maker.form.UserType("txtCode", "FULL-1");
    maker.form.UserType("txtName", "満載");
    for (int loc = 0; loc < kLocations; ++loc)
      maker.form.UserType("txtMData(" + std::to_string(loc) + ")", "1");
    maker.form.UserClick("cmdSave");
  }
  Harness h;
  h.Start(full.folder.path());
  h.form.UserChoose("optMode(1)");
  h.form.UserPick("cboCode", 0);
  for (auto _ : state) {
    h.form.UserClick("cmdSelect");
    h.form.UserClick("cmdSelect");
  }
  state.counters["items"] = h.m().lstWeapon.Count();
}
BENCHMARK(BM_LoadStoredFullDesign);

}  // namespace
}  // namespace talvrin::bench

BENCHMARK_MAIN();
