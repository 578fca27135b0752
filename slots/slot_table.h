// The critical-slot table of the eight body sections and the equipment list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/window_model.h"

namespace talvrin {

// First free slot of each section with nothing fitted.
inline constexpr std::array<std::int16_t, kSections> kDefaultNext{3, 10, 0, 0, 2, 2, 4, 4};

int SlotCount(int section);     // 6 or 12
int PrefixLength(int section);  // 2 or 4
const std::vector<std::string>& InitialSlotTexts(int section);

// Text of a slot after its label prefix.
std::string SlotContent(const std::string& slotText, int prefixLength);

void ResetSlotTable(WindowModel& m);
void CmdAllDeleteClick(WindowModel& m);

}  // namespace talvrin
