// Tables of cells laid out on a page: the quick reference's and the force
// summary's, in the record sheet's measure of text.
#pragma once

#include <string>
#include <vector>

#include "core/recordsheet/page.h"

namespace talvrin {

// A text put in its box at `size`, shrunk to fit down to 5 pt and cut with
// "…" below that.
void PutText(Page& page, double x, double y, double w, double h, const std::string& text,
             double size, bool bold = false, Align align = Align::Left);

// The width a table's columns need for their texts at `size`.
double TableWidth(const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows, double size = 6.5);

// A table at (x, y), `w` wide: a grey title bar, a header row, the rows,
// columns as wide as their texts need (shared out when they need more); its
// block is `block`. Returns the height it took.
double PutTable(Page& page, const std::string& block, double x, double y, double w,
                const std::string& title, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows, double rowHeight = 9,
                double size = 6.5);

}  // namespace talvrin
