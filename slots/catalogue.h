// The fixed choice lists of fitting: catalogue, tonnages and mount locations.
// Stored designs refer to items and places by their index, so the order of
// each list is part of the file format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/window_model.h"

namespace talvrin {

struct CatalogueItem {
  const char* displayName;
  const char* shortName;
  std::int16_t slots;  // ammunition: 0, the tonnage decides
};

inline constexpr int kCatalogueSize = 34;
extern const std::array<CatalogueItem, kCatalogueSize> kCatalogue;

inline constexpr bool IsAmmunition(int index) { return index >= 17 && index <= 28; }
inline constexpr int kMachineGunAmmo = 17;

extern const std::array<const char*, 12> kTonnageChoices;  // "-", "1".."10", "0.5"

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

void GetWeaponInfo(WindowModel& m);

}  // namespace talvrin
