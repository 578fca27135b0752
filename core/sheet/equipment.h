// Fitting items into the slot table and taking them out again.
#pragma once

#include <cstdint>

#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

void CmdWeaponClick(WindowModel& m, SlotState& st);
// True when the item (the catalogue row picked) was refused.
bool FitFront(WindowModel& m, SlotState& st, int item, std::int16_t section, std::int16_t capacity);
bool FitRear(WindowModel& m, SlotState& st, int item, std::int16_t section, std::int16_t capacity);

void CmdDeleteClick(WindowModel& m, SlotState& st);
void GetEntryInfo(WindowModel& m, SlotState& st);

// Adds delta to a counter field (txtMP3, txtHeat) read by its leading number.
void AddToCounter(Control& field, int delta);
// Jump jets count in txtMP3 and heat sinks in txtHeat: delta for an item of
// that catalogue row.
void CountItem(WindowModel& m, int item, int delta);

}  // namespace talvrin
