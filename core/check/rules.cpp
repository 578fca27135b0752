#include "core/check/rules.h"

namespace talvrin::rules {

namespace {

// Standard fusion engine, ratings 10 to 400 in steps of 5, in half tons.
constexpr std::array<unsigned char, (kMaxRating - kMinRating) / kRatingStep + 1> kEngine = {
    1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  6,  7,
    7,  8,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 12, 14, 14, 15, 15, 16, 17, 17,
    18, 19, 20, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35, 36, 38, 39,
    41, 43, 45, 47, 49, 51, 54, 57, 59, 63, 66, 69, 73, 77, 82, 87, 92, 98, 105};

}  // namespace

std::optional<HalfTons> EngineHalfTons(long long rating) {
  if (rating < kMinRating || rating > kMaxRating || rating % kRatingStep != 0) return std::nullopt;
  return kEngine[(rating - kMinRating) / kRatingStep];
}

HalfTons JumpJetHalfTons(long long tons) { return tons <= 55 ? 1 : tons <= 85 ? 2 : 4; }

HalfTons HatchetHalfTons(long long tons) { return 2 * ((tons + 14) / 15); }

long long HatchetDamage(long long tons) { return tons / 5; }

// tons in half tons, heat, damage, per missile, missiles, minimum, short,
// medium, long, ammunition for, shots per ton
const std::array<ItemFacts, kCatalogueSize> kItemFacts = {{
    {true, 1, 0, 2, false, 0, kNone, 1, 2, 3, kNone, 0},      // Machine Gun
    {true, 1, 1, 3, false, 0, kNone, 1, 2, 3, kNone, 0},      // Small Laser
    {true, 2, 3, 5, false, 0, kNone, 3, 6, 9, kNone, 0},      // Medium Laser
    {true, 10, 8, 8, false, 0, kNone, 5, 10, 15, kNone, 0},   // Large Laser
    {true, 14, 10, 10, false, 0, 3, 6, 12, 18, kNone, 0},     // PPC
    {true, 12, 1, 2, false, 0, 4, 8, 16, 24, kNone, 0},       // Auto Canon 2
    {true, 16, 1, 5, false, 0, 3, 6, 12, 18, kNone, 0},       // Auto Canon 5
    {true, 24, 3, 10, false, 0, kNone, 5, 10, 15, kNone, 0},  // Auto Canon 10
    {true, 28, 7, 20, false, 0, kNone, 3, 6, 9, kNone, 0},    // Auto Canon 20
    {true, 2, 3, 2, false, 0, kNone, 1, 2, 3, kNone, 0},      // Flamer
    {true, 4, 2, 1, true, 5, 6, 7, 14, 21, kNone, 0},         // LRM 5
    {true, 10, 4, 1, true, 10, 6, 7, 14, 21, kNone, 0},       // LRM 10
    {true, 14, 5, 1, true, 15, 6, 7, 14, 21, kNone, 0},       // LRM 15
    {true, 20, 6, 1, true, 20, 6, 7, 14, 21, kNone, 0},       // LRM 20
    {true, 2, 2, 2, true, 2, kNone, 3, 6, 9, kNone, 0},       // SRM 2
    {true, 4, 3, 2, true, 4, kNone, 3, 6, 9, kNone, 0},       // SRM 4
    {true, 6, 4, 2, true, 6, kNone, 3, 6, 9, kNone, 0},       // SRM 6
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 0, 200},       // Ammo(MG)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 5, 45},        // Ammo(AC2)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 6, 20},        // Ammo(AC5)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 7, 10},        // Ammo(AC10)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 8, 5},         // Ammo(AC20)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 10, 24},       // Ammo(LRM5)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 11, 12},       // Ammo(LRM10)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 12, 8},        // Ammo(LRM15)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 13, 6},        // Ammo(LRM20)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 14, 50},       // Ammo(SRM2)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 15, 25},       // Ammo(SRM4)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, 16, 15},       // Ammo(SRM6)
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, kNone, 0},     // Jump Jet
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, kNone, 0},     // Heat Sink: by txtHeat
    {true, 0, 0, 0, false, 0, kNone, 0, 0, 0, kNone, 0},      // lower arm actuator
    {true, 0, 0, 0, false, 0, kNone, 0, 0, 0, kNone, 0},      // hand actuator
    {false, 0, 0, 0, false, 0, kNone, 0, 0, 0, kNone, 0},     // Hatchet
}};

const std::array<HeatEffect, 17> kHeatScale = {{
    {5, "移動 -1"},
    {8, "射撃 +1"},
    {10, "移動 -2"},
    {13, "射撃 +2"},
    {14, "停止 4+で回避"},
    {15, "移動 -3"},
    {17, "射撃 +3"},
    {18, "停止 6+で回避"},
    {19, "弾薬誘爆 4+で回避"},
    {20, "移動 -4"},
    {22, "停止 8+で回避"},
    {23, "弾薬誘爆 6+で回避"},
    {24, "射撃 +4"},
    {25, "移動 -5"},
    {26, "停止 10+で回避"},
    {28, "弾薬誘爆 8+で回避"},
    {30, "自動停止"},
}};

}  // namespace talvrin::rules
