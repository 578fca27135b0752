// 部隊一覧: the force's summary page, a row per unit and the totals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/recordsheet/page.h"

namespace talvrin {

struct SummaryUnit {
  std::string code, name;
  long long tons = 0, walk = 0, run = 0, jump = 0;
  std::string pilot;
  int gunnery = 4, piloting = 5;
  std::optional<long long> bv, adjusted;  // empty: the design has no engine
};

// The units in the force's order, then a row of the totals, on one page, or
// on as many as a force too long for one needs (the totals on the last);
// `title` is the print job's name.
std::vector<Page> ForceSummaryPages(const std::vector<SummaryUnit>& units,
                                    const std::string& title);

}  // namespace talvrin
