// The record sheet: the design on the sheet laid out once, as a page of
// plain shapes, for the table (armour, structure, heat, ammunition and pilot
// hits to mark). Every renderer draws this page and decides nothing of it.
#pragma once

#include <string_view>

#include "core/check/check.h"
#include "core/recordsheet/page.h"
#include "core/window/window_model.h"

namespace talvrin {

// The layout's own measure of a text, wide rather than narrow: a full-width
// character one em, any other 0.6 em. A renderer whose font runs wider
// still scales the text into its box.
double TextWidth(std::string_view utf8, double size);

// Where a text's ink can be by that measure: its measured width, aligned in
// its box, one em high about the box's middle.
struct Extent {
  double x, y, width, height;
};
Extent TextExtent(const PageText& t);

// The record sheet of the design now on the sheet, with the findings of its
// construction check at the foot.
Page RecordSheetPage(const WindowModel& m, const DesignCheck& check);

}  // namespace talvrin
