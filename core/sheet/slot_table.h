// The critical-slot table of the eight body sections and the equipment list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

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

// An item's name in its slots: marked "(R)" when it is mounted at the rear.
inline constexpr char kRearMarker[] = "(R)";
inline std::string MountedName(const std::string& shortName, bool rear) {
  return rear ? shortName + kRearMarker : shortName;
}

// One row of the equipment list, as its four parallel list boxes hold it.
struct EquipmentEntry {
  std::string display;   // lstWeapon: what the user sees
  std::string index;     // lstWIndex: catalogue index as text
  std::string ammo;      // lstAmmo: tonnage text, "-" for no ammunition
  std::string location;  // lstEquip: mount location as text
};

// The four parallel lists of the equipment list, cleared, filled and
// selected together, always in one order.
class EquipmentList {
 public:
  EquipmentList(ListBoxControl& display, ListBoxControl& index, ListBoxControl& ammo,
                ListBoxControl& location)
      : lists_{&display, &index, &ammo, &location} {}

  int Count() const { return lists_[0]->Count(); }
  void Clear();
  void Add(const EquipmentEntry& entry);
  // The same row in all four, -1 for none.
  void Select(int row);
  void RemoveSelected();

 private:
  std::array<ListBoxControl*, 4> lists_;
};

// The equipment list of the window's four list boxes.
inline EquipmentList Equipment(WindowModel& m) {
  return {m.lstWeapon, m.lstWIndex, m.lstAmmo, m.lstEquip};
}

void ResetSlotTable(WindowModel& m, SlotState& st);
void CmdAllDeleteClick(WindowModel& m, SlotState& st);

}  // namespace talvrin
