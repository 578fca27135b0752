// The sheet read once into plain numbers, for the construction check and the
// record sheet, so that both count what the save would store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/window/window_model.h"

namespace talvrin {

// A field's number as the check and the record sheet read it: the leading
// number ("12abc" is 12, "" is 0), rounded halves to even on its exact
// decimal as the save rounds it.
long long SheetNumber(const std::string& text);

// A row of the equipment list whose catalogue index and mount location are
// known ones.
struct FittedRow {
  int index;     // catalogue row
  int location;  // mount location
  int section;   // body section of the location
  bool rear;
  // Ammunition: its tonnage; any other item: its catalogue weight, 0 where
  // the design decides it.
  long long halfTons;
  std::string ammo;  // ammunition text as stored, "-" for none
};

struct SheetValues {
  long long tons = 0;  // the weight chosen
  long long walk = 0, run = 0, jump = 0;
  long long heatSinks = 0;
  std::array<long long, kLocations> armour{};    // by mount location, none below 0
  std::array<long long, kSections> structure{};  // by body section, none below 0
  std::vector<FittedRow> fitted;                 // in the list's order
};

SheetValues ReadSheet(const WindowModel& m);

}  // namespace talvrin
