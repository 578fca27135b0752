#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/messages.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

bool IsActuator(const std::string& shortName) {
  return shortName == "前腕駆動装置" || shortName == "手駆動装置";
}

bool Fit(WindowModel& m, std::int16_t s, std::int16_t capacity, bool rear) {
  GetWeaponInfo(m);
  if (m.iSlotNext[s] + m.iGWSlot > capacity) {
    m.Message(Icon::Warning, msg::kNoFreeSlots);
    return true;
  }
  if (IsActuator(m.sGWName) && !IsArm(s)) {
    m.Message(Icon::Warning, msg::kActuatorOnArm);
    return true;
  }
  CountItem(m, 1);
  const std::string content = MountedName(m.sGWName, rear);
  auto& slots = m.lstBody[s].items;
  for (int k = 0; k < m.iGWSlot; ++k) {
    std::string& slot = slots[m.iSlotNext[s] + k];
    slot = LeftChars(slot, kLongPrefix) + content;
  }
  m.iSlotNext[s] = static_cast<std::int16_t>(m.iSlotNext[s] + m.iGWSlot);
  return false;
}

bool FitHead(WindowModel& m) {
  GetWeaponInfo(m);
  if (m.iSlotNext[kHead] + m.iGWSlot > kHeadCapacity) {
    m.Message(Icon::Critical, msg::kTooFewSlots);
    return true;
  }
  CountItem(m, 1);
  std::string& slot = m.lstBody[kHead].items[m.iSlotNext[kHead]];
  slot = LeftChars(slot, kShortPrefix) + m.sGWName;
  m.iSlotNext[kHead] = static_cast<std::int16_t>(m.iSlotNext[kHead] + m.iGWSlot);
  return false;
}

}  // namespace

void AddToCounter(Control& field, int delta) {
  field.text = NumberText(LeadingNumber(field.text) + delta);
}

void CountItem(WindowModel& m, int delta) {
  if (m.sGWName == kCatalogue[kJumpJet].shortName)
    AddToCounter(m.txtMP3, delta);
  else if (m.sGWName == kCatalogue[kHeatSink].shortName)
    AddToCounter(m.txtHeat, delta);
}

bool FitFront(WindowModel& m, std::int16_t section, std::int16_t capacity) {
  return Fit(m, section, capacity, false);
}

bool FitRear(WindowModel& m, std::int16_t section, std::int16_t capacity) {
  return Fit(m, section, capacity, true);
}

void CmdWeaponClick(WindowModel& m) {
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
    refused = FitHead(m);
  else if (where.rear)
    refused = FitRear(m, section, capacity);
  else
    refused = FitFront(m, section, capacity);
  if (refused) return;

  if (!IsAmmunition(item)) m.cboAmmo.SetIndex(kNoTonnageRow);
  const std::string tons = IsAmmunition(item) ? "[" + m.cboAmmo.SelectedText() + "t]" : "";
  EquipmentList equipment = Equipment(m);
  equipment.Add({m.cboWeapon.SelectedText() + tons + "/" + m.cboEquip.SelectedText(),
                 std::to_string(item), m.cboAmmo.SelectedText(), std::to_string(loc)});
  equipment.Select(equipment.Count() - 1);
}

}  // namespace talvrin
