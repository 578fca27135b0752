// What the fitting keeps between one step and the next: the first free slot
// of each section and the item in hand.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/window/window_model.h"

namespace talvrin {

struct SlotState {
  std::array<std::int16_t, kSections> iSlotNext{};
  // The item being fitted or taken out: its slot count and its short name.
  // Loading a stored design keeps the section and the location's text here.
  std::int16_t iGWSlot = 0;
  std::string sGWName;
};

}  // namespace talvrin
