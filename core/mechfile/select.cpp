#include <algorithm>
#include <string_view>

#include "core/common/text.h"
#include "core/mechfile/fields.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/messages.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

void SetSelectState(WindowModel& m, DataFileState& data, bool editing) {
  data.editing = editing;
  m.cmdSelect.caption = m.mnuSelect.caption = editing ? "再選択" : "選択";
  m.cmdSelect.tip = editing ? "現在の編集中データを破棄し、更新するメックデータを選択し直します。"
                            : "更新するメックデータを選択します。";
  m.cboCode.enabled = m.cboName.enabled = !editing;
  m.cboCode.back = m.cboName.back = editing ? kLightGrey : kLightCyan;
  m.cmdRead.enabled = m.mnuRead.enabled = !editing;
  m.cmdUpdate.enabled = editing;
}

void GetLocationInfo(SlotState& st, int location) {
  st.iGWSlot = static_cast<std::int16_t>(kMountLocations[location].section);
  st.sGWName = kMountLocations[location].text;
}

// Only where fitting could have put it: a stored item never runs past the
// room that fitting allows, so the fixed parts keep their slots. An item of
// no slots (ammunition of no tons) is a row of the list all the same.
bool PlaceInSlots(WindowModel& m, SlotState& st, int n, const std::string& content) {
  const int s = st.iGWSlot;
  if (n < 0 || st.iSlotNext[s] + n > Capacity(s)) return false;
  auto& slots = m.lstBody[s].items;
  for (int i = 0; i < n; ++i) {
    std::string& slot = slots[st.iSlotNext[s] + i];
    slot = LeftChars(slot, kLongPrefix) + content;
  }
  st.iSlotNext[s] = static_cast<std::int16_t>(st.iSlotNext[s] + n);
  return true;
}

void AddEquipmentEntry(WindowModel& m, const SlotState& st, int index, const std::string& ammo,
                       int location) {
  const char* separator = IsHalfTonMg(index, ammo) ? "x0.5/" : "/";
  Equipment(m).Add({kCatalogue[index].displayName + std::string(separator) + st.sGWName,
                    std::to_string(index), ammo, std::to_string(location)});
}

bool PlaceStoredItem(WindowModel& m, SlotState& st, int location, int index,
                     const std::string& ammo, int n, const std::string& shortName) {
  GetLocationInfo(st, location);
  const std::string content = MountedName(shortName, kMountLocations[location].rear);
  if (!PlaceInSlots(m, st, n, content)) return false;
  AddEquipmentEntry(m, st, index, ammo, location);
  return true;
}

// Takes the text before the next comma off the front of `rest`.
std::optional<std::string_view> NextField(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return field;
}

// Slot count of a stored item; tonnages go by the strict conversion here.
std::optional<ItemSlots> LoadedItemSlots(int index, const std::string& ammo) {
  if (index < 0 || index >= kCatalogueSize) return std::nullopt;
  if (!IsAmmunition(index) || IsHalfTonMg(index, ammo)) return StoredItemSlots(index, ammo);
  const auto tons = StrictInt16(ammo);
  if (!tons) return std::nullopt;
  return ItemSlots{*tons, kCatalogue[index].shortName};
}

// False when some stored item could not be placed.
bool LoadEquipment(WindowModel& m, SlotState& st, const DataFileState& data, int r) {
  ResetSlotTable(m, st);
  std::string_view rest = data.MechRecords[r].sEquip;
  Equipment(m).Clear();
  bool complete = true;
  bool lastTripleEnded = false;
  while (rest.find(',') != std::string_view::npos) {
    const auto index = StrictInt16(*NextField(rest));
    const auto ammo = NextField(rest);
    if (!ammo) {  // a triple with fields missing ends the text
      complete = false;
      break;
    }
    std::optional<std::int16_t> location;
    if (const auto field = NextField(rest)) {
      location = StrictInt16(*field);
    } else {
      location = RoundInt16(LeadingNumber(rest));
      lastTripleEnded = true;
    }
    const auto item = index ? LoadedItemSlots(*index, std::string(*ammo)) : std::nullopt;
    if (!item || !location || *location < 0 || *location >= kLocations ||
        !PlaceStoredItem(m, st, *location, *index, std::string(*ammo), item->slotCount,
                         item->shortName))
      complete = false;
  }
  // Text left over that no triple took in.
  if (!lastTripleEnded && !rest.empty()) complete = false;
  return complete;
}

// Why design `r` is too large to go onto the sheet; empty when it is not.
// Counting its rows costs far less than loading them would.
std::string TooLargeToLoad(const DataFileState& data, int r) {
  const std::string& equip = data.MechRecords[r].sEquip;
  const std::size_t commas = static_cast<std::size_t>(std::count(equip.begin(), equip.end(), ','));
  const std::size_t rows = (commas + 2) / 3;
  std::string why;
  if (rows > static_cast<std::size_t>(MaxEquipmentRows()))
    why = msg::TooManyRows(rows, MaxEquipmentRows());
  else if (equip.size() > MaxEquipmentText())
    why = msg::TooManyBytes(equip.size(), MaxEquipmentText());
  if (why.empty()) return why;
  return msg::TooLargeToLoad(data.MechRecords[r].sCode, why);
}

}  // namespace

int MaxEquipmentRows() {
  static const int rows = [] {
    int free = 0;
    for (int s = 0; s < kSections; ++s) free += Capacity(s) - kDefaultNext[s];
    return 2 * free;
  }();
  return rows;
}

std::size_t MaxEquipmentText() { return static_cast<std::size_t>(MaxEquipmentRows()) * 64; }

void CboCodeClick(WindowModel& m) { m.cboName.SetIndex(m.cboCode.Index()); }

void CboNameClick(WindowModel& m) { m.cboCode.SetIndex(m.cboName.Index()); }

void CmdSelectClick(WindowModel& m, SlotState& st, DataFileState& data) {
  if (data.editing) {
    SetSelectState(m, data, false);
    return;
  }
  if (m.cboName.Index() < 0) {
    m.Message(Icon::Information, msg::kNothingToSelect);
    return;
  }
  // Refused before editing begins, so that an update cannot replace it.
  if (const int r = m.cboName.Index(); r < kRecords)
    if (const std::string why = TooLargeToLoad(data, r); !why.empty()) {
      m.Message(Icon::Warning, why);
      return;
    }
  SetSelectState(m, data, true);
  LoadSelectedDesign(m, st, data);
}

void LoadSelectedDesign(WindowModel& m, SlotState& st, const DataFileState& data) {
  const int r = m.cboName.Index();
  if (r < 0 || r >= kRecords) return;
  const MechRecord& rec = data.MechRecords[r];
  bool complete = true;
  // The numbers the user types or the fitting counts go onto the sheet, the
  // weight picks its row and the structure follows it; code and name stay in
  // the lists that chose the design.
  for (const RecordField& f : kRecordFields) {
    if (!IsNumber(f) || f.entry == Entry::FollowsWeight) continue;
    if (f.entry == Entry::Chosen) {
      auto* list = m.Find<DropDownControl>(f.control);
      if (const auto row = WeightRow(NumberOf(rec, f)); list && row)
        list->SetIndex(*row);
      else
        complete = false;  // the weight on the sheet stays as it was
      continue;
    }
    if (Control* c = m.Find(f.control))
      c->text = NumberText(static_cast<long long>(NumberOf(rec, f)));
  }
  if (!LoadEquipment(m, st, data, r)) complete = false;
  if (!complete) m.Message(Icon::Warning, msg::kPartlyLoaded);
}

}  // namespace talvrin
