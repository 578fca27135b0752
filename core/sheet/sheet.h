// The design sheet: internal structure by weight, heat sinks and the reset.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

inline constexpr int kWeights = 19;  // 10 to 100 tons in steps of 5

// The weight scale of cboWeight: row 0 is 10 tons, each row 5 more.
int RowTons(int row);
// The nearest row for a weight in tons; none off the scale.
std::optional<int> WeightRow(int tons);

// Internal structure per body section, by weight row; taken from the
// construction rules as a table because its steps are uneven.
extern const std::array<std::array<std::int16_t, kSections>, kWeights> kStructure;

void SetInternalStructure(WindowModel& m);
void CmdHeatAddClick(WindowModel& m);
void CmdHeatDelClick(WindowModel& m);
void CmdDefaultClick(WindowModel& m, SlotState& st);

// Everything of the reset but code and name: movement, counters, armour, the
// fitting choices and the equipment; after a save also the structure.
void ClearDesign(WindowModel& m, SlotState& st, bool refreshStructure);

}  // namespace talvrin
