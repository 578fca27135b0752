// The record sheet as a page: what it puts where, that it fits one page, and
// the button that prints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/form/sheet_file.h"
#include "core/recordsheet/record_sheet.h"
#include "core/recordsheet/svg.h"
#include "core/sheet/slot_table.h"
#include "tests/core/harness.h"

namespace talvrin::testing {

namespace {

constexpr double kEps = 0.01;

const PageBlock& BlockOf(const Page& p, const std::string& name) {
  for (const PageBlock& b : p.blocks)
    if (b.name == name) return b;
  ADD_FAILURE() << "no block " << name;
  static const PageBlock none{"", 0, 0, 0, 0};
  return none;
}

bool Inside(double x, double y, double w, double h, const PageBlock& b) {
  return x >= b.x - kEps && y >= b.y - kEps && x + w <= b.x + b.width + kEps &&
         y + h <= b.y + b.height + kEps;
}

bool Inside(const Extent& e, const PageBlock& b) { return Inside(e.x, e.y, e.width, e.height, b); }

int CirclesIn(const Page& p, const PageBlock& b) {
  return int(std::count_if(p.circles.begin(), p.circles.end(), [&](const PageCircle& c) {
    return Inside(c.cx - c.radius, c.cy - c.radius, 2 * c.radius, 2 * c.radius, b);
  }));
}

int BoxesIn(const Page& p, const PageBlock& b) {
  return int(std::count_if(p.rects.begin(), p.rects.end(), [&](const PageRect& r) {
    const bool outline = r.width >= b.width - kEps && r.height >= b.height - kEps;
    return !r.filled && !outline && Inside(r.x, r.y, r.width, r.height, b);
  }));
}

// The texts inside a block, top to bottom, left to right.
std::vector<const PageText*> TextsIn(const Page& p, const PageBlock& b) {
  std::vector<const PageText*> in;
  for (const PageText& t : p.texts)
    if (Inside(TextExtent(t), b)) in.push_back(&t);
  std::stable_sort(in.begin(), in.end(), [](const PageText* a, const PageText* c) {
    return a->y < c->y - kEps || (std::abs(a->y - c->y) <= kEps && a->x < c->x);
  });
  return in;
}

// The row of a table that holds `name`: every text on its line.
std::vector<std::string> RowOf(const Page& p, const PageBlock& table, const std::string& name,
                               int nth = 0) {
  const std::vector<const PageText*> texts = TextsIn(p, table);
  for (const PageText* t : texts) {
    if (t->text != name || nth-- > 0) continue;
    std::vector<std::string> row;
    for (const PageText* u : texts)
      if (std::abs(u->y - t->y) <= kEps) row.push_back(u->text);
    return row;
  }
  return {};
}

Page SheetOf(Harness& h) { return h.form.RecordSheet(); }

// Fills every slot of a 100-ton 'Mech: weapons, ammunition, equipment and
// arm actuators in every section.
void FillEverySlot(Harness& h) {
  h.form.UserPick("cboWeight", 18);
  h.form.UserType("txtCode", "FUL-1X");
  h.form.UserType("txtName", "フルスロット");
  struct Fit {
    int item, location, tonnage;
  };
  const Fit fits[] = {
      {1, 0, 0},                                         // head
      {2, 1, 0},  {2, 2, 0},                             // centre torso, rear
      {7, 3, 0},  {11, 3, 0},  {20, 3, 2},  {23, 4, 1},  // right torso
      {13, 5, 0}, {16, 5, 0},  {25, 5, 2},  {28, 6, 1},  {30, 5, 0}, {30, 5, 0},  // left torso
      {31, 7, 0}, {32, 7, 0},  {33, 7, 0},  {4, 7, 0},   {3, 7, 0},  {2, 7, 0},
      {2, 7, 0},  {6, 8, 0},   {19, 8, 1},  {15, 8, 0},  {14, 8, 0}, {9, 8, 0},
      {0, 8, 0},  {17, 8, 11}, {29, 10, 0}, {29, 10, 0}, {30, 9, 0}, {5, 9, 0},  // legs
  };
  for (const Fit& f : fits) h.Fit(f.item, f.location, f.tonnage);
  h.TakeMessages();
}

void ExpectFitsOnePage(const Page& p) {
  for (const PageText& t : p.texts) {
    SCOPED_TRACE(t.text);
    const Extent e = TextExtent(t);
    EXPECT_LE(TextWidth(t.text, t.size), t.width + kEps) << "wider than its box";
    EXPECT_GE(e.x, 0);
    EXPECT_GE(e.y, 0);
    EXPECT_LE(e.x + e.width, p.width);
    EXPECT_LE(e.y + e.height, p.height);
    EXPECT_GE(t.size, 5 - kEps) << "smaller than 5 pt";
  }
  for (std::size_t i = 0; i < p.texts.size(); ++i)
    for (std::size_t j = i + 1; j < p.texts.size(); ++j) {
      const Extent a = TextExtent(p.texts[i]), b = TextExtent(p.texts[j]);
      const bool apart = a.x + a.width <= b.x + kEps || b.x + b.width <= a.x + kEps ||
                         a.y + a.height <= b.y + kEps || b.y + b.height <= a.y + kEps;
      EXPECT_TRUE(apart) << '"' << p.texts[i].text << "\" overlaps \"" << p.texts[j].text << '"';
    }
  // The parts of the layout lie apart too, each on the page.
  std::vector<const PageBlock*> parts;
  for (const PageBlock& b : p.blocks) {
    EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= p.width && b.y + b.height <= p.height)
        << b.name;
    if (b.name.find('/') == std::string::npos) parts.push_back(&b);
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const PageBlock &a = *parts[i], &b = *parts[j];
      EXPECT_TRUE(a.x + a.width <= b.x + kEps || b.x + b.width <= a.x + kEps ||
                  a.y + a.height <= b.y + kEps || b.y + b.height <= a.y + kEps)
          << a.name << " overlaps " << b.name;
    }
}

}  // namespace

TEST(RecordSheet, OneCirclePerArmourAndStructurePoint) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  for (const int row : {0, 8, 18}) {  // 10, 50 and 100 tons
    SCOPED_TRACE(row);
    h.form.UserPick("cboWeight", row);
    // 0, 1, and each location's most: 9 in the head, else twice its
    // section's structure.
    static const int kSection[kLocations] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7};
    std::vector<int> points(kLocations);
    for (int loc = 0; loc < kLocations; ++loc) {
      const int most = loc == 0 ? 9 : 2 * std::stoi(h.m().txtCData[kSection[loc]].text);
      points[loc] = loc % 3 == 0 ? most : loc % 3 == 1 ? 0 : std::min(1, most);
      if (loc == 1 || loc == 9) points[loc] = most;
      h.form.UserType("txtMData(" + std::to_string(loc) + ")", std::to_string(points[loc]));
    }
    const Page p = SheetOf(h);
    for (int loc = 0; loc < kLocations; ++loc)
      EXPECT_EQ(CirclesIn(p, BlockOf(p, "armour/" + std::to_string(loc))), points[loc]) << loc;
    for (int s = 0; s < kSections; ++s)
      EXPECT_EQ(CirclesIn(p, BlockOf(p, "structure/" + std::to_string(s))),
                std::stoi(h.m().txtCData[s].text))
          << s;
    // Nothing else on the page is a circle.
    int total = 0;
    for (int loc = 0; loc < kLocations; ++loc) total += points[loc];
    for (int s = 0; s < kSections; ++s) total += std::stoi(h.m().txtCData[s].text);
    EXPECT_EQ(int(p.circles.size()), total);
  }
}

TEST(RecordSheet, EverySlotTextInItsSectionAndHalf) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  FillEverySlot(h);
  const Page p = SheetOf(h);
  for (int s = 0; s < kSections; ++s) {
    const auto& slots = h.m().lstBody[s].items;
    for (int half = 0; half < int(slots.size()) / 6; ++half) {
      SCOPED_TRACE("section " + std::to_string(s) + " half " + std::to_string(half + 1));
      const PageBlock& b =
          BlockOf(p, "critical/" + std::to_string(s) + "/" + std::to_string(half + 1));
      std::vector<std::string> shown;
      for (const PageText* t : TextsIn(p, b)) shown.push_back(t->text);
      const std::vector<std::string> expected(slots.begin() + 6 * half,
                                              slots.begin() + 6 * half + 6);
      EXPECT_EQ(shown, expected);
    }
  }
  // A six-slot section has one half only.
  for (const char* none : {"critical/0/2", "critical/6/2", "critical/7/2"})
    EXPECT_TRUE(std::none_of(p.blocks.begin(), p.blocks.end(),
                             [&](const PageBlock& b) { return b.name == none; }));
}

// The printed slot table, read as the standard sheet: an empty slot says a
// hit there is rolled again, and an item over several slots is bracketed
// across them (in each half it reaches); the window's lists stay as they are.
TEST(RecordSheet, EmptySlotsRollAgainAndItemsOverSeveralSlotsAreBracketed) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  h.form.UserPick("cboWeight", 10);
  h.Fit(4, 7);      // PPC, right arm 1-3 to 1-5
  h.Fit(2, 7);      // Medium Laser, 1-6
  h.Fit(8, 3);      // AC 20, right torso 1-1 to 2-4
  h.Fit(21, 3, 2);  // two tons of its ammunition: two bins
  h.Fit(11, 5);     // two LRM 10 side by side in the left torso, then a laser
  h.Fit(11, 5);
  h.Fit(2, 5);
  const Page p = SheetOf(h);
  EXPECT_EQ(h.m().lstBody[5].items[5], "1-6：");
  struct Case {
    int section, half;
    std::vector<std::pair<int, int>> brackets;  // first and last slot row
  };
  const Case cases[] = {
      {4, 1, {{2, 4}}}, {4, 2, {}}, {2, 1, {{0, 5}}}, {2, 2, {{0, 3}}}, {3, 1, {{0, 1}, {2, 3}}},
      {3, 2, {}},       {1, 1, {}}, {0, 1, {}},       {6, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("section " + std::to_string(c.section) + " half " + std::to_string(c.half));
    const PageBlock& b =
        BlockOf(p, "critical/" + std::to_string(c.section) + "/" + std::to_string(c.half));
    const double row = b.height / 6;
    std::vector<std::pair<int, int>> brackets;
    for (const PageLine& l : p.lines)
      if (std::abs(l.x1 - l.x2) <= kEps &&
          Inside(l.x1, std::min(l.y1, l.y2), 0, std::abs(l.y2 - l.y1), b))
        brackets.push_back(
            {int((std::min(l.y1, l.y2) - b.y) / row), int((std::max(l.y1, l.y2) - b.y) / row)});
    std::sort(brackets.begin(), brackets.end());
    EXPECT_EQ(brackets, c.brackets);
  }
  // Every empty slot of the window reads 振り直し on the sheet, and no other.
  int empty = 0;
  for (int s = 0; s < kSections; ++s) {
    const auto& slots = h.m().lstBody[s].items;
    for (int half = 0; half < int(slots.size()) / 6; ++half) {
      std::vector<std::string> shown, expected;
      for (const PageText* t :
           TextsIn(p, BlockOf(p, "critical/" + std::to_string(s) + "/" + std::to_string(half + 1))))
        shown.push_back(t->text);
      for (int k = 6 * half; k < 6 * half + 6; ++k) {
        const bool none = SlotContent(slots[k], PrefixLength(s)).empty();
        empty += none;
        expected.push_back(none ? slots[k] + "振り直し" : slots[k]);
      }
      EXPECT_EQ(shown, expected) << s;
    }
  }
  EXPECT_GT(empty, 20);
  ExpectFitsOnePage(p);
}

TEST(RecordSheet, InventoryRowsGroupedByItemAndLocationAndCounted) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  h.form.UserPick("cboWeight", 10);  // 60 tons: the Hatchet strikes for 12
  h.Fit(2, 7);                       // Medium Laser, right arm
  h.Fit(11, 3);                      // LRM 10, right torso
  h.Fit(2, 8);                       // Medium Laser, left arm
  h.Fit(2, 7);
  h.Fit(31, 8);
  h.Fit(32, 8);
  h.Fit(33, 8);  // Hatchet
  h.Fit(29, 9);  // Jump Jets
  h.Fit(29, 9);
  h.Fit(23, 3, 1);  // LRM 10 ammunition: not an inventory row
  const Page p = SheetOf(h);
  const PageBlock& table = BlockOf(p, "weapons");
  using Row = std::vector<std::string>;
  // 数, 名称, 位置, 熱, ダメージ, 最小, 近, 中, 遠
  EXPECT_EQ(RowOf(p, table, "Medium Laser", 0),
            (Row{"2", "Medium Laser", "右腕", "3", "5", "-", "3", "6", "9"}));
  EXPECT_EQ(RowOf(p, table, "Medium Laser", 1),
            (Row{"1", "Medium Laser", "左腕", "3", "5", "-", "3", "6", "9"}));
  EXPECT_EQ(RowOf(p, table, "Medium Laser", 2), Row{});
  EXPECT_EQ(RowOf(p, table, "Long Range Missile 10"),
            (Row{"1", "Long Range Missile 10", "右胴", "4", "1/発×10", "6", "7", "14", "21"}));
  EXPECT_EQ(RowOf(p, table, "Hatchet"),
            (Row{"1", "Hatchet", "左腕", "-", "12", "-", "-", "-", "-"}));
  EXPECT_EQ(RowOf(p, table, "Jump Jet"),
            (Row{"2", "Jump Jet", "右脚", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(RowOf(p, table, "Ammo(LRM10)"), Row{});
  // In the window's order of first fitting, after the column titles; the
  // actuators are no inventory rows.
  std::vector<std::string> names;
  for (const PageText* t : TextsIn(p, table))
    if (t->x > table.x + 15 && t->x < table.x + 25) names.push_back(t->text);
  EXPECT_EQ(names, (std::vector<std::string>{"名称", "Medium Laser", "Long Range Missile 10",
                                             "Medium Laser", "Hatchet", "Jump Jet"}));
}

// Every box at least 2 mm to tick; where one box a shot would not fit two
// lines, a box stands for the shots the row names, and the last one, where
// it holds fewer, says how many. Together they are the load.
void ExpectShotBoxesCoverTheLoad(const Page& p, int row, int shots) {
  SCOPED_TRACE("ammunition row " + std::to_string(row));
  const PageBlock& boxes = BlockOf(p, "ammo/" + std::to_string(row));
  std::vector<const PageRect*> drawn;
  for (const PageRect& r : p.rects)
    if (!r.filled && Inside(r.x, r.y, r.width, r.height, boxes)) drawn.push_back(&r);
  ASSERT_FALSE(drawn.empty());
  for (const PageRect* r : drawn) {
    EXPECT_GE(r->width, 72 * 2 / 25.4 - kEps);
    EXPECT_GE(r->height, 72 * 2 / 25.4 - kEps);
  }
  // What one box stands for is said beside the boxes, on the row's first line.
  int perBox = 1;
  for (const PageText& t : p.texts)
    if (std::abs(t.y - boxes.y) <= kEps && t.x < boxes.x && t.text.rfind("□＝", 0) == 0)
      perBox = std::stoi(t.text.substr(std::string("□＝").size()));
  const std::vector<const PageText*> counts = TextsIn(p, boxes);
  ASSERT_LE(counts.size(), 1u) << "only the last box says how many it holds";
  long long last = perBox;
  if (!counts.empty()) {
    const PageRect& end = *drawn.back();
    EXPECT_TRUE(Inside(TextExtent(*counts[0]), {"", end.x, end.y, end.width, end.height}));
    last = std::stoi(counts[0]->text);
    EXPECT_LT(last, perBox);
  }
  EXPECT_EQ(perBox * (long long)(drawn.size() - 1) + last, shots);
}

TEST(RecordSheet, ShotBoxesPerAmmunitionRow) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  h.form.UserPick("cboWeight", 10);
  struct Case {
    int item, location, tonnageRow;
    const char* tons;
    int shots, perBox;
  };
  const Case cases[] = {
      {20, 3, 2, "2 t", 20, 1},      // AC 10, 10 a ton: a box a shot
      {17, 5, 11, "0.5 t", 100, 5},  // half a ton of machine-gun rounds
      {17, 5, 1, "1 t", 200, 5},     // a whole ton: two lines of fives
      {25, 4, 3, "3 t", 18, 1},      // LRM 20, 6 a ton
      {22, 3, 2, "2 t", 48, 5},      // LRM 5: nine fives and a three
      {18, 5, 5, "5 t", 225, 10},    // AC 2: too many fives; tens and a five
  };
  for (const Case& c : cases) h.Fit(c.item, c.location, c.tonnageRow);
  const Page p = SheetOf(h);
  const PageBlock& table = BlockOf(p, "ammo");
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    ExpectShotBoxesCoverTheLoad(p, i, cases[i].shots);
    const auto row = RowOf(p, table, cases[i].tons, i == 4);
    ASSERT_GE(row.size(), 4u);
    EXPECT_EQ(row[3], std::to_string(cases[i].shots) + " 発");
    EXPECT_EQ(row.size() == 5 ? row[4] : "",
              cases[i].perBox > 1 ? "□＝" + std::to_string(cases[i].perBox) + "発" : "");
  }
  ExpectFitsOnePage(p);
  // And on the fullest sheet.
  Harness full;
  full.Start(dir.path());
  FillEverySlot(full);
  const Page fullest = SheetOf(full);
  for (const PageBlock& b : fullest.blocks)
    if (b.name.rfind("ammo/", 0) == 0) {
      for (const PageRect& r : fullest.rects)
        if (!r.filled && Inside(r.x, r.y, r.width, r.height, b)) {
          EXPECT_GE(std::min(r.width, r.height), 72 * 2 / 25.4 - kEps) << b.name;
        }
    }
}

TEST(RecordSheet, EveryTextOnThePageAndNoneOverAnother) {
  // An empty sheet, a typical design, and one that fills every slot and
  // breaks many rules (the findings at the foot).
  for (int design = 0; design < 3; ++design) {
    SCOPED_TRACE(design);
    TempFolder dir;
    Harness h;
    h.Start(dir.path());
    if (design == 1) {
      h.form.UserType("txtCode", "TST-1");
      h.form.UserType("txtName", "テスト");
      h.form.UserPick("cboWeight", 8);
      h.form.UserType("txtMP1", "4");
      h.form.UserType("txtMP2", "6");
      h.Fit(4, 7);
      h.Fit(12, 3);
      h.Fit(24, 5, 2);
    }
    if (design == 2) {
      FillEverySlot(h);
      for (int loc = 0; loc < kLocations; ++loc)
        h.form.UserType("txtMData(" + std::to_string(loc) + ")", "90");
      for (int i = 0; i < 20; ++i) h.form.UserClick("cmdHeatAdd");
      ASSERT_GT(h.form.Check().findings.size(), 8u);
    }
    const Page p = SheetOf(h);
    ExpectFitsOnePage(p);
    if (design == 2) {
      // Every slot full, every finding at the foot.
      for (int s = 0; s < kSections; ++s)
        for (const std::string& slot : h.m().lstBody[s].items)
          EXPECT_FALSE(SlotContent(slot, PrefixLength(s)).empty()) << "empty slot " << slot;
      const PageBlock& foot = BlockOf(p, "findings");
      std::vector<std::string> shown;
      for (const PageText* t : TextsIn(p, foot)) shown.push_back(t->text);
      for (const Finding& f : h.form.Check().findings)
        EXPECT_NE(std::find(shown.begin(), shown.end(), f.text), shown.end()) << f.text;
    }
  }
}

TEST(RecordSheet, RowsNoPageHoldsAreCountedNotCut) {
  // A data file's ammunition of no weight takes no slot, so any number of
  // rows can load; the page keeps what it can and counts the rest.
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  for (int i = 0; i < 400; ++i) Equipment(h.m()).Add({"Ammo(AC2)/右胴", "18", "-", "3"});
  h.Fit(2, 7);
  const Page p = SheetOf(h);
  ExpectFitsOnePage(p);
  int rows = 0;
  while (std::any_of(p.blocks.begin(), p.blocks.end(),
                     [&](const PageBlock& b) { return b.name == "ammo/" + std::to_string(rows); }))
    ++rows;
  // As many as the left column holds at 5 pt.
  EXPECT_GT(rows, 35);
  EXPECT_LT(rows, 400);
  const std::string line = "ほか " + std::to_string(400 - rows) + " 行は用紙に収まりません";
  EXPECT_FALSE(RowOf(p, BlockOf(p, "ammo"), line).empty()) << line;
  EXPECT_EQ(RowOf(p, BlockOf(p, "weapons"), "Medium Laser").size(), 9u);
}

// However long a name or large an armour value, every text stays legible
// and inside its box, and a block that cannot draw every point says so.
TEST(RecordSheet, TextsNeverShrinkPastLegibleAndSayWhatIsNotDrawn) {
  struct Case {
    std::string name;
    std::string armour;
  };
  std::string longName;
  for (int i = 0; i < 30; ++i) longName += "超";
  const Case cases[] = {{longName, "400"},
                        {longName + longName + longName + "ABC", "99999"},
                        {std::string(300, 'W'), "12"}};
  for (const Case& c : cases) {
    TempFolder dir;
    Harness h;
    h.Start(dir.path());
    h.form.UserType("txtCode", "LONG-1");
    h.form.UserType("txtName", c.name);
    h.form.UserType("txtMData(0)", c.armour);
    const Page p = SheetOf(h);
    for (const PageText& t : p.texts) {
      EXPECT_GE(t.size, 5 - kEps) << t.text;
      EXPECT_LE(TextWidth(t.text, t.size), t.width + kEps) << t.text;
    }
    const bool cut = std::any_of(p.texts.begin(), p.texts.end(), [](const PageText& t) {
      return t.text.size() >= 3 && t.text.compare(t.text.size() - 3, 3, "…") == 0;
    });
    EXPECT_TRUE(cut) << c.name;
    const PageBlock& head = BlockOf(p, "armour/0");
    const long long points = std::stoll(c.armour);
    const int drawn = CirclesIn(p, head);
    const std::string note = "（円は" + std::to_string(drawn) + "まで）";
    bool noted = false;
    for (const PageText& t : p.texts)
      if (Inside(TextExtent(t), head) && t.text.find(note) != std::string::npos) noted = true;
    EXPECT_EQ(noted, drawn < points) << c.armour << " drawn " << drawn;
  }
}

// The texts of the block at the foot that holds a cut code and name whole,
// joined; empty when the page has no such block.
std::string WholeNamesOf(const Page& p) {
  std::string joined;
  for (const PageBlock& b : p.blocks)
    if (b.name == "names")
      for (const PageText* t : TextsIn(p, b)) joined += t->text;
  return joined;
}

// A code or name that its boxes cut is printed whole at the foot, wrapped,
// legible and apart from everything else, even when the findings and a full
// slot table leave little room; one that fits is printed once.
TEST(RecordSheet, ACutCodeOrNameStandsWholeAtTheFoot) {
  std::string name30, name200;
  for (int i = 0; i < 30; ++i) name30 += "超";
  for (int i = 0; i < 200; ++i) name200 += "長";
  struct Case {
    std::string code, name;
    bool full;  // every slot filled and many rules broken
    bool cut;
  };
  const Case cases[] = {
      {"HBK-4G", "ハンチバック", false, false},
      {"LONG-1", name30, false, true},  // too long for the design block only
      {"LONG-2", name200, false, true},
      {std::string(160, 'C'), "テスト", false, true},
      {"X-" + std::string(70, '9'), std::string(300, 'W') + " " + name30, false, true},
      {std::string(90, 'C'), name200 + name200, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + c.name);
    TempFolder dir;
    Harness h;
    h.Start(dir.path());
    if (c.full) {
      FillEverySlot(h);
      for (int loc = 0; loc < kLocations; ++loc)
        h.form.UserType("txtMData(" + std::to_string(loc) + ")", "90");
      for (int i = 0; i < 20; ++i) h.form.UserClick("cmdHeatAdd");
      ASSERT_GT(h.form.Check().findings.size(), 8u);
    }
    h.form.UserType("txtCode", c.code);
    h.form.UserType("txtName", c.name);
    const Page p = SheetOf(h);
    ExpectFitsOnePage(p);
    for (const PageText& t : p.texts) EXPECT_GE(t.size, 5 - kEps) << t.text;
    EXPECT_EQ(WholeNamesOf(p), c.cut ? "型式　" + c.code + "名称　" + c.name : "");
    // Every finding still at the foot.
    if (c.full) {
      EXPECT_EQ(TextsIn(p, BlockOf(p, "findings")).size(), h.form.Check().findings.size() + 1);
    }
  }
}

// A code or name longer than the page can hold at the least size (as long
// as the toolkits' edit boxes take, 32767 characters) keeps what fits, in
// order, and counts the characters left out.
TEST(RecordSheet, ANameNoPageHoldsIsCountedWhereItEnds) {
  std::string huge;
  for (int i = 0; i < 32767; ++i) huge += i % 2 ? "名" : "N";
  const auto characters = [](const std::string& s) {
    return std::count_if(s.begin(), s.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  const std::pair<std::string, std::string> cases[] = {{"HUGE-1", huge}, {huge, "ヒュージ"}};
  for (const auto& [code, name] : cases) {
    TempFolder dir;
    Harness h;
    h.Start(dir.path());
    h.form.UserType("txtCode", code);
    h.form.UserType("txtName", name);
    const Page p = SheetOf(h);
    ExpectFitsOnePage(p);
    const std::vector<const PageText*> lines = TextsIn(p, BlockOf(p, "names"));
    ASSERT_GT(lines.size(), 10u);
    std::string shown;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_GE(lines[i]->size, 5 - kEps);
      shown += lines[i]->text;
    }
    const std::string codeText = "型式　" + code, whole = codeText + "名称　" + name;
    ASSERT_EQ(whole.compare(0, shown.size(), shown), 0) << "not the text's start";
    // What is shown and what is counted make the whole code and name.
    const long long labels = shown.size() > codeText.size() ? 6 : 3;
    const long long left = characters(code) + characters(name) - (characters(shown) - labels);
    EXPECT_EQ(lines.back()->text, "ほか " + std::to_string(left) + " 字は用紙に収まりません");
  }
}

TEST(RecordSheet, TheDesignPilotAndHeat) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  h.form.UserType("txtCode", "HBK-4G");
  h.form.UserType("txtName", "ハンチバック");
  h.form.UserPick("cboWeight", 8);
  h.form.UserType("txtMP1", "4");
  h.form.UserType("txtMP2", "6");
  for (int i = 0; i < 3; ++i) h.form.UserClick("cmdHeatAdd");
  const Page p = SheetOf(h);
  const PageBlock& design = BlockOf(p, "design");
  EXPECT_EQ(RowOf(p, design, "型式"), (std::vector<std::string>{"型式", "HBK-4G"}));
  EXPECT_EQ(RowOf(p, design, "名称"), (std::vector<std::string>{"名称", "ハンチバック"}));
  EXPECT_EQ(RowOf(p, design, "重量"), (std::vector<std::string>{"重量", "50 t"}));
  EXPECT_EQ(RowOf(p, design, "移動力"),
            (std::vector<std::string>{"移動力", "歩行 4 / 走行 6 / ジャンプ 0 MP"}));
  EXPECT_EQ(RowOf(p, design, "放熱器"), (std::vector<std::string>{"放熱器", "13 基"}));
  EXPECT_EQ(RowOf(p, design, "エンジン定格"), (std::vector<std::string>{"エンジン定格", "200"}));
  // By hand: (83 × 1.5 + 25) × 1.2 + 50 × 1.12 = 235.4; three heat sinks
  // over ten, the 200 engine and its 2-ton gyro: 1,787,666.67 × 1.5.
  EXPECT_EQ(RowOf(p, design, "戦闘価値"),
            (std::vector<std::string>{"戦闘価値", "235（射撃 4・操縦 5）"}));
  EXPECT_EQ(RowOf(p, design, "価格"), (std::vector<std::string>{"価格", "2681500 C-bill"}));
  EXPECT_EQ(RowOf(p, design, "技術基盤"),
            (std::vector<std::string>{"技術基盤", "中心領域（入門）　3025 年"}));
  // One box per heat sink; the kind, and the eight the 200 engine holds.
  EXPECT_EQ(BoxesIn(p, BlockOf(p, "heatsinks")), 13);
  EXPECT_EQ(TextsIn(p, BlockOf(p, "heatsinks")).front()->text,
            "放熱器 13 基（単式・エンジン内 8）");
  // The pilot's six hits with their consciousness rolls.
  const PageBlock& pilot = BlockOf(p, "pilot");
  EXPECT_EQ(RowOf(p, pilot, "意識"),
            (std::vector<std::string>{"意識", "3", "5", "7", "10", "11", "死亡"}));
  EXPECT_EQ(BoxesIn(p, pilot), 6);
  // The heat scale: 0 to 30, each effect at its level.
  const PageBlock& heat = BlockOf(p, "heatscale");
  for (int level = 0; level <= 30; ++level)
    EXPECT_FALSE(RowOf(p, heat, std::to_string(level)).empty()) << level;
  EXPECT_EQ(RowOf(p, heat, "19"), (std::vector<std::string>{"19", "弾薬誘爆 4+で回避"}));
  EXPECT_EQ(RowOf(p, heat, "30"), (std::vector<std::string>{"30", "自動停止"}));
  EXPECT_EQ(RowOf(p, heat, "4"), (std::vector<std::string>{"4"}));
}

TEST(RecordSheetSvg, HoldsEveryTextEscapedAndWritesItsFile) {
  Page p;
  p.title = "記録シート <A&B>";
  p.texts.push_back(
      {10, 10, 100, 10, "Ammo(MG) \"x\" & <y>", FontRole::Sans, 8, true, Align::Right});
  p.circles.push_back({50, 50, 2, 0.4, true});
  const std::string svg = PageSvg(p);
  EXPECT_NE(svg.find(">Ammo(MG) &quot;x&quot; &amp; &lt;y&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>記録シート &lt;A&amp;B&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("text-anchor=\"end\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"50\" cy=\"50\" r=\"2\" fill=\"black\""), std::string::npos);
  TempFolder dir;
  const std::string path = dir.path() + "/シート.svg";
  EXPECT_FALSE(WriteSvgFile(p, path, DefaultFileOps(), dir.path()).failed);
  std::ifstream in(Native(path), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), svg);
  const PrintOutcome failed =
      WriteSvgFile(p, dir.path() + "/no such folder/a.svg", DefaultFileOps(), dir.path());
  EXPECT_TRUE(failed.failed);
  EXPECT_FALSE(failed.reason.empty());
}

// Codes and names come from the data file and the driver as any bytes; the
// SVG holds only characters XML 1.0 allows, and keeps runs of spaces.
TEST(RecordSheetSvg, IsWellFormedWhateverTheTextsHold) {
  const std::string kBad = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"a\xEF\xBF\xBE"
       "b",
       "a" + kBad + "b"},                    // U+FFFE
      {"\xEF\xBF\xBF", kBad},                // U+FFFF
      {"x\xFFy", "x" + kBad + "y"},          // no UTF-8 at all
      {"\xED\xA0\x80", kBad + kBad + kBad},  // an encoded surrogate
      {"\xC0\xAF", kBad + kBad},             // an overlong '/'
      {"end\xE6\x97", "end" + kBad + kBad},  // cut short
      {"a\nb\x01", "a b "},                  // control characters
      {"日本 \xEF\xBF\xBD \xF0\x9F\x98\x80", "日本 \xEF\xBF\xBD \xF0\x9F\x98\x80"},
  };
  for (const auto& [text, shown] : cases) {
    Page p;
    p.title = text;
    p.texts.push_back({10, 10, 100, 10, text, FontRole::Sans, 8, false, Align::Left});
    const std::string svg = PageSvg(p);
    EXPECT_NE(svg.find("<title>" + shown + "</title>"), std::string::npos) << text;
    EXPECT_NE(svg.find(">" + shown + "</text>"), std::string::npos) << text;
  }
  EXPECT_NE(PageSvg(Page{}).find(" xml:space=\"preserve\""), std::string::npos);
}

TEST(RecordSheetButton, EnabledExceptWhileADesignIsChosenAndPrintsTheSheet) {
  TempFolder dir;
  dir.Write("\"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7\"\r\n");
  Harness h;
  h.Start(dir.path());
  WindowModel& m = h.m();
  const ButtonControl& b = m.cmdSheet;
  EXPECT_EQ(b.caption, "記録シート");
  EXPECT_EQ(b.tip, "このメックの記録シートを印刷します。PDFにも保存できます。");
  EXPECT_EQ(b.parent, "fraCheck");
  EXPECT_EQ(m.TabOrder().back(), &b);
  EXPECT_TRUE(b.enabled);  // create mode
  h.form.UserChoose("optMode(1)");
  EXPECT_FALSE(b.enabled);  // choosing a design
  EXPECT_EQ(h.form.UserClick("cmdSheet"), UserResult::Refused);
  h.form.UserClick("cmdSelect");
  ASSERT_TRUE(h.dataFile().editing);
  EXPECT_TRUE(b.enabled);  // editing it
  h.TakeMessages();

  // A click hands the sheet to the view; a cancelled or printed one says
  // nothing, a failed one gives the system's reason; nothing else changes.
  ASSERT_EQ(h.form.UserClick("cmdSheet"), UserResult::Done);
  const std::string before = m.txtMData[1].text + m.cboName.SelectedText() + m.focus;
  ASSERT_EQ(h.printed.size(), 1u);
  EXPECT_EQ(h.printed[0].title, "記録シート TST-1");
  EXPECT_TRUE(h.TakeMessages().empty());
  h.printResult = {true, "プリンターがオフラインです。"};
  h.form.UserClick("cmdSheet");
  EXPECT_EQ(
      h.TakeMessages(),
      (std::vector<Message>{
          {Icon::Critical, "記録シートを印刷できませんでした。\nプリンターがオフラインです。"}}));
  EXPECT_EQ(m.txtMData[1].text + m.cboName.SelectedText() + m.focus, before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"ZORE.txt"});
  // Back to creating: enabled again.
  h.form.UserChoose("optMode(0)");
  EXPECT_TRUE(b.enabled);
}

}  // namespace talvrin::testing
