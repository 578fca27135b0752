// How much ink each block of a rendered page has: the share of dark pixels
// inside it, its outline left out. The Qt and the Win32 renderers' images
// are compared by these figures.
#pragma once

#include <cstdio>
#include <string>

#include "core/recordsheet/page.h"

namespace talvrin {

// Two pixels a point.
inline constexpr int kInkImageWidth = 1191, kInkImageHeight = 1684;

// One line a block: its name and its share of ink, in the page's order.
template <typename Grey>  // int(int x, int y): 0 black .. 255 white
std::string BlockInk(const Page& page, Grey grey) {
  const double scale = kInkImageWidth / page.width;
  std::string out;
  for (const PageBlock& b : page.blocks) {
    const int x0 = int(b.x * scale) + 2, y0 = int(b.y * scale) + 2;
    const int x1 = int((b.x + b.width) * scale) - 2, y1 = int((b.y + b.height) * scale) - 2;
    long dark = 0, all = 0;
    for (int y = y0; y < y1 && y < kInkImageHeight; ++y)
      for (int x = x0; x < x1 && x < kInkImageWidth; ++x, ++all)
        if (grey(x, y) < 128) ++dark;
    char line[160];
    std::snprintf(line, sizeof line, "%s %.5f\n", b.name.c_str(), all ? double(dark) / all : 0.0);
    out += line;
  }
  return out;
}

}  // namespace talvrin
