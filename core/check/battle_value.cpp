#include "core/check/battle_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/check/rules.h"
#include "core/sheet/catalogue.h"

namespace talvrin {

namespace {

// Battle Value 2.0, TechManual's Battle Value chapter (the BattleMech
// worksheet): the defensive and offensive battle ratings, for a pilot of
// gunnery 4 and piloting 5 (skill multiplier 1).
constexpr double kArmourFactor = 2.5, kStructureFactor = 1.5, kGyroFactor = 0.5;
constexpr double kExplosivePerSlot = 15;  // every ammunition; no CASE anywhere
constexpr double kHatchetFactor = 1.5;    // BV of a hatchet per point of damage
constexpr long long kBaseHeatEfficiency = 6;
constexpr long long kRunningHeat = 2, kLeastJumpingHeat = 3;

// Target movement modifier by the hexes moved (Total Warfare's movement
// modifier table): the first MP of each band.
constexpr long long kTmmBands[] = {3, 5, 7, 10, 18, 25};

long long Tmm(long long mp) {
  long long tmm = 0;
  for (long long band : kTmmBands)
    if (mp >= band) ++tmm;
  return tmm;
}

double RoundTo2(double x) { return std::round(x * 100) / 100; }

struct Fired {
  double bv;
  long long heat;
};

}  // namespace

std::optional<BattleValueParts> BattleValue(const SheetValues& v, const DesignCheck& c) {
  if (!c.engine) return std::nullopt;
  BattleValueParts p;
  const long long run = std::max(0LL, v.run), jump = std::max(0LL, v.jump);

  long long structure = 0, ammoSlots = 0;
  for (long long s : v.structure) structure += s;
  std::vector<Fired> front, rear;
  double frontBv = 0, rearBv = 0, hatchet = 0;
  std::array<double, kCatalogueSize> weaponBv{}, ammoBv{};
  for (const FittedRow& item : v.fitted) {
    const CatalogueItem& f = kCatalogue[item.index];
    if (f.kind == ItemKind::Ammunition) {
      ammoSlots += (item.halfTons + 1) / 2;  // half a ton of rounds takes a slot too
      ammoBv[item.index] += f.bv * double(item.halfTons) / 2;
    } else if (f.kind == ItemKind::Weapon) {
      weaponBv[item.index] += f.bv;
      (item.rear ? rear : front).push_back({double(f.bv), f.heat});
      (item.rear ? rearBv : frontBv) += f.bv;
    } else if (f.kind == ItemKind::Hatchet) {
      hatchet += kHatchetFactor * double(rules::HatchetDamage(c.tons));
    }
  }

  p.defensive = kArmourFactor * double(c.armourPoints) + kStructureFactor * double(structure) +
                kGyroFactor * double(c.tons) - kExplosivePerSlot * double(ammoSlots);
  p.defensive = std::max(1.0, p.defensive);
  p.defensiveFactor = 1 + double(std::max(Tmm(run), jump > 0 ? Tmm(jump + 1) : 0)) / 10;
  p.defensive *= p.defensiveFactor;

  // The arc that carries less counts half; the rear when both carry as much.
  for (Fired& w : rearBv > frontBv ? front : rear) w.bv /= 2;
  std::vector<Fired> weapons = front;
  weapons.insert(weapons.end(), rear.begin(), rear.end());
  std::stable_sort(weapons.begin(), weapons.end(), [](const Fired& a, const Fired& b) {
    return a.bv != b.bv ? a.bv > b.bv : a.heat < b.heat;
  });
  const long long movementHeat =
      std::max(kRunningHeat, jump > 0 ? std::max(jump, kLeastJumpingHeat) : 0);
  const long long efficiency = kBaseHeatEfficiency + v.heatSinks - movementHeat;
  long long heat = 0;
  double offensive = 0;
  for (const Fired& w : weapons) {
    offensive += w.heat > 0 && heat >= efficiency ? w.bv / 2 : w.bv;
    heat += w.heat;
  }
  for (int i = 0; i < kCatalogueSize; ++i)
    if (IsAmmunition(i)) offensive += std::min(ammoBv[i], weaponBv[kCatalogue[i].ammoFor]);
  offensive += hatchet + double(c.tons);
  const double mp = double(run + (jump + 1) / 2);
  p.speedFactor = RoundTo2(std::pow((mp - 5) / 10 + 1, 1.2));
  p.offensive = offensive * p.speedFactor;
  p.total = std::llround(p.defensive + p.offensive);
  return p;
}

namespace {

// The TechManual's BattleMech cost table, C-bills: fixed, per ton of the
// 'Mech, per actuator and per ton of the 'Mech, and per ton of a part.
constexpr long long kCockpit = 200'000, kLifeSupport = 50'000;
constexpr long long kSensorsPerTon = 2'000, kMusculaturePerTon = 2'000, kStructurePerTon = 400;
constexpr long long kUpperArmPerTon = 100, kUpperLegPerTon = 150, kLowerLegPerTon = 80,
                    kFootPerTon = 120;
constexpr long long kEnginePerRatingTon = 5'000, kEngineDivisor = 75;
constexpr long long kGyroPerTon = 300'000, kArmourPerTon = 10'000;
constexpr long long kJumpJetFactor = 200;  // × tonnage × jets²

}  // namespace

std::optional<long long> Cost(const SheetValues& v, const DesignCheck& c) {
  if (!c.engine || !c.gyro) return std::nullopt;
  using Wide = __int128;
  const Wide tons = c.tons;
  Wide parts = kCockpit + kLifeSupport +
               (kSensorsPerTon + kMusculaturePerTon + kStructurePerTon +
                2 * (kUpperArmPerTon + kUpperLegPerTon + kLowerLegPerTon + kFootPerTon)) *
                   tons;
  parts += Wide(kGyroPerTon) * (*c.gyro / 2);
  parts += Wide(kJumpJetFactor) * tons * c.jumpJets * c.jumpJets;
  parts += Wide(kCatalogue[kHeatSink].cost) * std::max(0LL, c.heatSinks - rules::kFreeHeatSinks);
  parts += Wide(kArmourPerTon / 2) * c.armour;
  for (const FittedRow& item : v.fitted) {
    const CatalogueItem& f = kCatalogue[item.index];
    if (f.kind == ItemKind::Weapon)
      parts += f.cost;
    else if (f.kind == ItemKind::Actuator)
      parts += Wide(f.cost) * tons;
    else if (f.kind == ItemKind::Hatchet)
      parts += Wide(f.cost) * rules::HatchetHalfTons(c.tons) / 2;
  }
  // The engine's share is a fraction of a C-bill: everything in 75ths, and
  // the tonnage multiplier (1 + tons / 100) in hundredths, rounded once.
  const Wide scaled =
      (parts * kEngineDivisor + Wide(kEnginePerRatingTon) * c.rating * tons) * (100 + tons);
  const Wide divisor = Wide(kEngineDivisor) * 100;
  const Wide cost = (scaled + divisor / 2) / divisor;
  if (cost > std::numeric_limits<long long>::max()) return std::nullopt;
  return static_cast<long long>(cost);
}

}  // namespace talvrin
