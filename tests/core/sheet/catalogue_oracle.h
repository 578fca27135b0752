// The catalogue, the mount locations and the slot table as they should be,
// typed out here on purpose: tests check the program against these, never
// against the program's own tables.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace talvrin::testing {

enum Item : int {
  kMachineGun = 0,
  kSmallLaser = 1,
  kMediumLaser = 2,
  kLargeLaser = 3,
  kPpc = 4,
  kAc2 = 5,
  kAc20 = 8,
  kLrm10 = 11,
  kLrm15 = 12,
  kLrm20 = 13,
  kSrm6 = 16,
  kAmmoMg = 17,
  kAmmoAc2 = 18,
  kAmmoAc10 = 20,
  kAmmoSrm2 = 26,
  kAmmoSrm6 = 28,
  kJumpJet = 29,
  kHeatSink = 30,
  kLowerArm = 31,
  kHand = 32,
  kHatchet = 33,
};

enum Location : int {
  kAtHead = 0,
  kAtCt,
  kAtCtRear,
  kAtRt,
  kAtRtRear,
  kAtLt,
  kAtLtRear,
  kAtRArm,
  kAtLArm,
  kAtRLeg,
  kAtLLeg,
};

// cboAmmo rows: 1 to 10 are that many tons.
constexpr int kNoTons = 0;
constexpr int kHalfTon = 11;
inline const std::array<const char*, 12> kTonnage = {"-", "1", "2", "3", "4",  "5",
                                                     "6", "7", "8", "9", "10", "0.5"};

// Each item as the BattleTech TechManual's weapons and equipment tables give
// it. Tons as the check shows them, nullptr where the design decides; 0 for
// no range and no minimum range; -1 for no weapon fed. BV 2.0 and C-bills
// from the TechManual's weapon and equipment tables: ammunition per ton, an
// actuator per ton of the 'Mech, the hatchet per ton of its own; -1 where
// the design decides. Checked against published figures: Small Laser 9
// and AC/20 178 (mordel.net's equipment pages, citing TechManual pp. 227,
// 208), SRM 2 21 with 3 a ton of its rounds and Machine Gun 5 with 1 a ton
// (mordel.net's BV breakdowns of the Riverjack SRM-2 and the Riverjack),
// Medium Laser 46 and AC/10 123 with 15 a ton (sarna.net), Large Laser 123
// and PPC 176 (a players' comparison on the BattleTech forum); the LRM 20, the
// SRM 6 and the rounds of both and of the AC/20 together through the Atlas
// AS7-D's published 1,897 (the check's test of canonical designs); the
// others as the TechManual's BV table (p. 317) gives them, not yet seen in
// a source.
struct CatalogueRow {
  const char* display;
  const char* shortName;
  int slotCount;  // ammunition: the tonnage decides
  const char* tons;
  int heat, damage;
  int missiles;  // damage is per missile of a rack this size; 0: per shot
  int minRange, shortRange, mediumRange, longRange;
  int ammoFor, shotsPerTon;
  int bv;
  long long cost;
};
// clang-format off
inline const std::array<CatalogueRow, 34> kItems = {{
    {"Machine Gun",           "MG",       1, "0.5", 0,  2,  0, 0, 1,  2,  3, -1, 0, 5, 5000},
    {"Small Laser",           "SL",       1, "0.5", 1,  3,  0, 0, 1,  2,  3, -1, 0, 9, 11250},
    {"Medium Laser",          "ML",       1, "1",   3,  5,  0, 0, 3,  6,  9, -1, 0, 46, 40000},
    {"Large Laser",           "LL",       2, "5",   8,  8,  0, 0, 5, 10, 15, -1, 0, 123, 100000},
    {"PPC",                   "PPC",      3, "7",  10, 10,  0, 3, 6, 12, 18, -1, 0, 176, 200000},
    {"Auto Canon 2",          "AC2",      1, "6",   1,  2,  0, 4, 8, 16, 24, -1, 0, 37, 75000},
    {"Auto Canon 5",          "AC5",      4, "8",   1,  5,  0, 3, 6, 12, 18, -1, 0, 70, 125000},
    {"Auto Canon 10",         "AC10",     7, "12",  3, 10,  0, 0, 5, 10, 15, -1, 0, 123, 200000},
    {"Auto Canon 20",         "AC20",    10, "14",  7, 20,  0, 0, 3,  6,  9, -1, 0, 178, 300000},
    {"Flamer",                "Flamer",   1, "1",   3,  2,  0, 0, 1,  2,  3, -1, 0, 6, 7500},
    {"Long Range Missile 5",  "LRM5",     1, "2",   2,  1,  5, 6, 7, 14, 21, -1, 0, 45, 30000},
    {"Long Range Missile 10", "LRM10",    2, "5",   4,  1, 10, 6, 7, 14, 21, -1, 0, 90, 100000},
    {"Long Range Missile 15", "LRM15",    2, "7",   5,  1, 15, 6, 7, 14, 21, -1, 0, 136, 175000},
    {"Long Range Missile 20", "LRM20",    5, "10",  6,  1, 20, 6, 7, 14, 21, -1, 0, 181, 250000},
    {"Short Range Missile 2", "SRM2",     1, "1",   2,  2,  2, 0, 3,  6,  9, -1, 0, 21, 10000},
    {"Short Range Missile 4", "SRM4",     1, "2",   3,  2,  4, 0, 3,  6,  9, -1, 0, 39, 60000},
    {"Short Range Missile 6", "SRM6",     2, "3",   4,  2,  6, 0, 3,  6,  9, -1, 0, 59, 80000},
    {"Ammo(MG)",    "Ammo(MG)",    0, nullptr, 0, 0, 0, 0, 0, 0, 0,  0, 200, 1, 1000},
    {"Ammo(AC2)",   "Ammo(AC2)",   0, nullptr, 0, 0, 0, 0, 0, 0, 0,  5,  45, 5, 1000},
    {"Ammo(AC5)",   "Ammo(AC5)",   0, nullptr, 0, 0, 0, 0, 0, 0, 0,  6,  20, 9, 4500},
    {"Ammo(AC10)",  "Ammo(AC10)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0,  7,  10, 15, 6000},
    {"Ammo(AC20)",  "Ammo(AC20)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0,  8,   5, 22, 10000},
    {"Ammo(LRM5)",  "Ammo(LRM5)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0, 10,  24, 6, 30000},
    {"Ammo(LRM10)", "Ammo(LRM10)", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 11,  12, 11, 30000},
    {"Ammo(LRM15)", "Ammo(LRM15)", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 12,   8, 17, 30000},
    {"Ammo(LRM20)", "Ammo(LRM20)", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 13,   6, 23, 30000},
    {"Ammo(SRM2)",  "Ammo(SRM2)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0, 14,  50, 3, 27000},
    {"Ammo(SRM4)",  "Ammo(SRM4)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0, 15,  25, 5, 27000},
    {"Ammo(SRM6)",  "Ammo(SRM6)",  0, nullptr, 0, 0, 0, 0, 0, 0, 0, 16,  15, 7, 27000},
    {"Jump Jet",     "JJ",           1, nullptr, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1},
    {"Heat Sink",    "HS",           1, nullptr, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 2000},
    {"前腕駆動装置", "前腕駆動装置", 1, "0",     0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 50},
    {"手駆動装置",   "手駆動装置",   1, "0",     0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 80},
    {"Hatchet",      "Hatchet",      1, nullptr, 0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 5000},
}};
// clang-format on

struct LocationRow {
  const char* text;
  int section;
  bool rear;
};
inline const std::array<LocationRow, 11> kLocs = {{
    {"頭部", 0, false},
    {"胴中央", 1, false},
    {"胴中央背面", 1, true},
    {"右胴", 2, false},
    {"右胴背面", 2, true},
    {"左胴", 3, false},
    {"左胴背面", 3, true},
    {"右腕", 4, false},
    {"左腕", 5, false},
    {"右脚", 6, false},
    {"左脚", 7, false},
}};

constexpr std::array<int, 8> kFirstFree = {3, 10, 0, 0, 2, 2, 4, 4};
constexpr std::array<int, 8> kCapacity = {4, 12, 12, 12, 12, 12, 6, 6};

inline const std::array<std::vector<std::string>, 8> kInitial = {{
    {"1：生命維持装置", "2：センサー", "3：操縦席", "4：", "5：センサー", "6：生命維持装置"},
    {"1-1：エンジン", "1-2：エンジン", "1-3：エンジン", "1-4：ジャイロ", "1-5：ジャイロ",
     "1-6：ジャイロ", "2-1：ジャイロ", "2-2：ジャイロ", "2-3：エンジン", "2-4：エンジン", "2-5：",
     "2-6："},
    {"1-1：", "1-2：", "1-3：", "1-4：", "1-5：", "1-6：", "2-1：", "2-2：", "2-3：", "2-4：",
     "2-5：", "2-6："},
    {"1-1：", "1-2：", "1-3：", "1-4：", "1-5：", "1-6：", "2-1：", "2-2：", "2-3：", "2-4：",
     "2-5：", "2-6："},
    {"1-1：肩", "1-2：上腕駆動装置", "1-3：", "1-4：", "1-5：", "1-6：", "2-1：", "2-2：", "2-3：",
     "2-4：", "2-5：", "2-6："},
    {"1-1：肩", "1-2：上腕駆動装置", "1-3：", "1-4：", "1-5：", "1-6：", "2-1：", "2-2：", "2-3：",
     "2-4：", "2-5：", "2-6："},
    {"1：腰", "2：大腿駆動装置", "3：下腿駆動装置", "4：足駆動装置", "5：", "6："},
    {"1：腰", "2：大腿駆動装置", "3：下腿駆動装置", "4：足駆動装置", "5：", "6："},
}};

}  // namespace talvrin::testing
