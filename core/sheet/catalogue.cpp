#include "core/sheet/catalogue.h"

#include "core/common/text.h"
#include "core/sheet/messages.h"

namespace talvrin {

const std::array<CatalogueItem, kCatalogueSize> kCatalogue = {{
    {"Machine Gun", "MG", 1},
    {"Small Laser", "SL", 1},
    {"Medium Laser", "ML", 1},
    {"Large Laser", "LL", 2},
    {"PPC", "PPC", 3},
    {"Auto Canon 2", "AC2", 1},
    {"Auto Canon 5", "AC5", 4},
    {"Auto Canon 10", "AC10", 7},
    {"Auto Canon 20", "AC20", 10},
    {"Flamer", "Flamer", 1},
    {"Long Range Missile 5", "LRM5", 1},
    {"Long Range Missile 10", "LRM10", 2},
    {"Long Range Missile 15", "LRM15", 2},
    {"Long Range Missile 20", "LRM20", 5},
    {"Short Range Missile 2", "SRM2", 1},
    {"Short Range Missile 4", "SRM4", 1},
    {"Short Range Missile 6", "SRM6", 2},
    {"Ammo(MG)", "Ammo(MG)", 0},
    {"Ammo(AC2)", "Ammo(AC2)", 0},
    {"Ammo(AC5)", "Ammo(AC5)", 0},
    {"Ammo(AC10)", "Ammo(AC10)", 0},
    {"Ammo(AC20)", "Ammo(AC20)", 0},
    {"Ammo(LRM5)", "Ammo(LRM5)", 0},
    {"Ammo(LRM10)", "Ammo(LRM10)", 0},
    {"Ammo(LRM15)", "Ammo(LRM15)", 0},
    {"Ammo(LRM20)", "Ammo(LRM20)", 0},
    {"Ammo(SRM2)", "Ammo(SRM2)", 0},
    {"Ammo(SRM4)", "Ammo(SRM4)", 0},
    {"Ammo(SRM6)", "Ammo(SRM6)", 0},
    {"Jump Jet", "JJ", 1},
    {"Heat Sink", "HS", 1},
    {"前腕駆動装置", "前腕駆動装置", 1},
    {"手駆動装置", "手駆動装置", 1},
    {"Hatchet", "Hatchet", 1},
}};

const std::array<const char*, 12> kTonnageChoices = {"-", "1", "2", "3", "4",  "5",
                                                     "6", "7", "8", "9", "10", "0.5"};

// Each mount location is the place of the armour box of its index.
constinit const std::array<MountLocation, kLocations> kMountLocations = [] {
  constexpr const char* kTexts[kLocations] = {"頭部",     "胴中央", "胴中央背面", "右胴",
                                              "右胴背面", "左胴",   "左胴背面",   "右腕",
                                              "左腕",     "右脚",   "左脚"};
  std::array<MountLocation, kLocations> locations{};
  for (int i = 0; i < kLocations; ++i)
    locations[i] = {kTexts[i], kArmourPlaces[i].section, kArmourPlaces[i].rear};
  return locations;
}();

namespace {

// A tonnage text as a slot count; 0 where it is no usable number.
std::int16_t TonnageSlots(const std::string& text) {
  return RoundInt16(LeadingNumber(text)).value_or(0);
}

}  // namespace

std::optional<ItemSlots> StoredItemSlots(int index, const std::string& ammoText) {
  if (index < 0 || index >= kCatalogueSize) return std::nullopt;
  const CatalogueItem& item = kCatalogue[index];
  if (IsHalfTonMg(index, ammoText)) return ItemSlots{1, kHalfTonMgName};
  if (IsAmmunition(index)) return ItemSlots{TonnageSlots(ammoText), item.shortName};
  return ItemSlots{item.slots, item.shortName};
}

void GetWeaponInfo(WindowModel& m, SlotState& st) {
  const int i = m.cboWeapon.Index();
  if (i < 0 || i >= kCatalogueSize) return;
  if (IsAmmunition(i) && i != kMachineGunAmmo && m.cboAmmo.Index() == kHalfTonRow) {
    m.Message(Icon::Information, msg::kAmmoAtLeastOneTon);
    m.cboAmmo.SetIndex(kOneTonRow);
  }
  const ItemSlots info = *StoredItemSlots(i, m.cboAmmo.SelectedText());
  st.iGWSlot = info.slots;
  st.sGWName = info.shortName;
}

}  // namespace talvrin
