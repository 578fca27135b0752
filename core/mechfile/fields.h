// The 26 sheet fields of a stored design, described once: where each stands
// in the record text, the control it comes from, the MechRecord member that
// holds it, how the user fills it in and where the checks take it up.
// Reading, saving, updating, loading and the driver all walk this table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/mechfile/data_file_state.h"
#include "core/window/window_model.h"

namespace talvrin {

inline constexpr int kSheetFields = 26;

// MechRecord's members, in the order the struct declares them.
enum class Member { sCode, sName, iWeight, iHeat, iMP1, iMP2, iMP3, iCData, iMData };
inline constexpr int kMembers = 9;
const char* MemberName(Member member);

// How a field gets its value on the sheet.
enum class Entry {
  Typed,          // the user types it
  Chosen,         // picked from a list: the weight
  Counted,        // kept by the fitting: jump and heat sink counters
  FollowsWeight,  // the internal structure, set with the weight
};

struct RecordField {
  int position;         // 1 to 26, in the record text
  const char* name;     // in messages
  const char* control;  // the control it comes from
  Member member;
  int element;  // of iCData or iMData; 0 for the other members
  Entry entry;
  int checkPlace;  // where the number checks take it up, 0 first; -1: not a number
};

extern const std::array<RecordField, kSheetFields> kRecordFields;

inline bool IsNumber(const RecordField& f) { return f.checkPlace >= 0; }

// The number fields in the order the checks walk them: armour and movement
// first, as the user typed them, then the rest.
const std::array<const RecordField*, kSheetFields - 2>& CheckOrder();

// The field's text as it stands on the sheet (the weight: its selected row).
std::string SheetText(const WindowModel& m, const RecordField& f);

std::string& TextOf(MechRecord& r, const RecordField& f);
const std::string& TextOf(const MechRecord& r, const RecordField& f);
std::int16_t& NumberOf(MechRecord& r, const RecordField& f);
std::int16_t NumberOf(const MechRecord& r, const RecordField& f);

}  // namespace talvrin
