#include "core/recordsheet/readout.h"

#include <algorithm>
#include <array>

#include "core/check/rules.h"
#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet_values.h"

namespace talvrin {

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string N(long long n) { return NumberText(n); }

void Add(std::vector<std::string>& to, std::vector<std::string> lines) {
  for (std::string& l : lines) to.push_back(std::move(l));
}

std::string RangeCell(const CatalogueItem& f) {
  if (f.kind != ItemKind::Weapon) return "-";
  return (f.minRange != kNone ? N(f.minRange) : "-") + "/" + N(f.shortRange) + "/" +
         N(f.mediumRange) + "/" + N(f.longRange);
}

std::string DamageCell(const CatalogueItem& f, long long tons) {
  if (f.kind == ItemKind::Hatchet) return N(rules::HatchetDamage(tons));
  if (f.kind != ItemKind::Weapon) return "-";
  return f.perMissile ? N(f.damage) + "/発×" + N(f.missiles) : N(f.damage);
}

// A fitted item's weight as the check counts it.
rules::HalfTons ItemHalfTons(const FittedRow& item, long long tons) {
  switch (kCatalogue[item.index].kind) {
    case ItemKind::JumpJet:
      return rules::JumpJetHalfTons(tons);
    case ItemKind::Hatchet:
      return rules::HatchetHalfTons(tons);
    default:
      return item.halfTons;
  }
}

}  // namespace

std::vector<std::string> AlignColumns(const Rows& rows, const std::vector<bool>& right) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - DisplayWidth(row[c]), ' ');
      if (c > 0) line += "  ";
      line += c < right.size() && right[c] ? pad + row[c] : row[c] + pad;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ReadoutLines(const WindowModel& m, const DesignCheck& check) {
  const std::string code = m.CreateMode() ? m.txtCode.text : m.cboCode.SelectedText();
  const std::string name = m.CreateMode() ? m.txtName.text : m.cboName.SelectedText();
  const SheetValues sheet = ReadSheet(m);
  const long long tons = check.tons;
  const auto tonsOf = [](const std::optional<rules::HalfTons>& t) {
    return t ? TonsText(*t) : std::string("-");
  };
  std::vector<std::string> out;

  Add(out, AlignColumns({{"型式", code},
                         {"名称", name},
                         {"技術基盤", "中心領域（入門）　3025 年"},
                         {"総重量", N(tons) + " t"}},
                        {}));
  out.emplace_back();

  long long fittedSinks = 0;
  for (const FittedRow& item : sheet.fitted) fittedSinks += item.index == kHeatSink;
  const long long inEngine = check.engine ? std::clamp(check.heatSinks - fittedSinks, 0LL,
                                                       check.rating / rules::kRatingPerEngineSink)
                                          : 0;
  long long structurePoints = 0;
  for (const long long points : sheet.structure) structurePoints += points;
  Add(out, AlignColumns(
               {
                   {"項目", "内容", "重量（t）"},
                   {"機体中枢", "標準 " + N(structurePoints) + " 点", TonsText(check.structure)},
                   {"エンジン", N(check.rating) + " 標準核融合", tonsOf(check.engine)},
                   {"　歩行MP", N(sheet.walk), ""},
                   {"　走行MP", N(sheet.run), ""},
                   {"　ジャンプMP", N(sheet.jump), ""},
                   {"放熱器", N(check.heatSinks) + " 単式（エンジン内 " + N(inEngine) + "）",
                    TonsText(check.heatSinkTons)},
                   {"ジャイロ", "", tonsOf(check.gyro)},
                   {"操縦席", "", TonsText(check.cockpit)},
                   {"装甲板", N(check.armourPoints) + " 点", TonsText(check.armour)},
               },
               {false, false, true}));
  out.emplace_back();

  // The front of each body section with its structure, then the rear
  // armour, which has none of its own.
  Rows locations = {{"部位", "中枢値", "装甲値"}};
  for (const bool rear : {false, true})
    for (int loc = 0; loc < kLocations; ++loc) {
      const MountLocation& where = kMountLocations[loc];
      if (where.rear != rear) continue;
      locations.push_back(
          {where.text, rear ? "" : N(sheet.structure[where.section]), N(sheet.armour[loc])});
    }
  Add(out, AlignColumns(locations, {false, true, true}));
  out.emplace_back();

  // Heat sinks count in the line above; everything else fitted is a row.
  Rows items = {{"種別", "部位", "装備欄数", "重量（t）", "弾数", "熱", "ダメージ", "射程"}};
  for (const FittedRow& item : sheet.fitted) {
    if (item.index == kHeatSink) continue;
    const CatalogueItem& f = kCatalogue[item.index];
    const bool ammo = f.kind == ItemKind::Ammunition;
    const auto slots = StoredItemSlots(item.index, item.ammo);
    items.push_back(
        {ammo && IsHalfTonMg(item.index, item.ammo) ? kHalfTonMgName : f.displayName,
         kMountLocations[item.location].text, N(slots ? slots->slotCount : 0),
         TonsText(ItemHalfTons(item, tons)), ammo ? N(f.shotsPerTon * item.halfTons / 2) : "",
         f.kind == ItemKind::Weapon ? N(f.heat) : "-", DamageCell(f, tons), RangeCell(f)});
  }
  if (items.size() == 1) items.push_back({"なし"});
  Add(out, AlignColumns(items, {false, false, true, true, true, true, true, false}));
  out.emplace_back();

  // The Battle Value of a regular pilot, as the record sheet gives it.
  Add(out, AlignColumns({{"戦闘価値", (check.bv ? N(*check.bv) : "-") + "（射撃 4・操縦 5）"},
                         {"価格", check.cost ? N(*check.cost) + " C-bill" : "-"}},
                        {}));
  if (!check.findings.empty()) {
    out.emplace_back();
    out.push_back("設計チェック：次の規則を満たしていません");
    for (const Finding& f : check.findings) out.push_back("・" + f.text);
  }
  return out;
}

std::string ReadoutText(const WindowModel& m, const DesignCheck& check, std::string_view lineEnd) {
  std::string text;
  for (const std::string& line : ReadoutLines(m, check)) {
    text += line;
    text += lineEnd;
  }
  return text;
}

std::string ReadoutFileName(const std::string& code) {
  std::string name;
  for (const char ch : code) {
    const auto c = static_cast<unsigned char>(ch);
    const bool refused =
        c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos;
    name += refused ? '_' : ch;
  }
  // Windows drops a name's trailing dots and blanks, and keeps device names
  // for the devices.
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) name = "_";
  std::string upper = name.substr(0, name.find('.'));
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  const bool device =
      std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end() ||
      (upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
       upper[3] >= '0' && upper[3] <= '9');
  return (device ? "_" : "") + name + ".txt";
}

}  // namespace talvrin
