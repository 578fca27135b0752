// The checks and conversions that saving and updating share.
#pragma once

#include <array>
#include <string>

#include "core/mechfile/record.h"
#include "core/window/window_model.h"

namespace talvrin {

// The armour and movement test: every armour field, then walking and running
// MP, must begin with a number other than 0 or be exactly "0".
bool PassesNumberChecks(WindowModel& m);

// The 26 sheet texts in file order, exactly as they stand.
std::array<std::string, kSheetFields> SheetFields(const WindowModel& m);

// Converts fields 3 to 26 strictly into r. A field that cannot be read back
// is refused with a message naming it, before anything is written.
bool ConvertSheetNumbers(WindowModel& m, const std::array<std::string, kSheetFields>& fields,
                         MechRecord& r);

// Code and name must survive the line format: no comma (it would shift every
// later field), no control character, nothing code page 932 cannot hold.
bool StorableFields(WindowModel& m, const std::array<std::string, kSheetFields>& fields);

}  // namespace talvrin
