#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/messages.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

bool Fit(WindowModel& m, SlotState& st, int item, std::int16_t s, std::int16_t capacity,
         bool rear) {
  GetWeaponInfo(m, st);
  if (st.iSlotNext[s] + st.iGWSlot > capacity) {
    m.Message(Icon::Warning, msg::kNoFreeSlots);
    return true;
  }
  if (IsKind(item, ItemKind::Actuator) && !IsArm(s)) {
    m.Message(Icon::Warning, msg::kActuatorOnArm);
    return true;
  }
  CountItem(m, item, 1);
  const std::string content = MountedName(st.sGWName, rear);
  auto& slots = m.lstBody[s].items;
  for (int k = 0; k < st.iGWSlot; ++k) {
    std::string& slot = slots[st.iSlotNext[s] + k];
    slot = LeftChars(slot, kLongPrefix) + content;
  }
  st.iSlotNext[s] = static_cast<std::int16_t>(st.iSlotNext[s] + st.iGWSlot);
  return false;
}

bool FitHead(WindowModel& m, SlotState& st, int item) {
  GetWeaponInfo(m, st);
  if (st.iSlotNext[kHead] + st.iGWSlot > kHeadCapacity) {
    m.Message(Icon::Critical, msg::kTooFewSlots);
    return true;
  }
  CountItem(m, item, 1);
  std::string& slot = m.lstBody[kHead].items[st.iSlotNext[kHead]];
  slot = LeftChars(slot, kShortPrefix) + st.sGWName;
  st.iSlotNext[kHead] = static_cast<std::int16_t>(st.iSlotNext[kHead] + st.iGWSlot);
  return false;
}

}  // namespace

void AddToCounter(Control& field, int delta) {
  field.text = NumberText(LeadingNumber(field.text) + delta);
}

void CountItem(WindowModel& m, int item, int delta) {
  if (IsKind(item, ItemKind::JumpJet))
    AddToCounter(m.txtMP3, delta);
  else if (IsKind(item, ItemKind::HeatSink))
    AddToCounter(m.txtHeat, delta);
}

bool FitFront(WindowModel& m, SlotState& st, int item, std::int16_t section,
              std::int16_t capacity) {
  return Fit(m, st, item, section, capacity, false);
}

bool FitRear(WindowModel& m, SlotState& st, int item, std::int16_t section, std::int16_t capacity) {
  return Fit(m, st, item, section, capacity, true);
}

void CmdWeaponClick(WindowModel& m, SlotState& st) {
  const int item = m.cboWeapon.Index();
  if (IsAmmunition(item) && m.cboAmmo.Index() == kNoTonnageRow) {
    m.Message(Icon::Warning, msg::kChooseAmmoTons);
    m.Focus("cboAmmo");
    return;
  }
  const int loc = m.cboEquip.Index();
  if (item < 0 || loc < 0 || loc >= kLocations) return;
  const MountLocation& where = kMountLocations[loc];
  const auto section = static_cast<std::int16_t>(where.section);
  const auto capacity = static_cast<std::int16_t>(SlotCount(where.section));
  bool refused;
  if (where.section == kHead)
    refused = FitHead(m, st, item);
  else if (where.rear)
    refused = FitRear(m, st, item, section, capacity);
  else
    refused = FitFront(m, st, item, section, capacity);
  if (refused) return;

  if (!IsAmmunition(item)) m.cboAmmo.SetIndex(kNoTonnageRow);
  const std::string tons = IsAmmunition(item) ? "[" + m.cboAmmo.SelectedText() + "t]" : "";
  EquipmentList equipment = Equipment(m);
  equipment.Add({m.cboWeapon.SelectedText() + tons + "/" + m.cboEquip.SelectedText(),
                 std::to_string(item), m.cboAmmo.SelectedText(), std::to_string(loc)});
  equipment.Select(equipment.Count() - 1);
}

}  // namespace talvrin
