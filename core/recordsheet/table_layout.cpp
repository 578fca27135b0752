#include "core/recordsheet/table_layout.h"

#include <algorithm>

#include "core/recordsheet/record_sheet.h"

namespace talvrin {

namespace {

constexpr double kLeast = 5, kTitle = 12, kPad = 2;

}  // namespace

void PutText(Page& page, double x, double y, double w, double h, const std::string& text,
             double size, bool bold, Align align) {
  size = std::min(size, h);
  const double measured = TextWidth(text, size);
  if (measured > w && measured > 0) size = std::max(size * w / measured, kLeast);
  std::string s = TextWidth(text, size) > w + 1e-9 ? CutToWidth(text, w, size) : text;
  page.texts.push_back({x, y, w, h, std::move(s), FontRole::Sans, size, bold, align});
}

namespace {

std::vector<double> ColumnNeeds(const std::vector<std::string>& header,
                                const std::vector<std::vector<std::string>>& rows, double size) {
  std::vector<double> need(header.size(), 0);
  auto measure = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < need.size() && c < row.size(); ++c)
      need[c] = std::max(need[c], TextWidth(row[c], size) + 2 * kPad);
  };
  measure(header);
  for (const auto& row : rows) measure(row);
  return need;
}

}  // namespace

double TableWidth(const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows, double size) {
  double total = 0;
  for (const double n : ColumnNeeds(header, rows, size)) total += n;
  return total;
}

double PutTable(Page& page, const std::string& block, double x, double y, double w,
                const std::string& title, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows, double rowHeight, double size) {
  const std::size_t columns = header.size();
  const std::vector<double> need = ColumnNeeds(header, rows, size);
  double total = 0;
  for (const double n : need) total += n;
  // Room left over goes to every column alike; too little is shared out
  // by need.
  std::vector<double> widths(columns);
  for (std::size_t c = 0; c < columns; ++c)
    widths[c] = total <= w ? need[c] + (w - total) / double(columns) : need[c] * w / total;

  const double h = kTitle + rowHeight * double(rows.size() + 1);
  page.blocks.push_back({block, x, y, w, h});
  page.rects.push_back({x, y, w, kTitle, 0, true});
  page.rects.push_back({x, y, w, h, 0.8, false});
  PutText(page, x + 3, y, w - 6, kTitle, title, 8, true);
  auto putRow = [&](const std::vector<std::string>& row, double ry, bool bold) {
    double cx = x;
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string cell = c < row.size() ? row[c] : std::string();
      PutText(page, cx + kPad, ry, widths[c] - 2 * kPad, rowHeight, cell, size, bold,
              c == 0 ? Align::Left : Align::Centre);
      cx += widths[c];
    }
    page.lines.push_back({x, ry + rowHeight, x + w, ry + rowHeight, 0.3});
  };
  double ry = y + kTitle;
  putRow(header, ry, true);
  for (const auto& row : rows) putRow(row, ry += rowHeight, false);
  double cx = x;
  for (std::size_t c = 0; c + 1 < columns; ++c)
    page.lines.push_back({cx += widths[c], y + kTitle, cx, y + h, 0.3});
  return h;
}

}  // namespace talvrin
