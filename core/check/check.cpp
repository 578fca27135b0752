#include "core/check/check.h"

#include <algorithm>
#include <cmath>

#include "core/check/battle_value.h"
#include "core/check/rules.h"
#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

using rules::HalfTons;

namespace {

std::string N(long long n) { return NumberText(n); }

// "3,467,000": thousands apart, as prices are read.
std::string Grouped(long long n) {
  std::string digits = N(n < 0 ? -n : n), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return (n < 0 ? "-" : "") + text;
}

HalfTons CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

}  // namespace

std::string TonsText(HalfTons h) {
  std::string text = NumberText(h / 2);
  if (h % 2 != 0) text = (h < 0 && h / 2 == 0 ? "-" : "") + text + ".5";
  return text;
}

DesignCheck CheckDesign(const WindowModel& m) { return CheckDesign(ReadSheet(m)); }

DesignCheck CheckDesign(const SheetValues& v) {
  DesignCheck c;
  const auto add = [&c](std::string key, std::string text) {
    c.findings.push_back({std::move(key), std::move(text)});
  };
  c.tons = v.tons;
  const long long walk = v.walk, run = v.run, jump = v.jump;
  c.heatSinks = v.heatSinks;
  std::array<long long, kSections> structure{};
  if (c.tons >= INT16_MIN && c.tons <= INT16_MAX)
    if (const auto row = WeightRow(static_cast<int>(c.tons)))
      for (int s = 0; s < kSections; ++s) structure[s] = kStructure[*row][s];
  std::array<long long, kSections> armour{};
  for (int loc = 0; loc < kLocations; ++loc) {
    armour[kMountLocations[loc].section] += v.armour[loc];
    c.armourPoints += v.armour[loc];
  }

  std::array<int, kCatalogueSize> count{};
  std::array<std::array<int, kCatalogueSize>, kSections> inSection{};
  for (const FittedRow& item : v.fitted) {
    ++count[item.index];
    ++inSection[item.section][item.index];
    // Jump jets and heat sinks are weighed by their counts below.
    const CatalogueItem& facts = kCatalogue[item.index];
    if (facts.kind == ItemKind::Hatchet)
      c.weapons += rules::HatchetHalfTons(c.tons);
    else if (facts.kind == ItemKind::Ammunition)
      c.ammo += item.halfTons;
    else
      c.weapons += item.halfTons;
    c.heat += facts.heat;
  }

  c.rating = c.tons * walk;
  if (walk >= 1 && c.rating <= rules::kMaxRating) {
    c.engine = rules::EngineHalfTons(c.rating);
    if (c.engine) c.gyro = 2 * CeilDiv(c.rating, 100);
  }
  c.cockpit = 2 * rules::kCockpitTons;
  c.structure = CeilDiv(2 * c.tons, 10);
  c.armour = CeilDiv(c.armourPoints, rules::kArmourPointsPerTon / 2);
  c.heatSinkTons = 2 * std::max(0LL, c.heatSinks - rules::kFreeHeatSinks);
  c.jumpJets = count[kJumpJet];
  c.jumpJetTons = c.jumpJets * rules::JumpJetHalfTons(c.tons);
  c.used = c.engine.value_or(0) + c.gyro.value_or(0) + c.cockpit + c.structure + c.armour +
           c.heatSinkTons + c.jumpJetTons + c.weapons + c.ammo;

  // Each line short enough for the frame's narrowest finding line.
  if (c.used > 2 * c.tons)
    add("overweight", "重量が " + TonsText(c.used - 2 * c.tons) + " t 超過しています。");
  for (int s = 0; s < kSections; ++s) {
    const long long limit = s == 0 ? rules::kHeadArmourMax : 2 * structure[s];
    if (armour[s] > limit)
      add("armour(" + N(s) + ")", std::string(kSectionNames[s]) + "の装甲 " + N(armour[s]) +
                                      " は上限 " + N(limit) + " を超えます。");
  }
  if (walk < 1)
    add("engine", "歩行時MP " + N(walk) + " ではエンジンを積めません。");
  else if (c.rating > rules::kMaxRating)
    add("engine",
        "エンジン定格 " + N(c.rating) + " は上限 " + N(rules::kMaxRating) + " を超えます。");
  const long long runRight = static_cast<long long>(std::ceil(1.5 * double(walk)));
  if (run != runRight) add("running", "走行時MP は " + N(runRight) + " にします（歩行時MP×1.5）。");
  if (jump > walk)
    add("jumping", "ジャンプ時MP は歩行時MP " + N(walk) + " 以下にします。");
  else if (jump != c.jumpJets)
    add("jumping", "ジャンプ時MP " + N(jump) + " をジェットの数 " + N(c.jumpJets) + " にします。");
  // The first place that breaks it is named; moving it shows the next.
  const auto misplacedJet = std::find_if(v.fitted.begin(), v.fitted.end(), [](const FittedRow& r) {
    return r.index == kJumpJet && (r.section == kHead || IsArm(r.section));
  });
  if (misplacedJet != v.fitted.end())
    add("jumpjets",
        std::string(kSectionNames[misplacedJet->section]) + "の Jump Jet は胴か脚に装備します。");
  const long long engineHolds = c.engine ? c.rating / rules::kRatingPerEngineSink : 0;
  const long long unslotted = c.heatSinks - count[kHeatSink];
  if (c.heatSinks < rules::kFreeHeatSinks)
    add("heatsinks",
        "放熱器 " + N(c.heatSinks) + " 基では " + N(rules::kFreeHeatSinks) + " 基に足りません。");
  else if (unslotted > engineHolds)
    add("heatsinks", "放熱器 " + N(unslotted - engineHolds) + " 基分の装備欄が足りません。");
  for (int i = 0; i < kCatalogueSize; ++i) {
    const int weapon = kCatalogue[i].ammoFor;
    if (IsAmmunition(i) && count[i] > 0 && count[weapon] == 0)
      add("ammo(" + N(i) + ")", std::string(kCatalogue[i].displayName) + " の " +
                                    kCatalogue[weapon].shortName + " がありません。");
  }
  for (int s : {kRightArm, kLeftArm}) {
    const auto& here = inSection[s];
    const bool lower = here[kLowerArmActuator] > 0, hand = here[kHandActuator] > 0;
    const std::string arm = kSectionNames[s];
    if (here[kHatchet] > 0 && !(lower && hand))
      add("actuators(" + N(s) + ")", arm + "の Hatchet に前腕・手駆動装置が要ります。");
    else if (hand && !lower)
      add("actuators(" + N(s) + ")", arm + "の手駆動装置に前腕駆動装置が要ります。");
  }
  if (count[kHatchet] > inSection[kRightArm][kHatchet] + inSection[kLeftArm][kHatchet])
    add("hatchet", "Hatchet は腕にしか装備できません。");
  if (const auto bv = BattleValue(v, c)) c.bv = bv->total;
  c.cost = Cost(v, c);
  return c;
}

std::string CheckFields(const DesignCheck& c) {
  const auto opt = [](const std::optional<HalfTons>& t) { return t ? TonsText(*t) : "-"; };
  const auto whole = [](const std::optional<long long>& n) { return n ? N(*n) : "-"; };
  std::string keys;
  for (const Finding& f : c.findings) keys += (keys.empty() ? "" : ",") + f.key;
  return "used=" + TonsText(c.used) + " max=" + N(c.tons) + " engine=" + N(c.rating) +
         " engineTons=" + opt(c.engine) + " gyro=" + opt(c.gyro) +
         " cockpit=" + TonsText(c.cockpit) + " structure=" + TonsText(c.structure) +
         " armour=" + N(c.armourPoints) + " armourTons=" + TonsText(c.armour) +
         " heatSinks=" + N(c.heatSinks) + " heatSinkTons=" + TonsText(c.heatSinkTons) +
         " jumpJets=" + N(c.jumpJets) + " jumpJetTons=" + TonsText(c.jumpJetTons) +
         " weapons=" + TonsText(c.weapons) + " ammo=" + TonsText(c.ammo) + " heat=" + N(c.heat) +
         " bv=" + whole(c.bv) + " cost=" + whole(c.cost) + " findings=" + keys;
}

std::string WeightLine(const DesignCheck& c) {
  const HalfTons left = 2 * c.tons - c.used;
  return "重量 " + TonsText(c.used) + " / " + N(c.tons) + " t　" +
         (left >= 0 ? "残り " + TonsText(left) : "超過 " + TonsText(-left)) + " t";
}

std::vector<std::string> BreakdownLines(const DesignCheck& c) {
  return {
      c.engine ? "エンジン " + N(c.rating) + "（" + TonsText(*c.engine) + " t）　ジャイロ " +
                     TonsText(*c.gyro) + " t"
               : "エンジン " + N(c.rating) + "・ジャイロ：計上不可",
      "コクピット " + TonsText(c.cockpit) + " t　中枢 " + TonsText(c.structure) + " t",
      "装甲 " + N(c.armourPoints) + " 点（" + TonsText(c.armour) + " t）　放熱器 " +
          N(c.heatSinks) + "（" + TonsText(c.heatSinkTons) + " t）",
      !c.bv && !c.cost ? "戦闘価値・価格：計上不可"
                       : "戦闘価値 " + (c.bv ? Grouped(*c.bv) : "-") + "　価格 " +
                             (c.cost ? Grouped(*c.cost) + " C" : "-"),
      "ジャンプ " + N(c.jumpJets) + "（" + TonsText(c.jumpJetTons) + " t）　武装 " +
          TonsText(c.weapons) + " t",
      "弾薬 " + TonsText(c.ammo) + " t　発熱 " + N(c.heat) + " / 放熱 " + N(c.heatSinks),
  };
}

void ShowCheck(WindowModel& m, const DesignCheck& c) {
  std::vector<std::string> lines = {WeightLine(c)};
  const std::size_t room = WindowModel::kFindingLines;
  const std::size_t shown = c.findings.size() <= room ? c.findings.size() : room - 1;
  for (std::size_t i = 0; i < shown; ++i) lines.push_back(c.findings[i].text);
  if (c.findings.empty())
    lines.push_back("問題はありません。");
  else if (shown < c.findings.size())
    lines.push_back("ほか " + N(static_cast<long long>(c.findings.size() - shown)) +
                    " 件の問題があります。");
  lines.resize(1 + room);
  for (std::string& l : BreakdownLines(c)) lines.push_back(std::move(l));
  for (std::size_t i = 0; i < m.lblCheck.size(); ++i) {
    m.lblCheck[i].caption = i < lines.size() ? lines[i] : std::string();
    m.lblCheck[i].visible = !m.lblCheck[i].caption.empty();
  }
}

}  // namespace talvrin
