#include "common/text.h"
#include "slots/catalogue.h"
#include "slots/equipment.h"
#include "slots/slot_table.h"

namespace talvrin {

namespace {

constexpr std::int16_t kHeadCapacity = 4;

bool IsActuator(const std::string& shortName) {
  return shortName == "前腕駆動装置" || shortName == "手駆動装置";
}

void CountFitted(WindowModel& m) {
  if (m.sGWName == "JJ")
    AddToCounter(m.txtMP3, 1);
  else if (m.sGWName == "HS")
    AddToCounter(m.txtHeat, 1);
}

bool Fit(WindowModel& m, std::int16_t s, std::int16_t capacity, bool rear) {
  GetWeaponInfo(m);
  if (m.iSlotNext[s] + m.iGWSlot > capacity) {
    m.Message(Icon::Warning, "必要な空き装備欄が足りません。装備できません。");
    return true;
  }
  if (IsActuator(m.sGWName) && s != 4 && s != 5) {
    m.Message(Icon::Warning, "駆動装置は腕に装備してください。");
    return true;
  }
  CountFitted(m);
  const std::string content = rear ? m.sGWName + "(R)" : m.sGWName;
  auto& slots = m.lstBody[s].items;
  for (int k = 0; k < m.iGWSlot; ++k) {
    std::string& slot = slots[m.iSlotNext[s] + k];
    slot = LeftChars(slot, 4) + content;
  }
  m.iSlotNext[s] = static_cast<std::int16_t>(m.iSlotNext[s] + m.iGWSlot);
  return false;
}

bool FitHead(WindowModel& m) {
  GetWeaponInfo(m);
  if (m.iSlotNext[0] + m.iGWSlot > kHeadCapacity) {
    m.Message(Icon::Critical, "この装備は装備欄数が足りない為、装備できません。");
    return true;
  }
  CountFitted(m);
  std::string& slot = m.lstBody[0].items[m.iSlotNext[0]];
  slot = LeftChars(slot, 2) + m.sGWName;
  m.iSlotNext[0] = static_cast<std::int16_t>(m.iSlotNext[0] + m.iGWSlot);
  return false;
}

}  // namespace

void AddToCounter(Control& field, int delta) {
  field.text = NumberText(LeadingNumber(field.text) + delta);
}

bool FitFront(WindowModel& m, std::int16_t section, std::int16_t capacity) {
  return Fit(m, section, capacity, false);
}

bool FitRear(WindowModel& m, std::int16_t section, std::int16_t capacity) {
  return Fit(m, section, capacity, true);
}

void CmdWeaponClick(WindowModel& m) {
  const int item = m.cboWeapon.Index();
  if (IsAmmunition(item) && m.cboAmmo.Index() == 0) {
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
  if (loc == 0)
    refused = FitHead(m);
  else if (where.rear)
    refused = FitRear(m, section, capacity);
  else
    refused = FitFront(m, section, capacity);
  if (refused) return;

  m.lstWIndex.Add(std::to_string(item));
  if (!IsAmmunition(item)) {
    m.cboAmmo.SetIndex(0);
    m.lstWeapon.Add(m.cboWeapon.SelectedText() + "/" + m.cboEquip.SelectedText());
  } else {
    m.lstWeapon.Add(m.cboWeapon.SelectedText() + "[" + m.cboAmmo.SelectedText() + "t]/" +
                    m.cboEquip.SelectedText());
  }
  m.lstAmmo.Add(m.cboAmmo.SelectedText());
  m.lstEquip.Add(std::to_string(loc));
  for (ListControl* list : {&m.lstWIndex, &m.lstWeapon, &m.lstAmmo, &m.lstEquip})
    list->SetIndex(list->Count() - 1);
}

}  // namespace talvrin
