// The quick reference and the force summary as pages: every table's cells
// in its own block, whole and readable, on one A4 page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/check/play_tables.h"
#include "core/recordsheet/force_summary.h"
#include "core/recordsheet/quick_reference.h"
#include "core/recordsheet/record_sheet.h"

namespace talvrin::testing {

namespace {

constexpr double kEps = 0.01;

const PageBlock* BlockOf(const Page& p, const std::string& name) {
  for (const PageBlock& b : p.blocks)
    if (b.name == name) return &b;
  return nullptr;
}

bool Inside(const PageText& t, const PageBlock& b) {
  return t.x >= b.x - kEps && t.y >= b.y - kEps && t.x + t.width <= b.x + b.width + kEps &&
         t.y + t.height <= b.y + b.height + kEps;
}

// The texts inside a block, in the order they were laid out.
std::vector<std::string> TextsIn(const Page& p, const PageBlock& b) {
  std::vector<std::string> texts;
  for (const PageText& t : p.texts)
    if (Inside(t, b)) texts.push_back(t.text);
  return texts;
}

// Every text readable (5 pt at least), within its box by the layout's
// measure, and the page's shapes on the paper.
void ExpectReadableOnThePaper(const Page& p) {
  for (const PageText& t : p.texts) {
    SCOPED_TRACE(t.text);
    EXPECT_GE(t.size, 5.0);
    EXPECT_LE(TextWidth(t.text, t.size), t.width + kEps);
    EXPECT_GE(t.x, 0);
    EXPECT_LE(t.x + t.width, p.width + kEps);
    EXPECT_LE(t.y + t.height, p.height + kEps);
  }
  for (const PageBlock& b : p.blocks) {
    EXPECT_LE(b.x + b.width, p.width + kEps) << b.name;
    EXPECT_LE(b.y + b.height, p.height + kEps) << b.name;
  }
}

}  // namespace

TEST(QuickReference, EveryTableWholeInItsBlockOnOneReadablePage) {
  const Page page = QuickReferencePage();
  const auto& tables = rules::PlayTables();
  ExpectReadableOnThePaper(page);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const rules::PlayTable& t = tables[i];
    SCOPED_TRACE(t.title);
    const PageBlock* b = BlockOf(page, "table/" + std::to_string(i));
    ASSERT_TRUE(b);
    // The title bar with its section, the header, then the rows cell by cell.
    std::vector<std::string> expected = {t.title + "　" + t.section};
    expected.insert(expected.end(), t.header.begin(), t.header.end());
    for (const auto& row : t.rows) expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(TextsIn(page, *b), expected);
    // No two tables overlap.
    for (std::size_t j = 0; j < i; ++j) {
      const PageBlock* o = BlockOf(page, "table/" + std::to_string(j));
      ASSERT_TRUE(o);
      const bool apart = b->x >= o->x + o->width || o->x >= b->x + b->width ||
                         b->y >= o->y + o->height || o->y >= b->y + b->height;
      EXPECT_TRUE(apart) << "with " << tables[j].title;
    }
  }
  // The heat scale is on each sheet: the page sends the reader there.
  EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [](const PageText& t) {
    return t.text.find("熱スケール") != std::string::npos;
  }));
}

TEST(ForceSummary, ARowPerUnitInOrderAndTheTotals) {
  const std::vector<SummaryUnit> units = {
      {"LCT-1V", "ローカスト", 20, 8, 12, 0, "ヒロ", 3, 4, 432, 570},
      {"AS7-D", "アトラス", 100, 3, 5, 0, "", 4, 5, 1897, 1897},
      {"X-0", "エンジンなし", 30, 0, 0, 0, "P", 4, 5, std::nullopt, std::nullopt},
  };
  const std::vector<Page> pages = ForceSummaryPages(units, "部隊 3 機");
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  ExpectReadableOnThePaper(page);
  EXPECT_EQ(page.title, "部隊 3 機");
  const PageBlock* b = BlockOf(page, "summary");
  ASSERT_TRUE(b);
  const std::vector<std::string> texts = TextsIn(page, *b);
  const std::vector<std::string> expected = {"部隊",
                                             "型式",
                                             "名称",
                                             "重量",
                                             "歩行 / 走行 / ジャンプ",
                                             "パイロット",
                                             "射撃 / 操縦",
                                             "戦闘価値",
                                             "補正後",
                                             "LCT-1V",
                                             "ローカスト",
                                             "20",
                                             "8 / 12 / 0",
                                             "ヒロ",
                                             "3 / 4",
                                             "432",
                                             "570",
                                             "AS7-D",
                                             "アトラス",
                                             "100",
                                             "3 / 5 / 0",
                                             "",
                                             "4 / 5",
                                             "1897",
                                             "1897",
                                             "X-0",
                                             "エンジンなし",
                                             "30",
                                             "0 / 0 / 0",
                                             "P",
                                             "4 / 5",
                                             "-",
                                             "-",
                                             "合計",
                                             "3 機",
                                             "150",
                                             "",
                                             "",
                                             "",
                                             "2329",
                                             "2467"};
  EXPECT_EQ(texts, expected);
}

// A force too long for one page goes on over the next, every unit once and
// in order, the totals last.
TEST(ForceSummary, ALongForceGoesOnOverPagesWithTheTotalsLast) {
  std::vector<SummaryUnit> units;
  for (int i = 0; i < 201; ++i)
    units.push_back({"U" + std::to_string(i), "名前", 70, 4, 6, 0, "", 4, 5, 1299, 1299});
  const std::vector<Page> pages = ForceSummaryPages(units, "部隊 201 機");
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> codes;
  for (const Page& page : pages) {
    ExpectReadableOnThePaper(page);
    const PageBlock* b = BlockOf(page, "summary");
    ASSERT_TRUE(b);
    const std::vector<std::string> texts = TextsIn(page, *b);
    for (std::size_t i = 9; i < texts.size(); i += 8) codes.push_back(texts[i]);
    if (&page == &pages.back()) {
      EXPECT_EQ(texts.back(), "261099");
    }
  }
  ASSERT_EQ(codes.size(), 202u);
  for (int i = 0; i < 201; ++i) EXPECT_EQ(codes[i], "U" + std::to_string(i));
  EXPECT_EQ(codes.back(), "合計");
}

}  // namespace talvrin::testing
