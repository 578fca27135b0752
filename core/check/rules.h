// The rules of construction for the check and the record sheet, in one
// place. Inner Sphere 'Mechs of the catalogue's era: standard fusion engine,
// gyro, cockpit, structure and armour, single heat sinks. From the
// BattleTech rule book's BattleMech construction chapter (engine, gyro,
// cockpit, armour and jump jet tables) and for the heat scale from its heat
// chapter; the items' own figures are the catalogue's.
#pragma once

#include <array>
#include <optional>

#include "core/check/tons.h"

namespace talvrin::rules {

inline constexpr int kMinRating = 10, kMaxRating = 400, kRatingStep = 5;
// Standard fusion engine weight by rating; empty for a rating the table has
// no row for (not a multiple of 5, below 10 or above 400).
std::optional<HalfTons> EngineHalfTons(long long rating);

inline constexpr int kCockpitTons = 3;
inline constexpr int kFreeHeatSinks = 10;        // come with the engine, no weight
inline constexpr int kRatingPerEngineSink = 25;  // heat sinks the engine holds without slots
inline constexpr int kHeadArmourMax = 9;
inline constexpr int kArmourPointsPerTon = 16;

// Jump jet weight by the 'Mech's tonnage.
HalfTons JumpJetHalfTons(long long tons);
// A hatchet weighs a fifteenth of the 'Mech, rounded up, and strikes for a fifth.
HalfTons HatchetHalfTons(long long tons);
long long HatchetDamage(long long tons);

// The heat scale: the effects of each heat level that has any.
struct HeatEffect {
  int level;
  const char* text;
};
extern const std::array<HeatEffect, 17> kHeatScale;
inline constexpr int kHeatScaleTop = 30;

// Consciousness roll target for each of the pilot's six hit boxes; 0 for
// the sixth, which kills.
inline constexpr std::array<int, 6> kConsciousness = {3, 5, 7, 10, 11, 0};

}  // namespace talvrin::rules
