#include <optional>

#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/messages.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

namespace {

// The mount location a row's text names, by exact comparison with "0".."10".
std::optional<int> RowLocation(const std::string& text) {
  for (int loc = 0; loc < kLocations; ++loc)
    if (text == std::to_string(loc)) return loc;
  return std::nullopt;
}

std::optional<int> RowItem(const std::string& text) {
  for (int i = 0; i < kCatalogueSize; ++i)
    if (text == std::to_string(i)) return i;
  return std::nullopt;
}

std::optional<ItemSlots> RowSlots(const WindowModel& m, int row) {
  const auto item = RowItem(m.lstWIndex.items[row]);
  if (!item) return std::nullopt;
  return StoredItemSlots(*item, m.lstAmmo.items[row]);
}

bool HoldsRun(const std::vector<std::string>& slots, int first, int count, int prefix,
              const std::string& content) {
  if (first < 0 || count < 1 || first + count > static_cast<int>(slots.size())) return false;
  for (int q = first; q < first + count; ++q)
    if (SlotContent(slots[q], prefix) != content) return false;
  return true;
}

// Items lie contiguously from the default next-free index in row order, so
// the row's own run starts after the runs of the earlier rows of its section.
int OwnFirstSlot(const WindowModel& m, int row, int section) {
  int first = kDefaultNext[section];
  for (int r = 0; r < row; ++r) {
    const auto loc = RowLocation(m.lstEquip.items[r]);
    if (!loc || kMountLocations[*loc].section != section) continue;
    if (const auto earlier = RowSlots(m, r)) first += earlier->slotCount;
  }
  return first;
}

void RemoveFromSection(WindowModel& m, SlotState& st, int row, int item, int s, bool rear) {
  const int last = SlotCount(s) - 1;
  const int prefix = PrefixLength(s);
  const int k = st.iGWSlot;
  const std::string target = MountedName(st.sGWName, rear);
  auto& slots = m.lstBody[s].items;

  // Otherwise the first run of the item's slots, and only a whole run: a
  // shorter one would free slots of other items.
  auto whole = [&](int q) {
    return q + k <= st.iSlotNext[s] && HoldsRun(slots, q, k, prefix, target);
  };
  int f = OwnFirstSlot(m, row, s);
  if (!whole(f)) {
    f = -1;
    for (int q = kDefaultNext[s]; q <= last && f < 0; ++q)
      if (whole(q)) f = q;
  }
  CountItem(m, item, -1);
  // Without its slots the item cannot be taken out of the table; the other
  // items and the fixed parts keep theirs.
  if (f < 0 || k < 1) return;

  st.iSlotNext[s] = static_cast<std::int16_t>(std::max<int>(st.iSlotNext[s] - k, kDefaultNext[s]));
  for (int q = f; q <= last; ++q) {
    const std::string moved = q + k <= last ? SlotContent(slots[q + k], prefix) : std::string();
    slots[q] = LeftChars(slots[q], prefix) + moved;
  }
}

void RemoveFromHead(WindowModel& m, SlotState& st, int item) {
  CountItem(m, item, -1);
  if (st.iGWSlot < 1) return;  // a row of no slots holds none of the head's
  std::string& slot = m.lstBody[kHead].items[kHeadItemSlot];
  slot = LeftChars(slot, kShortPrefix);
  if (st.iSlotNext[kHead] > kDefaultNext[kHead]) --st.iSlotNext[kHead];
}

}  // namespace

void GetEntryInfo(WindowModel& m, SlotState& st) {
  const int row = m.lstWIndex.Index();
  if (row < 0) return;
  if (const auto info = RowSlots(m, row)) {
    st.iGWSlot = info->slotCount;
    st.sGWName = info->shortName;
  }
}

void CmdDeleteClick(WindowModel& m, SlotState& st) {
  const int row = m.lstWeapon.Index();
  if (row < 0) {
    m.Message(Icon::Critical, msg::kNoWeaponChosen);
    return;
  }
  Equipment(m).Select(row);

  const auto loc = RowLocation(m.lstEquip.SelectedText());
  // A row whose item is not in the catalogue names no slots of its own.
  const auto item = RowItem(m.lstWIndex.SelectedText());
  if (loc && item) {
    GetEntryInfo(m, st);
    const MountLocation& where = kMountLocations[*loc];
    if (where.section == kHead)
      RemoveFromHead(m, st, *item);
    else
      RemoveFromSection(m, st, row, *item, where.section, where.rear);
  }

  Equipment(m).RemoveSelected();
}

}  // namespace talvrin
