#include "core/recordsheet/record_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "core/check/rules.h"
#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet_values.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

double TextWidth(std::string_view s, double size) {
  double ems = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + length > s.size()) length = 1;
    unsigned code = c;
    if (length == 3)
      code = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
             (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    // Half-width katakana are as narrow as ASCII.
    const bool narrow = c < 0x80 || (length == 3 && code >= 0xFF61 && code <= 0xFF9F);
    ems += narrow ? 0.6 : 1.0;
    i += length;
  }
  return ems * size;
}

std::string CutToWidth(const std::string& s, double w, double size) {
  const std::string ellipsis = "…";
  double width = TextWidth(ellipsis, size);
  std::size_t end = 0;
  while (end < s.size()) {
    std::size_t length = Utf8SequenceLength(s, end);
    if (length == 0) length = 1;
    const double next = TextWidth(std::string_view(s).substr(end, length), size);
    if (width + next > w) break;
    width += next;
    end += length;
  }
  return s.substr(0, end) + ellipsis;
}

Extent TextExtent(const PageText& t) {
  const double width = std::min(t.width, TextWidth(t.text, t.size));
  const double x = t.align == Align::Left     ? t.x
                   : t.align == Align::Centre ? t.x + (t.width - width) / 2
                                              : t.x + t.width - width;
  return {x, t.y + (t.height - t.size) / 2, width, t.size};
}

namespace {

constexpr double kLeft = 22, kRight = Page::kA4Width - 22, kTop = 20,
                 kBottom = Page::kA4Height - 20;
constexpr double kGap = 6, kHeading = 12;
// Two columns under the top row: the tables and the armour on the left,
// the heat scale and the structure on the right.
constexpr double kColumnGap = 6, kRightWidth = 170;
constexpr double kLeftWidth = kRight - kLeft - kColumnGap - kRightWidth;
constexpr double kRightX = kLeft + kLeftWidth + kColumnGap;
constexpr double kTopRowY = 44, kTopRowHeight = 92, kColumnsY = kTopRowY + kTopRowHeight + kGap;
// A location's group of circles: its label, then rows of circles.
constexpr double kGroupLabel = 9, kGroupHeight = 28, kGroupGap = 2;
constexpr double kCircleAreaHeight = kGroupHeight - kGroupLabel - 1;
// The slot table: a label row, then six slots a half.
constexpr double kSlotRow = 8, kSlotLabel = 10, kHalfGap = 3;
constexpr double kCriticalHeight =
    kHeading + 1 + (kSlotLabel + 12 * kSlotRow + kHalfGap) + 4 + (kSlotLabel + 6 * kSlotRow);
constexpr double kFindingRow = 8.5;
constexpr double kPointGroupsHeight = kHeading + 2 + 4 * kGroupHeight + 3 * kGroupGap;
// A shot box is 2 mm wide at any scale, large enough to tick.
constexpr double kShotBox = 72 * 2 / 25.4, kShotPitch = kShotBox + 1.3;
// A row of ammunition never gets more boxes than ten tons of machine-gun
// rounds at ten shots a box, the most the window lets a user fit in one row.
constexpr long long kMostShotBoxes = 200;

std::string N(long long n) { return NumberText(n); }

// The smallest text the sheet prints.
constexpr double kLeast = 5;

// `s` in lines no wider than `w` at `size`, broken between any two
// characters, so that the lines together are `s` again.
std::vector<std::string> Wrap(const std::string& s, double w, double size) {
  std::vector<std::string> lines(1);
  double width = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t length = Utf8SequenceLength(s, i);
    if (length == 0) length = 1;
    const std::string_view c = std::string_view(s).substr(i, length);
    const double next = TextWidth(c, size);
    if (width + next > w && !lines.back().empty()) {
      lines.emplace_back();
      width = 0;
    }
    lines.back() += c;
    width += next;
    i += length;
  }
  return lines;
}

long long Characters(const std::string& s) {
  long long n = 0;
  for (std::size_t i = 0; i < s.size(); ++n)
    i += std::max<std::size_t>(1, Utf8SequenceLength(s, i));
  return n;
}

class Builder {
 public:
  explicit Builder(Page& page) : p_(page) {}

  // A text shrunk, where it must be, to its box by the layer's measure, but
  // never below what can still be read; beyond that it is cut, with an
  // ellipsis. Whether it was cut.
  bool Text(double x, double y, double w, double h, std::string s, double size, bool bold = false,
            Align align = Align::Left) {
    size = std::min(size, h);
    const double measured = TextWidth(s, size);
    if (measured > w && measured > 0) size = std::max(size * w / measured, std::min(size, kLeast));
    const bool cut = TextWidth(s, size) > w + 1e-9;
    if (cut) s = CutToWidth(s, w, size);
    p_.texts.push_back({x, y, w, h, std::move(s), FontRole::Sans, size, bold, align});
    return cut;
  }
  void Rect(double x, double y, double w, double h, double line = 0.5) {
    p_.rects.push_back({x, y, w, h, line, false});
  }
  void Fill(double x, double y, double w, double h) { p_.rects.push_back({x, y, w, h, 0, true}); }
  void Line(double x1, double y1, double x2, double y2, double width = 0.4) {
    p_.lines.push_back({x1, y1, x2, y2, width});
  }
  void Circle(double cx, double cy, double r) { p_.circles.push_back({cx, cy, r, 0.4, false}); }
  void Block(std::string name, double x, double y, double w, double h) {
    p_.blocks.push_back({std::move(name), x, y, w, h});
  }
  // A block's grey title bar and its outline.
  void Heading(const std::string& name, const std::string& title, double x, double y, double w,
               double h) {
    Block(name, x, y, w, h);
    Fill(x, y, w, kHeading);
    Rect(x, y, w, h, 0.8);
    Text(x + 3, y, w - 6, kHeading, title, 8, true);
  }
  // Labelled groups of circles, one circle a point, `columns` groups a row.
  void PointGroups(const std::string& name, const std::string& title, double x, double y, double w,
                   double h, int columns,
                   const std::vector<std::pair<std::string, long long>>& groups) {
    Heading(name, title, x, y, w, h);
    const double groupW = (w - 4) / columns;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const auto& [label, points] = groups[i];
      const double gx = x + 2 + groupW * double(i % columns),
                   gy = y + kHeading + 1 + (kGroupHeight + kGroupGap) * double(i / columns);
      Block(name + "/" + N(static_cast<long long>(i)), gx, gy, groupW - 2, kGroupHeight);
      Rect(gx, gy, groupW - 2, kGroupHeight, 0.3);
      const long long shown =
          Circles(gx + 2, gy + kGroupLabel, groupW - 6, kCircleAreaHeight, points);
      // More points than circles fit: the label says how many are drawn.
      Text(gx + 2, gy, groupW - 6, kGroupLabel,
           label + "　" + N(points) + (shown < points ? "（円は" + N(shown) + "まで）" : ""), 7,
           true);
    }
  }
  // Up to `count` circles in rows in the box, as large as fit; the count
  // that fitted.
  long long Circles(double x, double y, double w, double h, long long count) {
    double pitch = 7;
    auto perRow = [&] { return std::max(1LL, static_cast<long long>(w / pitch)); };
    auto rows = [&] { return std::max(1LL, static_cast<long long>(h / pitch)); };
    while (pitch > 2.5 && perRow() * rows() < count) pitch -= 0.5;
    count = std::min(count, perRow() * rows());
    for (long long i = 0; i < count; ++i)
      Circle(x + pitch * (double(i % perRow()) + 0.5), y + pitch * (double(i / perRow()) + 0.5),
             pitch * 0.38);
    return count;
  }

 private:
  Page& p_;
};

struct WeaponRow {
  int index, location, count;
};

struct AmmoRow {
  int index, location;
  rules::HalfTons halfTons;
  long long shots;
};

// A load as boxes to tick: one a shot where two lines of boxes hold them,
// else one for 5 shots where that suffices, else for 10 (or more where even
// that overflows a data file's load); the last box holds the rest.
struct ShotBoxes {
  long long perBox, boxes, last;
};
ShotBoxes ShotBoxesOf(long long shots, long long perRow) {
  shots = std::max(0LL, shots);
  long long perBox = 1;
  if (shots > 2 * perRow) perBox = (shots + 4) / 5 <= 2 * perRow ? 5 : 10;
  if ((shots + perBox - 1) / perBox > kMostShotBoxes)
    perBox = 10 * ((shots + 10 * kMostShotBoxes - 1) / (10 * kMostShotBoxes));
  const long long boxes = (shots + perBox - 1) / perBox;
  return {perBox, boxes, shots - perBox * (boxes - 1)};
}

std::string DamageText(int index, long long tons) {
  const CatalogueItem& f = kCatalogue[index];
  if (f.kind == ItemKind::Hatchet) return N(rules::HatchetDamage(tons));
  if (f.kind != ItemKind::Weapon) return "-";
  return f.perMissile ? N(f.damage) + "/発×" + N(f.missiles) : N(f.damage);
}

std::string RangeText(int index, int range) {
  return IsWeapon(index) && range > 0 ? N(range) : "-";
}

// The weapons and ammunition tables at a scale (1 the full size), and a
// line for the rows left out; their height. Lays them out only with a
// builder.
double WeaponsAndAmmo(Builder* b, double y, double scale, const std::vector<WeaponRow>& weapons,
                      const std::vector<AmmoRow>& ammo, std::size_t omitted, long long tons) {
  const double x = kLeft, w = kLeftWidth, row = 9 * scale, font = 7 * scale;
  const double top = y;
  // 数, 名称, 位置, 熱, ダメージ, 最小, 近, 中, 遠
  static const double kColumns[] = {18, 112, 58, 22, 52, 25, 28, 28, 28};
  static const char* const kTitles[] = {"数",   "名称", "位置", "熱", "ダメージ",
                                        "最小", "近",   "中",   "遠"};
  const double weaponsHeight =
      kHeading + row + row * double(std::max<std::size_t>(1, weapons.size())) + 2;
  if (b) {
    b->Heading("weapons", "武装・装備", x, y, w, weaponsHeight);
    double cx = x + 2;
    for (int c = 0; c < 9; ++c) {
      b->Text(cx, y + kHeading, kColumns[c] - 2, row, kTitles[c], font, true,
              c == 1 || c == 2 ? Align::Left : Align::Centre);
      cx += kColumns[c];
    }
    b->Line(x, y + kHeading + row, x + w, y + kHeading + row);
    double ry = y + kHeading + row;
    if (weapons.empty()) b->Text(x + 2 + kColumns[0], ry, 100, row, "なし", font);
    for (const WeaponRow& r : weapons) {
      const CatalogueItem& f = kCatalogue[r.index];
      const bool weapon = f.kind == ItemKind::Weapon;
      const std::string cells[9] = {N(r.count),
                                    f.displayName,
                                    kMountLocations[r.location].text,
                                    weapon ? N(f.heat) : "-",
                                    DamageText(r.index, tons),
                                    weapon && f.minRange != kNone ? N(f.minRange) : "-",
                                    RangeText(r.index, f.shortRange),
                                    RangeText(r.index, f.mediumRange),
                                    RangeText(r.index, f.longRange)};
      cx = x + 2;
      for (int c = 0; c < 9; ++c) {
        b->Text(cx, ry, kColumns[c] - 2, row, cells[c], font, false,
                c == 1 || c == 2 ? Align::Left : Align::Centre);
        cx += kColumns[c];
      }
      ry += row;
    }
  }
  y += weaponsHeight + 4;

  // 名称, 位置, トン, 発, then what one box stands for beside the boxes
  static const double kAmmoColumns[] = {78, 52, 26, 34, 32};
  const double noteX = x + 2 + 78 + 52 + 26 + 34, boxesX = noteX + 32,
               boxesWidth = x + w - 3 - boxesX;
  const long long perRow = std::max(1LL, static_cast<long long>(boxesWidth / kShotPitch));
  auto rowHeight = [&](const AmmoRow& r) {
    const ShotBoxes s = ShotBoxesOf(r.shots, perRow);
    return std::max(row, double((s.boxes + perRow - 1) / perRow) * kShotPitch + 1);
  };
  double ammoHeight = kHeading + 2;
  if (ammo.empty()) ammoHeight += row;
  if (omitted) ammoHeight += row;
  for (const AmmoRow& r : ammo) ammoHeight += rowHeight(r);
  if (b) {
    b->Heading("ammo", "弾薬", x, y, w, ammoHeight);
    double ry = y + kHeading + 1;
    if (ammo.empty()) b->Text(x + 2, ry, 100, row, "なし", font);
    for (std::size_t i = 0; i < ammo.size(); ++i) {
      const AmmoRow& r = ammo[i];
      const double h = rowHeight(r);
      const ShotBoxes s = ShotBoxesOf(r.shots, perRow);
      const std::string cells[5] = {kCatalogue[r.index].displayName,
                                    kMountLocations[r.location].text, TonsText(r.halfTons) + " t",
                                    N(r.shots) + " 発",
                                    s.perBox > 1 ? "□＝" + N(s.perBox) + "発" : ""};
      double cx = x + 2;
      for (int c = 0; c < 5; ++c) {
        if (!cells[c].empty())
          b->Text(cx, ry, kAmmoColumns[c] - 2, row, cells[c], font, false,
                  c < 2 ? Align::Left : Align::Right);
        cx += kAmmoColumns[c];
      }
      const long long lines = (s.boxes + perRow - 1) / perRow;
      b->Block("ammo/" + std::to_string(i), boxesX, ry, boxesWidth, h);
      for (long long k = 0; k < s.boxes; ++k) {
        const double bx = boxesX + kShotPitch * double(k % perRow),
                     by = ry + (h - double(lines) * kShotPitch) / 2 +
                          kShotPitch * double(k / perRow);
        b->Rect(bx, by, kShotBox, kShotBox, 0.3);
        // The last box stands for what is left over: it says how many.
        if (k + 1 == s.boxes && s.last != s.perBox)
          b->Text(bx, by, kShotBox, kShotBox, N(s.last), kLeast, false, Align::Centre);
      }
      if (i + 1 < ammo.size()) b->Line(x, ry + h, x + w, ry + h, 0.2);
      ry += h;
    }
    if (omitted)
      b->Text(x + 2, ry, w - 4, row,
              "ほか " + N(static_cast<long long>(omitted)) + " 行は用紙に収まりません", font);
  }
  return y + ammoHeight - top;
}

// The heat scale's rows are as high as its room allows, but not lower than
// its texts at the least size.
constexpr double kHeatScaleLeast = kHeading + 3 + (rules::kHeatScaleTop + 1) * (kLeast + 1);

// The code and the name whole at the page's foot, wrapped, in the largest
// size whose lines fit `room` in height; the height it takes with the gap
// above it. A name longer than the room holds at the least size says how
// much of it is left out.
double WholeNames(Builder& b, const std::string& code, const std::string& name, double room) {
  const double x = kLeft, w = kRight - kLeft;
  const std::string texts[] = {"型式　" + code, "名称　" + name};
  const long long kLabel = 3;  // the label before each text, never split
  std::vector<std::string> lines;
  std::vector<bool> starts;  // whether a line starts with a label
  double size = 7;
  for (;; size -= 1) {
    lines.clear();
    starts.clear();
    for (const std::string& t : texts) {
      std::vector<std::string> wrapped = Wrap(t, w - 6, size);
      for (std::size_t i = 0; i < wrapped.size(); ++i) {
        starts.push_back(i == 0);
        lines.push_back(std::move(wrapped[i]));
      }
    }
    if (double(lines.size()) * (size + 1.5) <= room || size <= kLeast) break;
  }
  const double row = size + 1.5;
  const auto fit = static_cast<std::size_t>(std::max(0.0, std::floor(room / row)));
  if (lines.size() > fit && fit > 0) {
    long long left = 0;
    for (std::size_t i = fit - 1; i < lines.size(); ++i)
      left += Characters(lines[i]) - (starts[i] ? kLabel : 0);
    lines.resize(fit - 1);
    lines.push_back("ほか " + N(left) + " 字は用紙に収まりません");
  }
  if (lines.size() > fit) return 0;
  const double h = double(lines.size()) * row + 4, y = kBottom - h;
  b.Block("names", x, y, w, h);
  b.Rect(x, y, w, h, 0.8);
  for (std::size_t i = 0; i < lines.size(); ++i)
    b.Text(x + 3, y + 2 + row * double(i), w - 6, row, lines[i], size);
  return h + kGap;
}

}  // namespace

Page RecordSheetPage(const WindowModel& m, const DesignCheck& check, const PilotFill* pilot) {
  Page page;
  Builder b(page);
  const std::string code = m.CreateMode() ? m.txtCode.text : m.cboCode.SelectedText();
  const std::string name = m.CreateMode() ? m.txtName.text : m.cboName.SelectedText();
  page.title = "記録シート " + code;
  const SheetValues sheet = ReadSheet(m);
  const long long tons = check.tons;

  b.Text(kLeft, kTop, 230, 20, "バトルメック記録シート", 14, true);
  bool namesCut = b.Text(kLeft + 236, kTop, kRight - kLeft - 236, 20, code + "　" + name, 12, true,
                         Align::Right);

  // The design.
  {
    const double x = kLeft, y = kTopRowY, w = 200;
    b.Heading("design", "データ", x, y, w, kTopRowHeight);
    const std::pair<std::string, std::string> rows[] = {
        {"型式", code},
        {"名称", name},
        {"重量", N(tons) + " t"},
        {"移動力", "歩行 " + N(sheet.walk) + " / 走行 " + N(sheet.run) + " / ジャンプ " +
                       N(sheet.jump) + " MP"},
        {"放熱器", N(check.heatSinks) + " 基"},
        {"エンジン定格", N(check.rating)},
        {"戦闘価値",
         (check.bv ? N(*check.bv) : "-") + "（射撃 4・操縦 5）" +
             (pilot ? "　補正後 " + (pilot->adjusted ? N(*pilot->adjusted) : "-") : "")},
        {"価格", check.cost ? N(*check.cost) + " C-bill" : "-"},
        {"技術基盤", "中心領域（入門）　3025 年"},
    };
    double ry = y + kHeading + 2;
    for (const auto& [label, value] : rows) {
      b.Text(x + 3, ry, 50, 8.5, label, 7, true);
      const bool cut = b.Text(x + 56, ry, w - 59, 8.5, value, 7);
      // The first two rows: the code and the name.
      if (&label == &rows[0].first || &label == &rows[1].first) namesCut = namesCut || cut;
      ry += 8.5;
    }
  }

  // The pilot: name and skills to fill in, and the six hits.
  {
    const double x = kLeft + 206, y = kTopRowY, w = kLeftWidth - 206;
    b.Heading("pilot", "パイロット", x, y, w, kTopRowHeight);
    double ry = y + kHeading + 3;
    b.Text(x + 3, ry, 30, 12, "名前", 7.5, true);
    b.Line(x + 34, ry + 11, x + w - 5, ry + 11);
    if (pilot) b.Text(x + 36, ry, w - 43, 11, pilot->name, 8);
    ry += 15;
    b.Text(x + 3, ry, 30, 12, "射撃", 7.5, true);
    b.Line(x + 34, ry + 11, x + w / 2 - 5, ry + 11);
    b.Text(x + w / 2, ry, 30, 12, "操縦", 7.5, true);
    b.Line(x + w / 2 + 31, ry + 11, x + w - 5, ry + 11);
    if (pilot) b.Text(x + 36, ry, w / 2 - 43, 11, N(pilot->gunnery), 8, false, Align::Centre);
    if (pilot)
      b.Text(x + w / 2 + 33, ry, w / 2 - 40, 11, N(pilot->piloting), 8, false, Align::Centre);
    ry += 16;
    const double boxW = (w - 40) / 6;
    b.Text(x + 3, ry, 32, 9, "負傷", 7, true);
    b.Text(x + 3, ry + 10, 32, 12, "意識", 7, true);
    for (int i = 0; i < 6; ++i) {
      const double bx = x + 36 + boxW * i;
      b.Text(bx, ry, boxW, 9, N(i + 1), 6.5, false, Align::Centre);
      b.Rect(bx + 1, ry + 10, boxW - 2, 12);
      const int target = rules::kConsciousness[i];
      b.Text(bx + 2, ry + 10, boxW - 4, 12, target ? N(target) : "死亡", 7, false, Align::Centre);
    }
  }

  // Heat sinks, one box to tick each.
  {
    const double x = kRightX, y = kTopRowY, w = kRightWidth;
    long long fitted = 0;
    for (const FittedRow& item : sheet.fitted) fitted += item.index == kHeatSink;
    const long long inEngine = check.engine ? std::clamp(check.heatSinks - fitted, 0LL,
                                                         check.rating / rules::kRatingPerEngineSink)
                                            : 0;
    b.Heading("heatsinks",
              "放熱器 " + N(check.heatSinks) + " 基（単式・エンジン内 " + N(inEngine) + "）", x, y,
              w, kTopRowHeight);
    const double pitch = 9, left = x + 5, top = y + kHeading + 3;
    const long long perRow = static_cast<long long>((w - 8) / pitch);
    const long long rows = static_cast<long long>((kTopRowHeight - kHeading - 5) / pitch);
    const long long count = std::min(std::max(0LL, check.heatSinks), perRow * rows);
    for (long long i = 0; i < count; ++i)
      b.Rect(left + pitch * double(i % perRow), top + pitch * double(i / perRow), 6.5, 6.5);
  }

  // The rows of the weapons and ammunition tables.
  std::vector<WeaponRow> weapons;
  std::vector<AmmoRow> ammo;
  std::map<std::pair<int, int>, std::size_t> rowOf;
  for (const FittedRow& item : sheet.fitted) {
    if (IsAmmunition(item.index)) {
      ammo.push_back({item.index, item.location, item.halfTons,
                      kCatalogue[item.index].shotsPerTon * item.halfTons / 2});
      continue;
    }
    // Actuators show in the slot table, heat sinks in their own block.
    const ItemKind kind = kCatalogue[item.index].kind;
    if (kind == ItemKind::Actuator || kind == ItemKind::HeatSink) continue;
    const auto [it, added] = rowOf.try_emplace({item.index, item.location}, weapons.size());
    if (added)
      weapons.push_back({item.index, item.location, 1});
    else
      ++weapons[it->second].count;
  }

  // The foot first: the code and name whole when a box above cut them, the
  // findings, then the slot table above them.
  const std::size_t findings = check.findings.size();
  const bool twoColumns = findings > 5;
  const double findingRows = twoColumns ? double((findings + 1) / 2) : double(findings);
  const double findingsHeight = findings ? kHeading + 2 + findingRows * kFindingRow : 0;
  double footTop = kBottom;
  if (namesCut) {
    // Room that leaves the heat scale and the tables as legible as they were:
    // the heat scale's rows at their least, the tables (7 pt at full size)
    // at the least size if they fitted there; at least a line and its count.
    const double columns = kBottom - (findings ? findingsHeight + kGap : 0) - kCriticalHeight -
                           kGap - kPointGroupsHeight - kGap - kColumnsY;
    const double tables = WeaponsAndAmmo(nullptr, kColumnsY, kLeast / 7, weapons, ammo, 0, tons);
    const double lines =
        std::min(columns - kHeatScaleLeast, std::max(columns - tables, 0.0)) - kGap - 4;
    footTop -= WholeNames(b, code, name, std::max(lines, 2 * (kLeast + 1.5)));
  }
  const double criticalBottom = findings ? footTop - findingsHeight - kGap : footTop;
  const double criticalTop = criticalBottom - kCriticalHeight;
  const double lowerTop = criticalTop - kGap;  // where the columns end

  if (findings) {
    const double x = kLeft, y = footTop - findingsHeight, w = kRight - kLeft;
    b.Heading("findings", "設計チェック：このメックは次の規則を満たしていません", x, y, w,
              findingsHeight);
    const double colW = twoColumns ? (w - 6) / 2 : w - 6;
    for (std::size_t i = 0; i < findings; ++i) {
      const std::size_t col = twoColumns ? i / ((findings + 1) / 2) : 0;
      const std::size_t row = twoColumns ? i % ((findings + 1) / 2) : i;
      b.Text(x + 3 + colW * double(col), y + kHeading + 1 + kFindingRow * double(row), colW - 4,
             kFindingRow, check.findings[i].text, 7);
    }
  }

  // The slot table: the 12-slot sections side by side, the others below.
  {
    const double x = kLeft, y = criticalTop, w = kRight - kLeft;
    b.Heading("critical", "クリティカル表", x, y, w, kCriticalHeight);
    const double colW = (w - 4) / 5;
    // The runs of items over several slots, bracketed as one: each item's
    // run follows the runs of the items fitted before it in its section.
    // A ton of ammunition is a bin of its own.
    std::array<std::vector<std::pair<int, int>>, kSections> runs;
    std::array<int, kSections> next{};
    for (int s = 0; s < kSections; ++s) next[s] = kDefaultNext[s];
    for (const FittedRow& item : sheet.fitted) {
      const std::optional<ItemSlots> slots = StoredItemSlots(item.index, item.ammo);
      if (!slots || item.section < 0 || item.section >= kSections) continue;
      const int first = next[item.section], count = slots->slotCount;
      next[item.section] += count;
      const std::vector<std::string>& texts = m.lstBody[item.section].items;
      if (count < 2 || IsAmmunition(item.index) || first + count > int(texts.size())) continue;
      const std::string name = MountedName(slots->shortName, item.rear);
      bool holds = true;
      for (int k = first; k < first + count; ++k)
        holds = holds && SlotContent(texts[k], PrefixLength(item.section)) == name;
      if (holds) runs[item.section].push_back({first, count});
    }
    auto section = [&](int s, int column, double top) {
      const double sx = x + 2 + colW * column, sw = colW - 4;
      b.Text(sx + 2, top, sw - 2, kSlotLabel, kSectionNames[s], 7.5, true);
      const std::vector<std::string>& slots = m.lstBody[s].items;
      const int halves = slots.size() > 6 ? 2 : 1;
      double hy = top + kSlotLabel;
      for (int h = 0; h < halves; ++h) {
        b.Block("critical/" + N(s) + "/" + N(h + 1), sx, hy, sw, 6 * kSlotRow);
        b.Rect(sx, hy, sw, 6 * kSlotRow, 0.4);
        for (int j = 0; j < 6; ++j) {
          const std::size_t k = static_cast<std::size_t>(6 * h + j);
          if (j > 0) b.Line(sx, hy + kSlotRow * j, sx + sw, hy + kSlotRow * j, 0.15);
          if (k >= slots.size()) continue;
          // An empty slot: a hit there is rolled again.
          const bool empty = SlotContent(slots[k], PrefixLength(s)).empty();
          b.Text(sx + 2, hy + kSlotRow * j, sw - 8, kSlotRow,
                 empty ? slots[k] + "振り直し" : slots[k], 6.6);
        }
        // A bracket at the right spans an item's slots in this half, closed
        // where its run begins and ends.
        for (const auto& [first, count] : runs[s]) {
          const int from = std::max(first, 6 * h), to = std::min(first + count, 6 * h + 6);
          if (from >= to) continue;
          const double bx = sx + sw - 3, y1 = hy + kSlotRow * (from - 6 * h) + 1.5,
                       y2 = hy + kSlotRow * (to - 6 * h) - 1.5;
          b.Line(bx, y1, bx, y2, 0.6);
          if (from == first) b.Line(bx - 2, y1, bx, y1, 0.6);
          if (to == first + count) b.Line(bx - 2, y2, bx, y2, 0.6);
        }
        hy += 6 * kSlotRow + kHalfGap;
      }
    };
    const double upper = y + kHeading + 1;
    const int kUpper[] = {5, 3, 1, 2, 4};
    for (int c = 0; c < 5; ++c) section(kUpper[c], c, upper);
    const double lower = upper + kSlotLabel + 12 * kSlotRow + kHalfGap + 4;
    section(7, 1, lower);
    section(0, 2, lower);
    section(6, 3, lower);
  }

  // Armour in the left column's foot, one group per mount location.
  const double armourHeight = kPointGroupsHeight;
  const double armourTop = lowerTop - armourHeight;
  {
    std::vector<std::pair<std::string, long long>> groups;
    for (int loc = 0; loc < kLocations; ++loc)
      groups.emplace_back(kMountLocations[loc].text, sheet.armour[loc]);
    b.PointGroups("armour", "装甲　" + N(check.armourPoints) + " 点", kLeft, armourTop, kLeftWidth,
                  armourHeight, 3, groups);
  }

  // Structure at the right column's foot, the heat scale above it.
  const double structureHeight = armourHeight;
  const double structureTop = lowerTop - structureHeight;
  {
    std::vector<std::pair<std::string, long long>> groups;
    long long total = 0;
    for (int s = 0; s < kSections; ++s) {
      groups.emplace_back(kSectionNames[s], sheet.structure[s]);
      total += groups.back().second;
    }
    b.PointGroups("structure", "中枢　" + N(total) + " 点", kRightX, structureTop, kRightWidth,
                  structureHeight, 2, groups);
  }
  {
    const double x = kRightX, y = kColumnsY, w = kRightWidth;
    const double h = structureTop - kGap - y;
    const double row = std::min(12.0, (h - kHeading - 3) / (rules::kHeatScaleTop + 1));
    b.Heading("heatscale", "熱", x, y, w, h);
    std::map<int, const char*> effects;
    for (const rules::HeatEffect& e : rules::kHeatScale) effects[e.level] = e.text;
    for (int level = rules::kHeatScaleTop; level >= 0; --level) {
      const double ry = y + kHeading + 1 + row * (rules::kHeatScaleTop - level);
      b.Rect(x + 4, ry, 16, row, 0.4);
      b.Text(x + 5, ry, 14, row, N(level), std::min(7.0, row - 1), false, Align::Centre);
      if (const auto it = effects.find(level); it != effects.end())
        b.Text(x + 24, ry, w - 28, row, it->second, std::min(7.0, row - 1));
      else
        b.Line(x + 24, ry + row / 2, x + 30, ry + row / 2, 0.2);
    }
  }

  // The weapons and ammunition tables in what is left of the left column,
  // their rows smaller when many, but their 7 pt text never below 5 pt.
  const double room = armourTop - kGap - kColumnsY;
  constexpr double kLeastScale = 5.0 / 7;
  double scale = 1;
  std::size_t omitted = 0;
  auto height = [&] {
    return WeaponsAndAmmo(nullptr, kColumnsY, scale, weapons, ammo, omitted, tons);
  };
  while (scale - 0.02 >= kLeastScale && height() > room) scale -= 0.02;
  // Only rows no sheet could hold (a data file's ammunition of no weight
  // takes no slot, so there may be any number) are left out, the last
  // first. Fewer rows are never taller, so the count is searched for, each
  // try measuring once.
  if (height() > room) {
    const std::vector<WeaponRow> allWeapons = weapons;
    const std::vector<AmmoRow> allAmmo = ammo;
    auto keep = [&](std::size_t dropped) {
      const std::size_t fromAmmo = std::min(dropped, allAmmo.size());
      ammo.assign(allAmmo.begin(), allAmmo.end() - std::ptrdiff_t(fromAmmo));
      weapons.assign(allWeapons.begin(), allWeapons.end() - std::ptrdiff_t(dropped - fromAmmo));
      omitted = dropped;
    };
    std::size_t low = 1, high = allWeapons.size() + allAmmo.size();
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      keep(mid);
      if (height() > room)
        low = mid + 1;
      else
        high = mid;
    }
    keep(low);
  }
  WeaponsAndAmmo(&b, kColumnsY, scale, weapons, ammo, omitted, tons);
  return page;
}

}  // namespace talvrin
