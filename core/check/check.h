// The construction check of the design on the sheet: its weight budget and
// the rules it breaks. It only reads the sheet; the fraCheck frame shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/check/tons.h"
#include "core/sheet/sheet_values.h"
#include "core/window/window_model.h"

namespace talvrin {

struct Finding {
  std::string key;   // "overweight", "armour(4)", ...
  std::string text;  // one line for the user
};

struct DesignCheck {
  long long tons = 0;  // W
  rules::HalfTons used = 0;
  long long rating = 0;
  std::optional<rules::HalfTons> engine, gyro;  // empty: no engine
  rules::HalfTons cockpit = 0, structure = 0;
  long long armourPoints = 0;
  rules::HalfTons armour = 0;
  long long heatSinks = 0;
  rules::HalfTons heatSinkTons = 0;
  long long jumpJets = 0;
  rules::HalfTons jumpJetTons = 0;
  rules::HalfTons weapons = 0, ammo = 0;
  long long heat = 0;
  // Battle Value 2.0 and C-bills without ammunition; empty without an engine.
  std::optional<long long> bv, cost;
  std::vector<Finding> findings;
};

DesignCheck CheckDesign(const SheetValues& sheet);
DesignCheck CheckDesign(const WindowModel& m);

// "52.5", "55", "0.5": tons without a trailing ".0".
std::string TonsText(rules::HalfTons halfTons);
// The machine-readable form: "used=52.5 max=55 ... heat=4 bv=1041 cost=3467000
// findings=armour(4),running".
std::string CheckFields(const DesignCheck& c);
// The frame's texts: what is used and left, and the breakdown by part with
// the Battle Value and price, the heat of all weapons against the heat sinks
// last.
std::string WeightLine(const DesignCheck& c);
std::vector<std::string> BreakdownLines(const DesignCheck& c);

// Puts the check into fraCheck's labels: the weight line, the findings that
// have room (the last line counts the rest), the breakdown.
void ShowCheck(WindowModel& m, const DesignCheck& c);

}  // namespace talvrin
