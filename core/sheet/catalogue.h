// The fixed choice lists of fitting: catalogue, tonnages and mount locations.
// Stored designs refer to items and places by their index, so the order of
// each list is part of the file format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

// What kind of thing an item is decides which rules take it up.
enum class ItemKind { Weapon, Ammunition, JumpJet, HeatSink, Actuator, Hatchet };

inline constexpr int kNone = -1;      // no minimum range, no weapon fed
inline constexpr int kByDesign = -1;  // a weight the design decides

// Every fact of one item. Weights in half tons, the finest step of any.
struct CatalogueItem {
  const char* displayName;
  const char* shortName;
  std::int16_t slotCount;  // ammunition: 0, the tonnage decides
  ItemKind kind;
  // kByDesign: ammunition (its tonnage), jump jets and the hatchet (the
  // 'Mech's tonnage) and heat sinks (the count beyond the engine's).
  int halfTons;
  int heat;    // per firing
  int damage;  // per shot, per missile where `perMissile`
  bool perMissile;
  int missiles;                            // rack size; 0 for other weapons
  int minRange;                            // kNone where the weapon has none
  int shortRange, mediumRange, longRange;  // 0: not a weapon
  int ammoFor;                             // ammunition: catalogue index of its weapon, else kNone
  int shotsPerTon;                         // ammunition: shots in one ton
  // Battle Value: a weapon's own, ammunition's per ton; kByDesign: the
  // hatchet (by its damage); 0: adds none of its own.
  int bv;
  // C-bills: each item; ammunition per ton; an actuator per ton of the
  // 'Mech; the hatchet per ton of its own; kByDesign: jump jets (by their
  // count and the tonnage). A heat sink's price counts only beyond the ten
  // that come with the engine.
  long long cost;
};

inline constexpr int kCatalogueSize = 34;
extern const std::array<CatalogueItem, kCatalogueSize> kCatalogue;

// Catalogue indices that the rules single out.
inline constexpr int kMachineGunAmmo = 17;
inline constexpr int kJumpJet = 29, kHeatSink = 30;
inline constexpr int kLowerArmActuator = 31, kHandActuator = 32, kHatchet = 33;

inline bool IsKind(int index, ItemKind kind) {
  return index >= 0 && index < kCatalogueSize && kCatalogue[index].kind == kind;
}
inline bool IsWeapon(int index) { return IsKind(index, ItemKind::Weapon); }
inline bool IsAmmunition(int index) { return IsKind(index, ItemKind::Ammunition); }

extern const std::array<const char*, 12> kTonnageChoices;  // "-", "1".."10", "0.5"
// Rows of cboAmmo: no tonnage chosen, one ton, and the half ton that only
// machine-gun ammunition may have.
inline constexpr int kNoTonnageRow = 0, kOneTonRow = 1, kHalfTonRow = 11;
inline constexpr char kHalfTon[] = "0.5";
// Half a ton of machine-gun ammunition takes one slot under its own name.
inline constexpr char kHalfTonMgName[] = "Ammo(MG)x0.5";
inline bool IsHalfTonMg(int index, const std::string& ammo) {
  return index == kMachineGunAmmo && ammo == kHalfTon;
}

struct MountLocation {
  const char* text;
  int section;
  bool rear;
};
extern const std::array<MountLocation, kLocations> kMountLocations;

// Slot count and short name of an item already on the sheet or in a file,
// from its catalogue index and ammunition text; ammunition takes the
// leading number of its text. Empty for an index outside the catalogue.
struct ItemSlots {
  std::int16_t slotCount;
  std::string shortName;
};
std::optional<ItemSlots> StoredItemSlots(int index, const std::string& ammoText);

void GetWeaponInfo(WindowModel& m, SlotState& st);

}  // namespace talvrin
