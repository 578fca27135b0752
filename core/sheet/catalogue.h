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

struct CatalogueItem {
  const char* displayName;
  const char* shortName;
  std::int16_t slots;  // ammunition: 0, the tonnage decides
};

inline constexpr int kCatalogueSize = 34;
extern const std::array<CatalogueItem, kCatalogueSize> kCatalogue;

// Catalogue indices that the rules single out.
inline constexpr int kFirstAmmo = 17, kLastAmmo = 28;
inline constexpr int kMachineGunAmmo = kFirstAmmo;
inline constexpr int kJumpJet = 29, kHeatSink = 30;
inline constexpr bool IsAmmunition(int index) { return index >= kFirstAmmo && index <= kLastAmmo; }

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
  std::int16_t slots;
  std::string shortName;
};
std::optional<ItemSlots> StoredItemSlots(int index, const std::string& ammoText);

void GetWeaponInfo(WindowModel& m, SlotState& st);

}  // namespace talvrin
