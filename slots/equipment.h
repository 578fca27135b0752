// Fitting items into the slot table and taking them out again.
#pragma once

#include <cstdint>

#include "app/window_model.h"

namespace talvrin {

void CmdWeaponClick(WindowModel& m);
// True when the item was refused.
bool FitFront(WindowModel& m, std::int16_t section, std::int16_t capacity);
bool FitRear(WindowModel& m, std::int16_t section, std::int16_t capacity);

void CmdDeleteClick(WindowModel& m);
void GetEntryInfo(WindowModel& m);

// Adds delta to a counter field (txtMP3, txtHeat) read by its leading number.
void AddToCounter(Control& field, int delta);

}  // namespace talvrin
