#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

bool Fit(WindowModel& m, int item, std::int16_t s, std::int16_t capacity, bool rear) {
  GetWeaponInfo(m);
  if (m.iSlotNext[s] + m.iGWSlot > capacity) {
    m.Message(Icon::Warning, "必要な空き装備欄が足りません。装備できません。");
    return true;
  }
  if (IsKind(item, ItemKind::Actuator) && !IsArm(s)) {
    m.Message(Icon::Warning, "駆動装置は腕に装備してください。");
    return true;
  }
  CountItem(m, item, 1);
  const std::string content = MountedName(m.sGWName, rear);
  auto& slots = m.lstBody[s].items;
  for (int k = 0; k < m.iGWSlot; ++k) {
    std::string& slot = slots[m.iSlotNext[s] + k];
    slot = LeftChars(slot, kLongPrefix) + content;
  }
  m.iSlotNext[s] = static_cast<std::int16_t>(m.iSlotNext[s] + m.iGWSlot);
  return false;
}

bool FitHead(WindowModel& m, int item) {
  GetWeaponInfo(m);
  if (m.iSlotNext[kHead] + m.iGWSlot > kHeadCapacity) {
    m.Message(Icon::Critical, "この装備は装備欄数が足りない為、装備できません。");
    return true;
  }
  CountItem(m, item, 1);
  std::string& slot = m.lstBody[kHead].items[m.iSlotNext[kHead]];
  slot = LeftChars(slot, kShortPrefix) + m.sGWName;
  m.iSlotNext[kHead] = static_cast<std::int16_t>(m.iSlotNext[kHead] + m.iGWSlot);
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

bool FitFront(WindowModel& m, int item, std::int16_t section, std::int16_t capacity) {
  return Fit(m, item, section, capacity, false);
}

bool FitRear(WindowModel& m, int item, std::int16_t section, std::int16_t capacity) {
  return Fit(m, item, section, capacity, true);
}

void CmdWeaponClick(WindowModel& m) {
  const int item = m.cboWeapon.Index();
  if (IsAmmunition(item) && m.cboAmmo.Index() == kNoTonnageRow) {
    m.Message(Icon::Warning, "弾薬を何トン積むか選択してください。");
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
    refused = FitHead(m, item);
  else if (where.rear)
    refused = FitRear(m, item, section, capacity);
  else
    refused = FitFront(m, item, section, capacity);
  if (refused) return;

  if (!IsAmmunition(item)) m.cboAmmo.SetIndex(kNoTonnageRow);
  const std::string tons = IsAmmunition(item) ? "[" + m.cboAmmo.SelectedText() + "t]" : "";
  EquipmentList equipment = Equipment(m);
  equipment.Add({m.cboWeapon.SelectedText() + tons + "/" + m.cboEquip.SelectedText(),
                 std::to_string(item), m.cboAmmo.SelectedText(), std::to_string(loc)});
  equipment.Select(equipment.Count() - 1);
}

}  // namespace talvrin
