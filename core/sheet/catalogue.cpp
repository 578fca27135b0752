#include "core/sheet/catalogue.h"

#include "core/common/text.h"
#include "core/sheet/messages.h"

namespace talvrin {

// The figures of the BattleTech TechManual's and Total Warfare's weapons and
// equipment tables, for Inner Sphere 'Mechs with single heat sinks; the
// Battle Value (BV 2.0) and the C-bills of the TechManual's weapon and
// equipment tables of its Battle Value and cost chapters.
// clang-format off
constexpr std::array<CatalogueItem, kCatalogueSize> kCatalogue = [] {
  constexpr ItemKind W = ItemKind::Weapon, A = ItemKind::Ammunition;
  constexpr int X = kNone, D = kByDesign;
  return std::array<CatalogueItem, kCatalogueSize>{{
  // display name, short name, slots, kind, half tons, heat, damage, per missile, missiles,
  // minimum, short, medium, long range, ammunition for, shots per ton, BV, C-bills
  {"Machine Gun",           "MG",       1, W,  1,  0,  2, false,  0, X, 1,  2,  3, X, 0, 5, 5000},
  {"Small Laser",           "SL",       1, W,  1,  1,  3, false,  0, X, 1,  2,  3, X, 0, 9, 11250},
  {"Medium Laser",          "ML",       1, W,  2,  3,  5, false,  0, X, 3,  6,  9, X, 0, 46, 40000},
  {"Large Laser",           "LL",       2, W, 10,  8,  8, false,  0, X, 5, 10, 15, X, 0, 123, 100000},
  {"PPC",                   "PPC",      3, W, 14, 10, 10, false,  0, 3, 6, 12, 18, X, 0, 176, 200000},
  {"Auto Canon 2",          "AC2",      1, W, 12,  1,  2, false,  0, 4, 8, 16, 24, X, 0, 37, 75000},
  {"Auto Canon 5",          "AC5",      4, W, 16,  1,  5, false,  0, 3, 6, 12, 18, X, 0, 70, 125000},
  {"Auto Canon 10",         "AC10",     7, W, 24,  3, 10, false,  0, X, 5, 10, 15, X, 0, 123, 200000},
  {"Auto Canon 20",         "AC20",    10, W, 28,  7, 20, false,  0, X, 3,  6,  9, X, 0, 178, 300000},
  {"Flamer",                "Flamer",   1, W,  2,  3,  2, false,  0, X, 1,  2,  3, X, 0, 6, 7500},
  {"Long Range Missile 5",  "LRM5",     1, W,  4,  2,  1, true,   5, 6, 7, 14, 21, X, 0, 45, 30000},
  {"Long Range Missile 10", "LRM10",    2, W, 10,  4,  1, true,  10, 6, 7, 14, 21, X, 0, 90, 100000},
  {"Long Range Missile 15", "LRM15",    2, W, 14,  5,  1, true,  15, 6, 7, 14, 21, X, 0, 136, 175000},
  {"Long Range Missile 20", "LRM20",    5, W, 20,  6,  1, true,  20, 6, 7, 14, 21, X, 0, 181, 250000},
  {"Short Range Missile 2", "SRM2",     1, W,  2,  2,  2, true,   2, X, 3,  6,  9, X, 0, 21, 10000},
  {"Short Range Missile 4", "SRM4",     1, W,  4,  3,  2, true,   4, X, 3,  6,  9, X, 0, 39, 60000},
  {"Short Range Missile 6", "SRM6",     2, W,  6,  4,  2, true,   6, X, 3,  6,  9, X, 0, 59, 80000},
  {"Ammo(MG)",              "Ammo(MG)",    0, A, D, 0, 0, false, 0, X, 0, 0, 0,  0, 200, 1, 1000},
  {"Ammo(AC2)",             "Ammo(AC2)",   0, A, D, 0, 0, false, 0, X, 0, 0, 0,  5,  45, 5, 1000},
  {"Ammo(AC5)",             "Ammo(AC5)",   0, A, D, 0, 0, false, 0, X, 0, 0, 0,  6,  20, 9, 4500},
  {"Ammo(AC10)",            "Ammo(AC10)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0,  7,  10, 15, 6000},
  {"Ammo(AC20)",            "Ammo(AC20)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0,  8,   5, 22, 10000},
  {"Ammo(LRM5)",            "Ammo(LRM5)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0, 10,  24, 6, 30000},
  {"Ammo(LRM10)",           "Ammo(LRM10)", 0, A, D, 0, 0, false, 0, X, 0, 0, 0, 11,  12, 11, 30000},
  {"Ammo(LRM15)",           "Ammo(LRM15)", 0, A, D, 0, 0, false, 0, X, 0, 0, 0, 12,   8, 17, 30000},
  {"Ammo(LRM20)",           "Ammo(LRM20)", 0, A, D, 0, 0, false, 0, X, 0, 0, 0, 13,   6, 23, 30000},
  {"Ammo(SRM2)",            "Ammo(SRM2)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0, 14,  50, 3, 27000},
  {"Ammo(SRM4)",            "Ammo(SRM4)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0, 15,  25, 5, 27000},
  {"Ammo(SRM6)",            "Ammo(SRM6)",  0, A, D, 0, 0, false, 0, X, 0, 0, 0, 16,  15, 7, 27000},
  {"Jump Jet",     "JJ",           1, ItemKind::JumpJet,  D, 0, 0, false, 0, X, 0, 0, 0, X, 0, 0, D},
  {"Heat Sink",    "HS",           1, ItemKind::HeatSink, D, 0, 0, false, 0, X, 0, 0, 0, X, 0, 0, 2000},
  {"前腕駆動装置", "前腕駆動装置", 1, ItemKind::Actuator, 0, 0, 0, false, 0, X, 0, 0, 0, X, 0, 0, 50},
  {"手駆動装置",   "手駆動装置",   1, ItemKind::Actuator, 0, 0, 0, false, 0, X, 0, 0, 0, X, 0, 0, 80},
  {"Hatchet",      "Hatchet",      1, ItemKind::Hatchet,  D, 0, 0, false, 0, X, 0, 0, 0, X, 0, D, 5000},
  }};
}();
// clang-format on

// The rows the rules single out by index are of their kind, and every round
// feeds a weapon.
static_assert(kCatalogue[kMachineGunAmmo].kind == ItemKind::Ammunition &&
              kCatalogue[kCatalogue[kMachineGunAmmo].ammoFor].kind == ItemKind::Weapon);
static_assert(kCatalogue[kJumpJet].kind == ItemKind::JumpJet &&
              kCatalogue[kHeatSink].kind == ItemKind::HeatSink);
static_assert(kCatalogue[kLowerArmActuator].kind == ItemKind::Actuator &&
              kCatalogue[kHandActuator].kind == ItemKind::Actuator &&
              kCatalogue[kHatchet].kind == ItemKind::Hatchet);
static_assert([] {
  for (const CatalogueItem& item : kCatalogue)
    if (item.kind == ItemKind::Ammunition &&
        (item.ammoFor < 0 || item.ammoFor >= kCatalogueSize ||
         kCatalogue[item.ammoFor].kind != ItemKind::Weapon || item.slotCount != 0))
      return false;
  return true;
}());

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
  return ItemSlots{item.slotCount, item.shortName};
}

void GetWeaponInfo(WindowModel& m, SlotState& st) {
  const int i = m.cboWeapon.Index();
  if (i < 0 || i >= kCatalogueSize) return;
  if (IsAmmunition(i) && i != kMachineGunAmmo && m.cboAmmo.Index() == kHalfTonRow) {
    m.Message(Icon::Information, msg::kAmmoAtLeastOneTon);
    m.cboAmmo.SetIndex(kOneTonRow);
  }
  const ItemSlots info = *StoredItemSlots(i, m.cboAmmo.SelectedText());
  st.iGWSlot = info.slotCount;
  st.sGWName = info.shortName;
}

}  // namespace talvrin
