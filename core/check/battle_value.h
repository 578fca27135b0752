// What a design is worth at the table and in C-bills: Battle Value 2.0 and
// the cost of a standard Inner Sphere 'Mech, from the sheet's figures.
#pragma once

#include <optional>

#include "core/check/check.h"
#include "core/sheet/sheet_values.h"

namespace talvrin {

// The steps of the Battle Value, kept apart so that a sheet can be checked
// against a hand-worked one.
struct BattleValueParts {
  double defensive = 0, offensive = 0;
  double defensiveFactor = 1, speedFactor = 1;
  long long total = 0;
};

// Empty where the design has no engine the rules can weigh.
std::optional<BattleValueParts> BattleValue(const SheetValues& sheet, const DesignCheck& check);
// In C-bills, without the ammunition, which the rule book leaves out of a
// unit's price. Empty without an engine, or beyond what 64 bits hold.
std::optional<long long> Cost(const SheetValues& sheet, const DesignCheck& check);

}  // namespace talvrin
