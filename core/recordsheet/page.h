// A printed page as plain shapes in points, origin at the top left: what the
// record sheet is laid out into and what every renderer draws; the form
// hands it to the view to print.
#pragma once

#include <string>
#include <vector>

namespace talvrin {

enum class FontRole { Sans, Mono };  // proportional Gothic, or fixed width
enum class Align { Left, Centre, Right };

// Text fitted into its box: vertically centred, aligned within the width. A
// renderer whose font is wider than the layout measured scales it down.
struct PageText {
  double x, y, width, height;
  std::string text;  // UTF-8
  FontRole role = FontRole::Sans;
  double size = 8;  // points
  bool bold = false;
  Align align = Align::Left;
};

struct PageLine {
  double x1, y1, x2, y2;
  double width = 0.5;
};

struct PageRect {
  double x, y, width, height;
  double lineWidth = 0.5;
  bool filled = false;  // in light grey, under everything else
};

struct PageCircle {
  double cx, cy, radius;
  double lineWidth = 0.4;
  bool filled = false;
};

// A named part of the layout (the design, the armour, ...), for tests that
// look for ink where each part should be.
struct PageBlock {
  std::string name;
  double x, y, width, height;
};

struct Page {
  static constexpr double kA4Width = 595.28, kA4Height = 841.89;
  double width = kA4Width, height = kA4Height;
  std::string title;  // a print job's name
  // Drawn in this order: filled boxes, then lines, outlines, circles and texts.
  std::vector<PageRect> rects;
  std::vector<PageLine> lines;
  std::vector<PageCircle> circles;
  std::vector<PageText> texts;
  std::vector<PageBlock> blocks;
};

// What became of a print: printed or cancelled, or failed with the system's
// reason.
struct PrintOutcome {
  bool failed = false;
  std::string reason;
};

}  // namespace talvrin
