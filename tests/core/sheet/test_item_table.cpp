// Every catalogue item's figures as the user meets them: the weight and heat
// the construction check counts, the slots it takes, the counters it moves,
// its row on the record sheet and the weapon its rounds need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/recordsheet/record_sheet.h"
#include "core/sheet/catalogue.h"
#include "tests/core/sheet/catalogue_oracle.h"
#include "tests/core/window_fixture.h"

namespace talvrin::testing {

namespace {

constexpr int kFiftyTons = 8;  // cboWeight row
constexpr int kOneTon = 1;     // cboAmmo row

bool IsAmmo(int item) { return kItems[item].shotsPerTon > 0; }
bool IsWeapon(int item) { return kItems[item].longRange > 0; }
bool IsActuator(int item) { return item == kLowerArm || item == kHand; }

// Every text on the line of the first text `name` inside the page's block.
std::vector<std::string> RowOf(const Page& p, const std::string& block, const std::string& name) {
  const auto b = std::find_if(p.blocks.begin(), p.blocks.end(),
                              [&](const PageBlock& x) { return x.name == block; });
  if (b == p.blocks.end()) return {"no block " + block};
  auto inside = [&](const PageText& t) {
    const Extent e = TextExtent(t);
    return e.x >= b->x - 0.01 && e.y >= b->y - 0.01 && e.x + e.width <= b->x + b->width + 0.01 &&
           e.y + e.height <= b->y + b->height + 0.01;
  };
  for (const PageText& t : p.texts) {
    if (t.text != name || !inside(t)) continue;
    std::vector<std::string> row;
    for (const PageText& u : p.texts)
      if (inside(u) && std::abs(u.y - t.y) < 0.01) row.push_back(u.text);
    return row;
  }
  return {};
}

std::string Range(int range) { return range > 0 ? std::to_string(range) : "-"; }

// What the check adds for one item on a 50-ton 'Mech with one ton of rounds
// where the design decides: a jet 0.5 t, a heat sink beyond the engine's ten
// 1 t, a hatchet a fifteenth of the 'Mech rounded up.
std::string TonsOnFiftyTons(int item) {
  if (kItems[item].tons) return kItems[item].tons;
  if (IsAmmo(item)) return "1";
  return item == kJumpJet ? "0.5" : item == kHeatSink ? "1" : "4";
}

}  // namespace

TEST(ItemTable, EveryItemWeighsHeatsTakesSlotsAndPrintsItsFigures) {
  for (int item = 0; item < static_cast<int>(kItems.size()); ++item) {
    const CatalogueRow& row = kItems[item];
    SCOPED_TRACE(row.display);
    Window w;
    w.h.form.UserPick("cboWeight", kFiftyTons);
    const DesignCheck before = w.h.form.Check();
    w.h.Fit(item, kAtRArm, IsAmmo(item) ? kOneTon : 0);
    ASSERT_TRUE(w.h.TakeMessages().empty());

    const DesignCheck& c = w.h.form.Check();
    EXPECT_EQ(TonsText(c.used - before.used), TonsOnFiftyTons(item));
    EXPECT_EQ(c.heat, row.heat);
    const auto& arm = w.Body(4);
    const std::string content = std::string("：") + row.shortName;
    EXPECT_EQ(std::count_if(arm.begin(), arm.end(),
                            [&](const std::string& slot) { return slot.ends_with(content); }),
              IsAmmo(item) ? 1 : row.slotCount);
    EXPECT_EQ(w.m().txtMP3.text, item == kJumpJet ? "1" : "0");
    EXPECT_EQ(w.m().txtHeat.text, item == kHeatSink ? "11" : "10");

    const Page p = w.h.form.RecordSheet();
    using Row = std::vector<std::string>;
    if (IsAmmo(item)) {
      EXPECT_EQ(RowOf(p, "weapons", row.display), Row{});
      // A ton of 45 shots or more is ticked in boxes of five.
      Row expected{row.display, "右腕", "1 t", std::to_string(row.shotsPerTon) + " 発"};
      if (row.shotsPerTon > 30) expected.push_back("□＝5発");
      EXPECT_EQ(RowOf(p, "ammo", row.display), expected);
      continue;
    }
    if (IsActuator(item) || item == kHeatSink) {
      EXPECT_EQ(RowOf(p, "weapons", row.display), Row{});
      continue;
    }
    const std::string damage =
        !IsWeapon(item)    ? (item == kHatchet ? "10" : "-")
        : row.missiles > 0 ? std::to_string(row.damage) + "/発×" + std::to_string(row.missiles)
                           : std::to_string(row.damage);
    EXPECT_EQ(RowOf(p, "weapons", row.display),
              (Row{"1", row.display, "右腕", IsWeapon(item) ? std::to_string(row.heat) : "-",
                   damage, Range(row.minRange), Range(row.shortRange), Range(row.mediumRange),
                   Range(row.longRange)}));
  }
}

// The figures only Battle Value and price read, row by row; the check's
// tests work whole designs out from them.
TEST(ItemTable, EveryItemHasItsBattleValueAndPrice) {
  for (int item = 0; item < static_cast<int>(kItems.size()); ++item) {
    SCOPED_TRACE(kItems[item].display);
    EXPECT_EQ(kCatalogue[item].bv, kItems[item].bv);
    EXPECT_EQ(kCatalogue[item].cost, kItems[item].cost);
  }
}

TEST(ItemTable, RoundsNeedTheirWeaponAndActuatorsAnArm) {
  for (int item = 0; item < static_cast<int>(kItems.size()); ++item) {
    const CatalogueRow& row = kItems[item];
    SCOPED_TRACE(row.display);
    Window w;
    w.h.Fit(item, kAtRt, IsAmmo(item) ? kOneTon : 0);
    const std::vector<Message> armOnly = {{Icon::Warning, "駆動装置は腕に装備してください。"}};
    EXPECT_EQ(w.h.TakeMessages(), IsActuator(item) ? armOnly : std::vector<Message>{});
    if (!IsAmmo(item)) continue;
    const std::string missing =
        std::string(row.display) + " の " + kItems[row.ammoFor].shortName + " がありません。";
    auto named = [&w, &missing] {
      const std::vector<Finding>& f = w.h.form.Check().findings;
      return std::any_of(f.begin(), f.end(), [&](const Finding& x) { return x.text == missing; });
    };
    EXPECT_TRUE(named());
    w.h.Fit(row.ammoFor, kAtLt);
    EXPECT_FALSE(named());
  }
}

}  // namespace talvrin::testing
