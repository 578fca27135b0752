// The record sheet: the design on the sheet laid out once, as a page of
// plain shapes, for the table (armour, structure, heat, ammunition and pilot
// hits to mark). Every renderer draws this page and decides nothing of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/check/check.h"
#include "core/recordsheet/page.h"
#include "core/window/window_model.h"

namespace talvrin {

// The layout's own measure of a text, wide rather than narrow: a full-width
// character one em, any other 0.6 em. A renderer whose font runs wider
// still scales the text into its box.
double TextWidth(std::string_view utf8, double size);
// The longest start of `s` that fits `w` at `size`, with an ellipsis after it.
std::string CutToWidth(const std::string& s, double w, double size);

// Where a text's ink can be by that measure: its measured width, aligned in
// its box, one em high about the box's middle.
struct Extent {
  double x, y, width, height;
};
Extent TextExtent(const PageText& t);

// A force's pilot of the design: filled into the sheet's pilot block, the
// adjusted Battle Value beside the design's.
struct PilotFill {
  std::string name;
  int gunnery = 4, piloting = 5;
  std::optional<long long> adjusted;
};

// The record sheet of the design now on the sheet, with the findings of its
// construction check at the foot; the pilot's lines blank without one.
Page RecordSheetPage(const WindowModel& m, const DesignCheck& check,
                     const PilotFill* pilot = nullptr);

}  // namespace talvrin
