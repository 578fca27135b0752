#include "core/recordsheet/quick_reference.h"

#include <algorithm>
#include <string>

#include "core/check/play_tables.h"
#include "core/recordsheet/table_layout.h"

namespace talvrin {

namespace {

constexpr double kMargin = 28, kGap = 6, kColumnGap = 10;

}  // namespace

Page QuickReferencePage() {
  Page page;
  page.title = "早見表";
  const auto& tables = rules::PlayTables();
  const double columnW = (page.width - 2 * kMargin - kColumnGap) / 2;
  PutText(page, kMargin, kMargin, page.width - 2 * kMargin, 20, "早見表（標準ルール）", 14, true);
  const double top = kMargin + 26;
  double y[2] = {top, top};
  // Tables in two columns, in order; one whose texts need more than a
  // column across the page's width below both.
  std::vector<std::size_t> wide;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const rules::PlayTable& t = tables[i];
    if (TableWidth(t.header, t.rows) > columnW) {
      wide.push_back(i);
      continue;
    }
    const int c = y[0] <= y[1] ? 0 : 1;
    const double x = kMargin + c * (columnW + kColumnGap);
    y[c] += PutTable(page, "table/" + std::to_string(i), x, y[c], columnW,
                     t.title + "　" + t.section, t.header, t.rows) +
            kGap;
  }
  double bottom = std::max(y[0], y[1]);
  for (const std::size_t i : wide) {
    const rules::PlayTable& t = tables[i];
    bottom += PutTable(page, "table/" + std::to_string(i), kMargin, bottom,
                       page.width - 2 * kMargin, t.title + "　" + t.section, t.header, t.rows) +
              kGap;
  }
  PutText(page, kMargin, bottom, page.width - 2 * kMargin, 10,
          "熱の影響（移動力の低下・命中修正・停止・弾薬誘爆）は、それぞれの記録シートの熱スケール"
          "を見ること。",
          7);
  return page;
}

}  // namespace talvrin
