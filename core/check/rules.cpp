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
