#include "core/sheet/slot_table.h"

#include "core/common/text.h"

namespace talvrin {

int SlotCount(int section) { return section == 0 || section >= 6 ? 6 : 12; }

int PrefixLength(int section) { return SlotCount(section) == 6 ? kShortPrefix : kLongPrefix; }

int Capacity(int section) { return section == kHead ? kHeadCapacity : SlotCount(section); }

const std::vector<std::string>& InitialSlotTexts(int section) {
  static const std::vector<std::string> kHead = {
      "1：生命維持装置", "2：センサー", "3：操縦席", "4：", "5：センサー", "6：生命維持装置"};
  static const std::vector<std::string> kCentre = {
      "1-1：エンジン", "1-2：エンジン", "1-3：エンジン", "1-4：ジャイロ",
      "1-5：ジャイロ", "1-6：ジャイロ", "2-1：ジャイロ", "2-2：ジャイロ",
      "2-3：エンジン", "2-4：エンジン", "2-5：",         "2-6："};
  static const std::vector<std::string> kSide = {"1-1：", "1-2：", "1-3：", "1-4：",
                                                 "1-5：", "1-6：", "2-1：", "2-2：",
                                                 "2-3：", "2-4：", "2-5：", "2-6："};
  static const std::vector<std::string> kArm = {"1-1：肩", "1-2：上腕駆動装置",
                                                "1-3：",   "1-4：",
                                                "1-5：",   "1-6：",
                                                "2-1：",   "2-2：",
                                                "2-3：",   "2-4：",
                                                "2-5：",   "2-6："};
  static const std::vector<std::string> kLeg = {
      "1：腰", "2：大腿駆動装置", "3：下腿駆動装置", "4：足駆動装置", "5：", "6："};
  switch (section) {
    case 0:
      return kHead;
    case 1:
      return kCentre;
    case 2:
    case 3:
      return kSide;
    case 4:
    case 5:
      return kArm;
    default:
      return kLeg;
  }
}

std::string SlotContent(const std::string& slotText, int prefixLength) {
  const std::size_t prefixBytes = LeftChars(slotText, prefixLength).size();
  return slotText.substr(prefixBytes);
}

void ResetSlotTable(WindowModel& m, SlotState& st) {
  st.iSlotNext = kDefaultNext;
  auto& head = m.lstBody[kHead].items;
  head[st.iSlotNext[kHead]] = LeftChars(head[st.iSlotNext[kHead]], kShortPrefix);
  for (int s = 1; s < kSections; ++s) {
    auto& slots = m.lstBody[s].items;
    for (int j = st.iSlotNext[s]; j < SlotCount(s); ++j)
      slots[j] = LeftChars(slots[j], PrefixLength(s));
  }
}

void CmdAllDeleteClick(WindowModel& m, SlotState& st) {
  Equipment(m).Clear();
  ResetSlotTable(m, st);
}

void EquipmentList::Clear() {
  for (ListBoxControl* l : lists_) l->Clear();
}

void EquipmentList::Add(const EquipmentEntry& e) {
  for (auto [list, text] : {std::pair{lists_[0], &e.display}, std::pair{lists_[1], &e.index},
                            std::pair{lists_[2], &e.ammo}, std::pair{lists_[3], &e.location}})
    list->Add(*text);
}

void EquipmentList::Select(int row) {
  for (ListBoxControl* l : lists_) l->SetIndex(row);
}

void EquipmentList::RemoveSelected() {
  for (ListBoxControl* l : lists_) l->RemoveAt(l->Index());
}

}  // namespace talvrin
