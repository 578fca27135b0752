// The construction check: weight budgets worked out by hand, and each rule
// broken on its own next to the boundary that still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/check/check.h"
#include "core/check/rules.h"
#include "tests/core/window_fixture.h"

namespace talvrin::testing {

namespace {

// Catalogue indices and mount locations as the lists offer them.
enum Item {
  MG = 0,
  ML = 2,
  LargeLaser = 3,
  PPC = 4,
  AC5 = 6,
  AC10 = 7,
  AC20 = 8,
  LRM5 = 10,
  LRM20 = 13,
  SRM6 = 16,
  AmmoMG = 17,
  AmmoAC5 = 19,
  AmmoAC10 = 20,
  AmmoAC20 = 21,
  AmmoLRM5 = 22,
  AmmoLRM20 = 25,
  AmmoSRM6 = 28,
  JJ = 29,
  HS = 30,
  LowerArm = 31,
  Hand = 32,
  Hatchet = 33
};
enum Location { Head, CT, CTR, RT, RTR, LT, LTR, RA, LA, RL, LL };

class Design : public Window {
 public:
  // Weight row, walking and running MP, armour by mount location.
  void Sheet(int weightRow, const char* walk, const char* run,
             const std::vector<int>& armour = std::vector<int>(kLocations, 0)) {
    h.form.UserPick("cboWeight", weightRow);
    h.form.UserType("txtMP1", walk);
    h.form.UserType("txtMP2", run);
    for (int loc = 0; loc < kLocations; ++loc)
      h.form.UserType("txtMData(" + std::to_string(loc) + ")", std::to_string(armour[loc]));
  }
  void Fit(int item, int location, int tonnage = 0, int times = 1) {
    for (int i = 0; i < times; ++i) h.Fit(item, location, tonnage);
    ASSERT_TRUE(h.TakeMessages().empty()) << "fitting item " << item;
  }
  void HeatButton(const char* button, int times) {
    for (int i = 0; i < times; ++i) Click(button);
  }
  // A counter the user cannot type into, as a stored design may leave it;
  // any action brings the check up to date.
  void SetCounter(TextBoxControl& box, const char* text) {
    box.text = text;
    h.form.UserPick("cboEquip", m().cboEquip.Index());
  }
  std::string Fields() { return CheckFields(h.form.Check()); }
  std::string Findings() {
    std::string keys;
    for (const Finding& f : h.form.Check().findings) keys += (keys.empty() ? "" : ",") + f.key;
    return keys;
  }
};

// A 20-ton scout: walking 8, running 12, a Medium Laser, two Machine Guns,
// a ton of their ammunition, ten heat sinks of which the 160 engine holds
// six, and 64 armour points.
void Scout(Design& d) {
  d.Sheet(2, "8", "12", {8, 10, 2, 8, 2, 8, 2, 4, 4, 8, 8});
  d.Fit(ML, CT);
  d.Fit(MG, RA);
  d.Fit(MG, LA);
  d.Fit(AmmoMG, CT, 1);
  d.Fit(HS, RL, 0, 2);
  d.Fit(HS, LL, 0, 2);
  d.HeatButton("cmdHeatDel", 4);
}

// A 100-ton assault 'Mech: walking 3, running 5, twenty heat sinks of which
// the 300 engine holds twelve, an AC/20, an LRM 20, an SRM 6, four Medium
// Lasers (two rear), five tons of ammunition and 304 armour points.
void Assault(Design& d) {
  d.Sheet(18, "3", "5", {9, 47, 14, 32, 10, 32, 10, 34, 34, 41, 41});
  d.Fit(AC20, RT);
  d.Fit(AmmoAC20, RT, 2);
  d.Fit(LRM20, LT);
  d.Fit(SRM6, LT);
  d.Fit(AmmoLRM20, LT, 2);
  d.Fit(AmmoSRM6, LT, 1);
  d.Fit(ML, RA);
  d.Fit(ML, LA);
  d.Fit(ML, CTR, 0, 2);
  d.Fit(HS, RA, 0, 2);
  d.Fit(HS, LA, 0, 2);
  d.Fit(HS, RL, 0, 2);
  d.Fit(HS, LL, 0, 2);
  d.HeatButton("cmdHeatAdd", 2);
}

// 55 tons, walking 5 but running only 7, three jump jets, twelve heat
// sinks (the 275 engine holds eleven), an AC/5 and a Medium Laser with two
// tons of ammunition, and 169 armour points of which the right arm carries
// more than twice its structure.
void Raider(Design& d) {
  d.Sheet(9, "5", "7", {9, 26, 8, 20, 6, 20, 6, 20, 16, 19, 19});
  d.Fit(AC5, RT);
  d.Fit(AmmoAC5, RT, 2);
  d.Fit(ML, CT);
  d.Fit(JJ, RL, 0, 2);
  d.Fit(JJ, LL);
  d.Fit(HS, LT);
  d.HeatButton("cmdHeatAdd", 1);
}

// The Atlas AS7-D as published: the assault above with its arms' lower arm
// and hand actuators.
void Atlas(Design& d) {
  Assault(d);
  for (int arm : {RA, LA}) d.Fit(LowerArm, arm), d.Fit(Hand, arm);
}

// The Hatchetman HCT-3F as published: 45 tons, walking 4, running 6, four
// jump jets, eleven heat sinks, an AC/10 with two tons of ammunition in the
// centre torso, a Medium Laser in each arm, a Hatchet in the right and 104
// armour points.
void Hatchetman(Design& d) {
  d.Sheet(7, "4", "6", {9, 14, 4, 10, 3, 10, 3, 10, 10, 16, 15});
  d.Fit(AC10, RT);
  d.Fit(AmmoAC10, CT, 2);
  for (int arm : {RA, LA}) d.Fit(LowerArm, arm), d.Fit(Hand, arm), d.Fit(ML, arm);
  d.Fit(Hatchet, RA);
  d.Fit(JJ, RL, 0, 2);
  d.Fit(JJ, LL, 0, 2);
  d.Fit(HS, LT, 0, 4);
  d.HeatButton("cmdHeatDel", 3);
}

// 50 tons, walking 5, running 8: a 250 engine that holds all ten heat
// sinks, 23.5 tons used and nothing broken. The rules are broken on it one
// at a time.
void Open(Design& d) { d.Sheet(8, "5", "8"); }

}  // namespace

TEST(CheckBudget, HandWorkedDesignsWeighWhatTheRuleBookSays) {
  const struct {
    const char* name;
    void (*build)(Design&);
    const char* fields;
  } kCases[] = {
      {"scout", Scout,
       "used=20 max=20 engine=160 engineTons=6 gyro=2 cockpit=3 structure=2 armour=64 "
       "armourTons=4 heatSinks=10 heatSinkTons=0 jumpJets=0 jumpJetTons=0 weapons=2 ammo=1 "
       "heat=3 bv=432 cost=1511200 findings="},
      {"assault", Assault,
       "used=100 max=100 engine=300 engineTons=19 gyro=3 cockpit=3 structure=10 armour=304 "
       "armourTons=19 heatSinks=20 heatSinkTons=10 jumpJets=0 jumpJetTons=0 weapons=31 ammo=5 "
       "heat=29 bv=1897 cost=9360000 findings="},
      {"raider", Raider,
       "used=52.5 max=55 engine=275 engineTons=15.5 gyro=3 cockpit=3 structure=5.5 armour=169 "
       "armourTons=11 heatSinks=12 heatSinkTons=2 jumpJets=3 jumpJetTons=1.5 weapons=9 ammo=2 "
       "heat=4 bv=1007 cost=4383142 findings=armour(4),running"},
      {"open", Open,
       "used=23.5 max=50 engine=250 engineTons=12.5 gyro=3 cockpit=3 structure=5 armour=0 "
       "armourTons=0 heatSinks=10 heatSinkTons=0 jumpJets=0 jumpJetTons=0 weapons=0 ammo=0 "
       "heat=0 bv=263 cost=3372500 findings="},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Design d;
    c.build(d);
    EXPECT_EQ(d.Fields(), c.fields);
  }
}

TEST(CheckBudget, TheFrameSaysWhatIsLeftOrOverAndEachBrokenRule) {
  Design d;
  Raider(d);
  const auto caption = [&d](int i) { return d.m().lblCheck[i].caption; };
  EXPECT_EQ(caption(0), "重量 52.5 / 55 t　残り 2.5 t");
  EXPECT_EQ(caption(1), "右腕の装甲 20 は上限 18 を超えます。");
  EXPECT_EQ(caption(2), "走行時MP は 8 にします（歩行時MP×1.5）。");
  EXPECT_FALSE(d.m().lblCheck[3].visible);
  EXPECT_EQ(caption(4), "エンジン 275（15.5 t）　ジャイロ 3 t");
  EXPECT_EQ(caption(5), "コクピット 3 t　中枢 5.5 t");
  EXPECT_EQ(caption(6), "装甲 169 点（11 t）　放熱器 12（2 t）");
  EXPECT_EQ(caption(7), "戦闘価値 1,007　価格 4,383,142 C");
  EXPECT_EQ(caption(8), "ジャンプ 3（1.5 t）　武装 9 t");
  EXPECT_EQ(caption(9), "弾薬 2 t　発熱 4 / 放熱 12");

  d.Fit(LargeLaser, LT);  // five tons more: 2.5 over
  d.h.form.UserType("txtMP2", "8");
  EXPECT_EQ(caption(0), "重量 57.5 / 55 t　超過 2.5 t");
  EXPECT_EQ(caption(1), "重量が 2.5 t 超過しています。");
  EXPECT_EQ(caption(2), "右腕の装甲 20 は上限 18 を超えます。");

  // More findings than lines: the last line counts the rest.
  d.h.form.UserType("txtMP1", "0");
  d.h.form.UserType("txtMData(0)", "12");
  EXPECT_EQ(d.Findings(), "armour(0),armour(4),engine,running,jumping,heatsinks");
  EXPECT_EQ(caption(2), "右腕の装甲 20 は上限 18 を超えます。");
  EXPECT_EQ(caption(3), "ほか 4 件の問題があります。");
  EXPECT_EQ(caption(4), "エンジン 0・ジャイロ：計上不可");
  EXPECT_EQ(caption(7), "戦闘価値・価格：計上不可");

  Design clean;
  Scout(clean);
  EXPECT_EQ(clean.m().lblCheck[1].caption, "問題はありません。");
  EXPECT_EQ(clean.m().lblCheck[0].caption, "重量 20 / 20 t　残り 0 t");
}

TEST(CheckRules, EachRuleBrokenAloneAndItsBoundary) {
  const struct {
    const char* name;
    std::function<void(Design&)> change;
    const char* findings;
  } kCases[] = {
      // Weight: exactly the tonnage holds, half a ton more does not.
      {"full", [](Design& d) { d.Fit(AC20, RT), d.Fit(AC10, LT), d.Fit(MG, CT); }, ""},
      {"overweight", [](Design& d) { d.Fit(AC20, RT), d.Fit(AC10, LT), d.Fit(MG, CT, 0, 2); },
       "overweight"},
      // Armour: the head holds 9; a torso counts front and rear together.
      {"head 9", [](Design& d) { d.h.form.UserType("txtMData(0)", "9"); }, ""},
      {"head 10", [](Design& d) { d.h.form.UserType("txtMData(0)", "10"); }, "armour(0)"},
      {"centre 32",
       [](Design& d) {
         d.h.form.UserType("txtMData(1)", "30"), d.h.form.UserType("txtMData(2)", "2");
       },
       ""},
      {"centre 33",
       [](Design& d) {
         d.h.form.UserType("txtMData(1)", "30"), d.h.form.UserType("txtMData(2)", "3");
       },
       "armour(1)"},
      {"left torso 25",
       [](Design& d) {
         d.h.form.UserType("txtMData(5)", "20"), d.h.form.UserType("txtMData(6)", "5");
       },
       "armour(3)"},
      {"right arm 16", [](Design& d) { d.h.form.UserType("txtMData(7)", "16"); }, ""},
      {"right arm 17", [](Design& d) { d.h.form.UserType("txtMData(7)", "17"); }, "armour(4)"},
      {"left leg 25", [](Design& d) { d.h.form.UserType("txtMData(10)", "25"); }, "armour(7)"},
      {"negative armour counts 0", [](Design& d) { d.h.form.UserType("txtMData(7)", "-40"); }, ""},
      // Engine: a rating of 400 is the largest; no walking MP, no engine,
      // and so no heat sinks held by it.
      {"rating 400", [](Design& d) { d.Sheet(18, "4", "6"); }, ""},
      {"rating 500", [](Design& d) { d.Sheet(18, "5", "8"); }, "engine,heatsinks"},
      {"walking 0", [](Design& d) { d.Sheet(8, "0", "0"); }, "engine,heatsinks"},
      // Running MP: walking × 1.5 rounded up.
      {"running 7", [](Design& d) { d.h.form.UserType("txtMP2", "7"); }, "running"},
      {"running 8.4 reads 8", [](Design& d) { d.h.form.UserType("txtMP2", "8.4abc"); }, ""},
      // Jumping: the jets fitted, and no more than walking.
      {"two jets", [](Design& d) { d.Fit(JJ, RL, 0, 2); }, ""},
      {"jump 3 on two jets",
       [](Design& d) { d.Fit(JJ, RL, 0, 2), d.SetCounter(d.m().txtMP3, "3"); }, "jumping"},
      {"six jets", [](Design& d) { d.Fit(JJ, RL, 0, 2), d.Fit(JJ, LL, 0, 2), d.Fit(JJ, CT, 0, 2); },
       "jumping"},
      // Jump jets go in a torso or a leg; the first place that breaks it is named.
      {"jets in torso and leg", [](Design& d) { d.Fit(JJ, RTR), d.Fit(JJ, LL); }, ""},
      {"a jet in an arm", [](Design& d) { d.Fit(JJ, LA); }, "jumpjets"},
      {"a jet in the head", [](Design& d) { d.Fit(JJ, Head), d.Fit(JJ, RA); }, "jumpjets"},
      // Heat sinks: at least ten, and the engine's share without slots.
      {"nine", [](Design& d) { d.Click("cmdHeatDel"); }, "heatsinks"},
      {"eleven without slots", [](Design& d) { d.Click("cmdHeatAdd"); }, "heatsinks"},
      {"eleven, one fitted", [](Design& d) { d.Fit(HS, CT); }, ""},
      {"twelve, one fitted", [](Design& d) { d.Fit(HS, CT), d.Click("cmdHeatAdd"); }, "heatsinks"},
      // Ammunition needs one of its weapons.
      {"AC/20 with its ammunition", [](Design& d) { d.Fit(AC20, RT), d.Fit(AmmoAC20, RT, 1); }, ""},
      {"ammunition alone",
       [](Design& d) { d.Fit(AmmoLRM5, LT, 1), d.Fit(AmmoMG, CT, 11), d.Fit(AmmoAC20, LT, 1); },
       "ammo(17),ammo(21),ammo(22)"},
      // Actuators and the hatchet.
      {"hand on a lower arm", [](Design& d) { d.Fit(LowerArm, RA), d.Fit(Hand, RA); }, ""},
      {"hand alone", [](Design& d) { d.Fit(Hand, RA); }, "actuators(4)"},
      {"hatchet on both",
       [](Design& d) { d.Fit(LowerArm, LA), d.Fit(Hand, LA), d.Fit(Hatchet, LA); }, ""},
      {"hatchet on a lower arm only", [](Design& d) { d.Fit(LowerArm, LA), d.Fit(Hatchet, LA); },
       "actuators(5)"},
      {"hatchet in a torso", [](Design& d) { d.Fit(Hatchet, RT); }, "hatchet"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Design d;
    Open(d);
    c.change(d);
    EXPECT_EQ(d.Findings(), c.findings);
  }
}

TEST(CheckRules, WhatCannotBeComputedIsLeftOutOfTheTotal) {
  Design d;
  d.Sheet(18, "5", "8");
  EXPECT_EQ(d.Fields(),
            "used=13 max=100 engine=500 engineTons=- gyro=- cockpit=3 structure=10 armour=0 "
            "armourTons=0 heatSinks=10 heatSinkTons=0 jumpJets=0 jumpJetTons=0 weapons=0 ammo=0 "
            "heat=0 bv=- cost=- findings=engine,heatsinks");
  d.h.form.UserType("txtMP1", "-2");
  d.h.form.UserType("txtMP2", "-3");
  EXPECT_EQ(d.h.form.Check().rating, -200);
  EXPECT_EQ(d.Findings(), "engine,jumping,heatsinks");
}

TEST(CheckRules, ItemWeightsFollowTheTonnage) {
  // Jump jets: 0.5 t up to 55 tons, 1 t up to 85, 2 t above; a hatchet
  // weighs a fifteenth of the 'Mech, rounded up.
  const struct {
    int row;
    const char* jetTons;
    const char* hatchetTons;
  } kCases[] = {{0, "0.5", "1"}, {9, "0.5", "4"}, {10, "1", "4"},
                {15, "1", "6"},  {16, "2", "6"},  {18, "2", "7"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    Design d;
    d.Sheet(c.row, "1", "2");
    d.Fit(JJ, RL);
    EXPECT_EQ(TonsText(d.h.form.Check().jumpJetTons), c.jetTons);
    d.Fit(Hatchet, LA);
    EXPECT_EQ(TonsText(d.h.form.Check().weapons), c.hatchetTons);
  }
}

TEST(CheckRules, NumbersAreReadAsTheSheetReadsThem) {
  const struct {
    const char* text;
    long long value;
  } kCases[] = {{"1.5", 2},
                {"2.5", 2},
                {"3.5", 4},
                {"12abc", 12},
                {"", 0},
                {"abc", 0},
                {" 7 ", 7},
                {"-1.5", -2},
                {"1e99", 1'000'000'000},
                {"-2.50000000000000000001", -3},
                {"25e-1", 2},
                {"&H1F", 31},
                {"1e400", 0},
                {"0.5e1x", 5}};
  for (const auto& c : kCases) EXPECT_EQ(SheetNumber(c.text), c.value) << c.text;
  EXPECT_EQ(TonsText(105), "52.5");
  EXPECT_EQ(TonsText(0), "0");
  EXPECT_EQ(TonsText(1), "0.5");
}

TEST(CheckRules, CheckSheetAndSaveRoundTheExactDecimalAlike) {
  // A double makes 0.5 of the first, 1.5 of the second, 2.5 of the third and
  // 9.5 of the fourth, and then rounds them the other way.
  const struct {
    int location;
    const char* place;  // its armour group on the record sheet
    const char* typed;
    int stored;
  } kCases[] = {{CT, "胴中央", "0.50000000000000001", 1},
                {RT, "右胴", "1.4999999999999999999", 1},
                {LT, "左胴", "2.5000000000000000001", 3},
                {Head, "頭部", "9.4999999999999999999", 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    Design d;
    Open(d);
    d.h.form.UserType("txtCode", "RND-1");
    d.h.form.UserType("txtName", "Round");
    d.h.form.UserType("txtMData(" + std::to_string(c.location) + ")", c.typed);
    EXPECT_EQ(d.h.form.Check().armourPoints, c.stored);
    EXPECT_EQ(d.Findings(), "");  // the head's 9 is no more than it holds
    const std::string group = std::string(c.place) + "　" + std::to_string(c.stored);
    const Page page = d.h.form.RecordSheet();
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [&](const PageText& t) {
      return t.text == group;
    })) << group;

    d.Click("cmdSave");
    ASSERT_EQ(d.h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
    // What the save stored, as the window reads it back.
    Window reloaded(d.folder.Read());
    reloaded.h.form.UserChoose("optMode(1)");
    reloaded.Click("cmdSelect");
    EXPECT_EQ(reloaded.m().txtMData[c.location].text, std::to_string(c.stored));
  }
}

TEST(CheckRules, EngineTableKeepsItsPublishedRows) {
  const struct {
    int rating;
    rules::HalfTons halfTons;
  } kRows[] = {{10, 1},   {95, 6},   {160, 12}, {170, 12}, {245, 24},
               {275, 31}, {300, 38}, {340, 54}, {380, 82}, {400, 105}};
  for (const auto& r : kRows) EXPECT_EQ(rules::EngineHalfTons(r.rating), r.halfTons) << r.rating;
  // Heavier with every step, never lighter.
  for (int r = rules::kMinRating + rules::kRatingStep; r <= rules::kMaxRating; r += 5)
    EXPECT_GE(*rules::EngineHalfTons(r), *rules::EngineHalfTons(r - 5)) << r;
  EXPECT_FALSE(rules::EngineHalfTons(5));
  EXPECT_FALSE(rules::EngineHalfTons(405));
  EXPECT_FALSE(rules::EngineHalfTons(162));
}

// Battle Value and price worked by hand on the open design (50 t, running 8,
// no armour): defensive (83 structure × 1.5 + 25 gyro) × 1.3 = 194.35, the
// speed factor of 8 MP 1.37, the chassis 3,372,500 C.
TEST(CheckWorth, HandWorkedDesignsAreWorthWhatTheRuleBookSays) {
  const struct {
    const char* name;
    std::function<void(Design&)> change;
    const char* worth;
  } kCases[] = {
      {"bare: 194.35 + 50 × 1.37", [](Design&) {}, "bv=263 cost=3372500"},
      // Heat efficiency 6 + 10 - 2 = 14: the second PPC crosses it and counts
      // full, the third half; the Machine Guns make no heat and count full.
      {"heat over the efficiency",
       [](Design& d) { d.Fit(PPC, RT), d.Fit(PPC, LT), d.Fit(PPC, RA), d.Fit(MG, LA, 0, 2); },
       "bv=879 cost=4287500"},
      // Equal BV, the lower heat first: the AC/10 (3) before the Large Laser
      // (8) keeps all three under 14; the other way the AC/10 would count half.
      {"ties by heat", [](Design& d) { d.Fit(PPC, RT), d.Fit(LargeLaser, LT), d.Fit(AC10, LT); },
       "bv=841 cost=4122500"},
      // The rear carries more (123 + 46 against 46): the front counts half.
      {"rear over front", [](Design& d) { d.Fit(ML, CT), d.Fit(LargeLaser, RTR), d.Fit(ML, LTR); },
       "bv=526 cost=3642500"},
      {"front over rear", [](Design& d) { d.Fit(LargeLaser, RT), d.Fit(ML, CTR); },
       "bv=463 cost=3582500"},
      // Eight tons of rounds: -15 a slot, and their BV capped at the gun's 5;
      // the price leaves them out.
      {"ammunition over the cap", [](Design& d) { d.Fit(MG, RA), d.Fit(AmmoMG, RT, 8); },
       "bv=121 cost=3380000"},
      // Jumping 10 (the sheet's figure, over walking): TMM 4 from 11, movement
      // heat 10, 13 MP for the speed factor 2.02.
      {"jumping faster than running", [](Design& d) { d.SetCounter(d.m().txtMP3, "10"); },
       "bv=310 cost=3372500"},
      {"no engine", [](Design& d) { d.h.form.UserType("txtMP1", "0"); }, "bv=- cost=-"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Design d;
    Open(d);
    c.change(d);
    const std::string fields = d.Fields();
    const auto from = fields.find(" bv="), to = fields.find(" findings=");
    EXPECT_EQ(fields.substr(from + 1, to - from - 1), c.worth);
  }
}

// The Master Unit List's figures of canonical designs; its prices hold the
// ammunition, inside the tonnage multiplier.
TEST(CheckWorth, CanonicalDesignsMatchTheirPublishedFigures) {
  const struct {
    const char* name;
    void (*build)(Design&);
    long long bv, price, tons, ammunitionPrice;
  } kCases[] = {
      {"Locust LCT-1V", Scout, 432, 1'512'400, 20, 1'000},
      {"Hatchetman HCT-3F", Hatchetman, 854, 3'129'390, 45, 2 * 6'000},
      {"Atlas AS7-D", Atlas, 1'897, 9'626'000, 100, 2 * 10'000 + 2 * 30'000 + 27'000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Design d;
    c.build(d);
    const DesignCheck& check = d.h.form.Check();
    EXPECT_EQ(check.findings.size(), 0u) << d.Findings();
    EXPECT_EQ(check.bv, c.bv);
    ASSERT_TRUE(check.cost);
    EXPECT_EQ(*check.cost + c.ammunitionPrice * (100 + c.tons) / 100, c.price);
  }
}

}  // namespace talvrin::testing
