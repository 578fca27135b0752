// The critical-slot table of the eight body sections and the equipment list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/window_model.h"

namespace talvrin {

// First free slot of each section with nothing fitted.
inline constexpr std::array<std::int16_t, kSections> kDefaultNext{3, 10, 0, 0, 2, 2, 4, 4};

inline constexpr int kHead = 0;
inline constexpr int kRightArm = 4, kLeftArm = 5;
inline constexpr bool IsArm(int section) { return section == kRightArm || section == kLeftArm; }

// The head takes one item, in its slot "4："; its last two slots hold fixed
// parts.
inline constexpr int kHeadCapacity = 4;
inline constexpr int kHeadItemSlot = 3;

// Label prefixes: "1：" in the six-slot sections, "1-1：" in the others.
inline constexpr int kShortPrefix = 2;
inline constexpr int kLongPrefix = 4;

int SlotCount(int section);     // 6 or 12
int PrefixLength(int section);  // kShortPrefix or kLongPrefix
// Where fitting and loading stop: the head's capacity, else the slot count.
int Capacity(int section);
const std::vector<std::string>& InitialSlotTexts(int section);

// Text of a slot after its label prefix.
std::string SlotContent(const std::string& slotText, int prefixLength);

void ResetSlotTable(WindowModel& m);
void CmdAllDeleteClick(WindowModel& m);

}  // namespace talvrin
