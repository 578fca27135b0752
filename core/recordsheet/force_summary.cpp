#include "core/recordsheet/force_summary.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/recordsheet/table_layout.h"

namespace talvrin {

namespace {

constexpr double kMargin = 28, kRow = 12, kTitleBar = 12;

std::string Value(const std::optional<long long>& v) { return v ? NumberText(*v) : "-"; }

}  // namespace

std::vector<Page> ForceSummaryPages(const std::vector<SummaryUnit>& units,
                                    const std::string& title) {
  std::vector<std::vector<std::string>> rows;
  long long tons = 0, bv = 0, adjusted = 0;
  for (const SummaryUnit& u : units) {
    rows.push_back({u.code, u.name, NumberText(u.tons),
                    NumberText(u.walk) + " / " + NumberText(u.run) + " / " + NumberText(u.jump),
                    u.pilot,
                    NumberText(static_cast<long long>(u.gunnery)) + " / " +
                        NumberText(static_cast<long long>(u.piloting)),
                    Value(u.bv), Value(u.adjusted)});
    tons += u.tons;
    bv += u.bv.value_or(0);
    adjusted += u.adjusted.value_or(0);
  }
  rows.push_back({"合計", NumberText(static_cast<long long>(units.size())) + " 機",
                  NumberText(tons), "", "", "", NumberText(bv), NumberText(adjusted)});
  const std::vector<std::string> header = {
      "型式",       "名称",        "重量",     "歩行 / 走行 / ジャンプ",
      "パイロット", "射撃 / 操縦", "戦闘価値", "補正後"};
  const double top = kMargin + 28;
  const std::size_t perPage =
      static_cast<std::size_t>((Page::kA4Height - kMargin - top - kTitleBar) / kRow) - 1;
  const std::size_t count = (rows.size() + perPage - 1) / perPage;
  std::vector<Page> pages;
  for (std::size_t k = 0; k < count; ++k) {
    Page page;
    page.title = title;
    const double w = page.width - 2 * kMargin;
    const std::string of = count > 1 ? "（" + NumberText(static_cast<long long>(k + 1)) + "/" +
                                           NumberText(static_cast<long long>(count)) + "）"
                                     : "";
    PutText(page, kMargin, kMargin, w / 2, 20, "部隊一覧" + of, 14, true);
    PutText(page, kMargin + w / 2, kMargin, w / 2, 20, title, 10, false, Align::Right);
    const auto from = rows.begin() + static_cast<std::ptrdiff_t>(k * perPage);
    const auto to =
        rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), (k + 1) * perPage));
    PutTable(page, "summary", kMargin, top, w, "部隊", header, {from, to}, kRow, 8);
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace talvrin
