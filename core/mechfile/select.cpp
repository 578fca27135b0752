#include <algorithm>
#include <string_view>

#include "core/common/text.h"
#include "core/mechfile/fields.h"
#include "core/mechfile/mechfile.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

void SetSelectState(WindowModel& m, bool editing) {
  m.editing = editing;
  m.cmdSelect.caption = m.mnuSelect.caption = editing ? "再選択" : "選択";
  m.cmdSelect.tip = editing ? "現在の編集中データを破棄し、更新するメックデータを選択し直します。"
                            : "更新するメックデータを選択します。";
  m.cboCode.enabled = m.cboName.enabled = !editing;
  m.cboCode.back = m.cboName.back = editing ? kLightGrey : kLightCyan;
  m.cmdRead.enabled = m.mnuRead.enabled = !editing;
  m.cmdUpdate.enabled = editing;
}

void GetLocationInfo(WindowModel& m, int location) {
  m.iGWSlot = static_cast<std::int16_t>(kMountLocations[location].section);
  m.sGWName = kMountLocations[location].text;
}

// Only where fitting could have put it: a stored item never runs past the
// room that fitting allows, so the fixed parts keep their slots. An item of
// no slots (ammunition of no tons) is a row of the list all the same.
bool PlaceInSlots(WindowModel& m, int n, const std::string& content) {
  const int s = m.iGWSlot;
  if (n < 0 || m.iSlotNext[s] + n > Capacity(s)) return false;
  auto& slots = m.lstBody[s].items;
  for (int i = 0; i < n; ++i) {
    std::string& slot = slots[m.iSlotNext[s] + i];
    slot = LeftChars(slot, kLongPrefix) + content;
  }
  m.iSlotNext[s] = static_cast<std::int16_t>(m.iSlotNext[s] + n);
  return true;
}

void AddEquipmentEntry(WindowModel& m, int index, const std::string& ammo, int location) {
  const char* separator = IsHalfTonMg(index, ammo) ? "x0.5/" : "/";
  Equipment(m).Add({kCatalogue[index].displayName + std::string(separator) + m.sGWName,
                    std::to_string(index), ammo, std::to_string(location)});
}

bool PlaceStoredItem(WindowModel& m, int location, int index, const std::string& ammo, int n,
                     const std::string& shortName) {
  GetLocationInfo(m, location);
  const std::string content = MountedName(shortName, kMountLocations[location].rear);
  if (!PlaceInSlots(m, n, content)) return false;
  AddEquipmentEntry(m, index, ammo, location);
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
bool LoadEquipment(WindowModel& m, int r) {
  ResetSlotTable(m);
  std::string_view rest = m.MechRecords[r].sEquip;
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
        !PlaceStoredItem(m, *location, *index, std::string(*ammo), item->slots, item->shortName))
      complete = false;
  }
  // Text left over that no triple took in.
  if (!lastTripleEnded && !rest.empty()) complete = false;
  return complete;
}

// Why design `r` is too large to go onto the sheet; empty when it is not.
// Counting its rows costs far less than loading them would.
std::string TooLargeToLoad(const WindowModel& m, int r) {
  const std::string& equip = m.MechRecords[r].sEquip;
  const std::size_t commas = static_cast<std::size_t>(std::count(equip.begin(), equip.end(), ','));
  const std::size_t rows = (commas + 2) / 3;
  std::string why;
  if (rows > static_cast<std::size_t>(MaxEquipmentRows()))
    why = "装備が" + std::to_string(rows) + "行あり、読み込めるのは" +
          std::to_string(MaxEquipmentRows()) + "行までです。";
  else if (equip.size() > MaxEquipmentText())
    why = "装備の記録が" + std::to_string(equip.size()) + "バイトあり、読み込めるのは" +
          std::to_string(MaxEquipmentText()) + "バイトまでです。";
  if (why.empty()) return why;
  return "メックデータ「" + m.MechRecords[r].sCode + "」は大きすぎるため読み込めません。\n" + why +
         "\nファイルのこのメックデータは、そのまま残されます。";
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

void CmdSelectClick(WindowModel& m) {
  if (m.editing) {
    SetSelectState(m, false);
    return;
  }
  if (m.cboName.Index() < 0) {
    m.Message(Icon::Information, "選択できるメックデータがありません。");
    return;
  }
  // Refused before editing begins, so that an update cannot replace it.
  if (const int r = m.cboName.Index(); r < kRecords)
    if (const std::string why = TooLargeToLoad(m, r); !why.empty()) {
      m.Message(Icon::Warning, why);
      return;
    }
  SetSelectState(m, true);
  LoadSelectedDesign(m);
}

void LoadSelectedDesign(WindowModel& m) {
  const int r = m.cboName.Index();
  if (r < 0 || r >= kRecords) return;
  const MechRecord& rec = m.MechRecords[r];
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
  if (!LoadEquipment(m, r)) complete = false;
  if (!complete)
    m.Message(Icon::Warning,
              "このメックデータは一部を読み込めませんでした。\n"
              "重量や装備が記録と異なる可能性があります。このまま保存すると、"
              "読み込めなかった内容は失われます。");
}

}  // namespace talvrin
