// The heaviest sheet the window holds, for the benchmarks: machine guns in
// every free slot of every section, front and rear, on a started window.
#pragma once

#include "core/window/window_model.h"
#include "tests/core/harness.h"

namespace talvrin::bench {

struct FullDesign {
  FullDesign() {
    h.Start(folder.path());
    h.form.UserPick("cboWeight", 18);
    h.form.UserType("txtMP1", "4");
    h.form.UserType("txtMP2", "6");
    for (int loc = 0; loc < kLocations; ++loc)
      for (int i = 0; i < 12; ++i) h.Fit(0, loc);
    h.TakeMessages();
  }
  testing::TempFolder folder;
  testing::Harness h;
};

}  // namespace talvrin::bench
