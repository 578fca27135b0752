// The rule tables of play against a copy typed out of the rule books, and the
// pilot-adjusted Battle Value by the skill multiplier table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check/play_tables.h"

namespace talvrin::testing {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Total Warfare's and the TechManual's tables, typed out again.
struct Expected {
  const char* title;
  std::vector<std::string> header;
  Rows rows;
};

const std::vector<Expected>& Typed() {
  static const std::vector<Expected> typed = {
      {"命中判定の修正",
       {"状況", "修正"},
       {{"基本値", "射撃技能"},
        {"近距離 / 中距離 / 長距離", "+0 / +2 / +4"},
        {"最小射程内", "+1（最小射程 − 距離 + 1）"},
        {"攻撃側：静止 / 歩行 / 走行", "+0 / +1 / +2"},
        {"攻撃側：ジャンプ", "+3"},
        {"疎林 / 密林（途中 1 ヘクスごと、目標の地形も）", "+1 / +2"},
        {"部分遮蔽", "+1"},
        {"熱 8–12 / 13–16 / 17–23 / 24+", "+1 / +2 / +3 / +4"}}},
      {"目標移動修正",
       {"移動ヘクス数", "修正"},
       {{"0–2", "+0"},
        {"3–4", "+1"},
        {"5–6", "+2"},
        {"7–9", "+3"},
        {"10–17", "+4"},
        {"18–24", "+5"},
        {"25+", "+6"},
        {"ジャンプした", "さらに +1"}}},
      {"命中部位（2D6）",
       {"2D6", "左側面", "正面・背面", "右側面"},
       {{"2*", "左胴*", "胴中央*", "右胴*"},
        {"3", "左脚", "右腕", "右脚"},
        {"4", "左腕", "右腕", "右腕"},
        {"5", "左腕", "右脚", "右腕"},
        {"6", "左脚", "右胴", "右脚"},
        {"7", "左胴", "胴中央", "右胴"},
        {"8", "胴中央", "左胴", "胴中央"},
        {"9", "右胴", "左脚", "左胴"},
        {"10", "右腕", "左腕", "左腕"},
        {"11", "右脚", "左腕", "左脚"},
        {"12", "頭", "頭", "頭"}}},
      {"パンチ命中部位（1D6）",
       {"1D6", "左側面", "正面・背面", "右側面"},
       {{"1", "左胴", "左腕", "右胴"},
        {"2", "左胴", "左胴", "右胴"},
        {"3", "胴中央", "胴中央", "胴中央"},
        {"4", "左腕", "右胴", "右腕"},
        {"5", "左腕", "右腕", "右腕"},
        {"6", "頭", "頭", "頭"}}},
      {"キック命中部位（1D6）",
       {"1D6", "左側面", "正面・背面", "右側面"},
       {{"1–3", "左脚", "右脚", "右脚"}, {"4–6", "左脚", "左脚", "右脚"}}},
      {"クラスター命中（2D6）",
       {"2D6", "2", "4", "5", "6", "10", "15", "20"},
       {{"2", "1", "1", "1", "2", "3", "5", "6"},
        {"3", "1", "2", "2", "2", "3", "5", "6"},
        {"4", "1", "2", "2", "3", "4", "6", "9"},
        {"5", "1", "2", "3", "3", "6", "9", "12"},
        {"6", "1", "2", "3", "4", "6", "9", "12"},
        {"7", "1", "3", "3", "4", "6", "9", "12"},
        {"8", "2", "3", "3", "4", "6", "9", "12"},
        {"9", "2", "3", "4", "5", "8", "12", "16"},
        {"10", "2", "3", "4", "5", "8", "12", "16"},
        {"11", "2", "4", "5", "6", "10", "15", "20"},
        {"12", "2", "4", "5", "6", "10", "15", "20"}}},
      {"クリティカル判定（2D6）",
       {"2D6", "結果"},
       {{"2–7", "クリティカルなし"},
        {"8–9", "クリティカル 1"},
        {"10–11", "クリティカル 2"},
        {"12", "頭・腕・脚：その部位が吹き飛ぶ／胴：クリティカル 3"}}},
      {"格闘攻撃",
       {"攻撃", "命中値", "ダメージ"},
       {{"パンチ", "操縦 +0", "重量 ÷ 10（切上げ）"},
        {"キック", "操縦 −2", "重量 ÷ 5（切上げ）"},
        {"体当たり", "操縦 ＋ 操縦技能差", "重量 ÷ 10 ×（移動ヘクス数 − 1）；自機に目標重量 ÷ 10"},
        {"飛び蹴り（DFA）", "操縦 ＋ 操縦技能差", "重量 ÷ 10 × 3；自機の脚に重量 ÷ 5"},
        {"ハチェット", "操縦 −1", "重量 ÷ 5（切上げ）"}}},
      {"操縦判定が要るとき",
       {"状況", "修正"},
       {{"1 フェイズに 20 点以上のダメージ", "+1"},
        {"リアクター停止", "+3"},
        {"脚・足の駆動装置の破壊 / 股関節の破壊", "+1 / +2"},
        {"ジャイロへの命中", "+3"},
        {"キックされた / キックを外した", "0 / 0"},
        {"体当たり・DFA を受けた / 体当たりに成功", "+2 / +2"},
        {"DFA をした", "+4"},
        {"起き上がる", "0"}}},
  };
  return typed;
}

}  // namespace

TEST(PlayTables, EveryCellIsTheRuleBooksAndEachTableNamesItsSection) {
  const auto& tables = rules::PlayTables();
  ASSERT_EQ(tables.size(), Typed().size());
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(Typed()[i].title);
    EXPECT_EQ(tables[i].title, Typed()[i].title);
    EXPECT_FALSE(tables[i].section.empty());
    EXPECT_EQ(tables[i].header, Typed()[i].header);
    EXPECT_EQ(tables[i].rows, Typed()[i].rows);
  }
}

// The TechManual's skill multipliers, gunnery down, piloting across.
TEST(PlayTables, AdjustedBattleValueGoesByTheSkillMultiplierTable) {
  constexpr double kTyped[8][8] = {
      {2.42, 2.31, 2.21, 2.10, 1.93, 1.75, 1.68, 1.59},
      {2.21, 2.11, 2.02, 1.92, 1.76, 1.60, 1.54, 1.46},
      {1.93, 1.85, 1.76, 1.68, 1.54, 1.40, 1.35, 1.28},
      {1.66, 1.58, 1.51, 1.44, 1.32, 1.20, 1.16, 1.10},
      {1.38, 1.32, 1.26, 1.20, 1.10, 1.00, 0.95, 0.90},
      {1.31, 1.19, 1.13, 1.08, 0.99, 0.90, 0.86, 0.81},
      {1.24, 1.12, 1.07, 1.02, 0.94, 0.85, 0.81, 0.77},
      {1.17, 1.06, 1.01, 0.96, 0.88, 0.80, 0.76, 0.72},
  };
  // A BV of 10000 shows every multiplier's two places whole.
  for (int g = 0; g <= 7; ++g)
    for (int p = 0; p <= 7; ++p)
      EXPECT_EQ(rules::AdjustedBattleValue(10000, g, p),
                static_cast<long long>(kTyped[g][p] * 10000 + 0.5))
          << "gunnery " << g << " piloting " << p;

  const struct {
    long long bv;
    int gunnery, piloting;
    std::optional<long long> adjusted;
  } kCases[] = {
      {432, 4, 5, 432},    // the rule book's own pilot changes nothing
      {432, 3, 4, 570},    // 570.24
      {1299, 5, 6, 1117},  // 1117.14
      {50, 5, 7, 41},      // 40.5: a half rounds up
      {1897, 2, 3, 3187},  // 3186.96
      {432, 8, 5, std::nullopt},
      {432, 4, -1, std::nullopt},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(rules::AdjustedBattleValue(c.bv, c.gunnery, c.piloting), c.adjusted)
        << c.bv << " at " << c.gunnery << "/" << c.piloting;
}

}  // namespace talvrin::testing
