#include "core/sheet/sheet_values.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/sheet/catalogue.h"

namespace talvrin {

namespace {

// Far beyond any sheet, small enough that no sum of them overflows.
constexpr long long kNumberBound = 1'000'000'000;

std::optional<int> RowNumber(const std::string& text, int count) {
  const auto n = StrictInt16(text);
  if (!n || *n < 0 || *n >= count) return std::nullopt;
  return *n;
}

long long NonNegative(const std::string& text) { return std::max(0LL, SheetNumber(text)); }

long long RowHalfTons(int index, const std::string& ammo) {
  if (IsHalfTonMg(index, ammo)) return 1;
  if (IsAmmunition(index)) return 2 * NonNegative(ammo);
  const int halfTons = kCatalogue[index].halfTons;
  return halfTons == kByDesign ? 0 : halfTons;
}

}  // namespace

long long SheetNumber(const std::string& text) { return LeadingInteger(text, kNumberBound); }

SheetValues ReadSheet(const WindowModel& m) {
  SheetValues v;
  v.tons = SheetNumber(m.cboWeight.SelectedText());
  v.walk = SheetNumber(m.txtMP1.text);
  v.run = SheetNumber(m.txtMP2.text);
  v.jump = SheetNumber(m.txtMP3.text);
  v.heatSinks = SheetNumber(m.txtHeat.text);
  for (int loc = 0; loc < kLocations; ++loc) v.armour[loc] = NonNegative(m.txtMData[loc].text);
  for (int s = 0; s < kSections; ++s) v.structure[s] = NonNegative(m.txtCData[s].text);
  const int rows = std::min({m.lstWIndex.Count(), m.lstAmmo.Count(), m.lstEquip.Count()});
  for (int r = 0; r < rows; ++r) {
    const auto index = RowNumber(m.lstWIndex.items[r], kCatalogueSize);
    const auto location = RowNumber(m.lstEquip.items[r], kLocations);
    if (!index || !location) continue;
    const MountLocation& where = kMountLocations[*location];
    const std::string& ammo = m.lstAmmo.items[r];
    v.fitted.push_back(
        {*index, *location, where.section, where.rear, RowHalfTons(*index, ammo), ammo});
  }
  return v;
}

}  // namespace talvrin
