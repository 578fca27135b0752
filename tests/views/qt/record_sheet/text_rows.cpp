// talvrin-sheet-text-rows SCRIPT PNG: plays a driver script and draws the
// texts of its record sheet, and nothing else, with the Qt window's
// renderer; PNG is the same texts drawn by another renderer at the same
// size. For each part of the layout, one line: its name and how many
// pixels the other renderer's text lies below Qt's (negative: above), the
// shift that best lays its rows of ink over Qt's.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "tests/core/recordsheet/block_ink.h"
#include "tests/core/recordsheet/scripted_page.h"
#include "views/qt/record_sheet_printer.h"

namespace {

// Dark pixels in each row of the block's inside.
std::vector<double> Rows(const QImage& image, const talvrin::PageBlock& b, double scale) {
  const int x0 = int(b.x * scale) + 2, x1 = int((b.x + b.width) * scale) - 2;
  const int y0 = int(b.y * scale) + 2, y1 = int((b.y + b.height) * scale) - 2;
  std::vector<double> rows;
  for (int y = y0; y < y1 && y < image.height(); ++y) {
    int dark = 0;
    for (int x = x0; x < x1 && x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    rows.push_back(dark);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: talvrin-sheet-text-rows SCRIPT PNG\n");
    return 2;
  }
  std::optional<talvrin::Page> scripted = talvrin::ScriptedPage(argv[1]);
  if (!scripted) return 1;
  talvrin::Page page = *scripted;
  page.rects.clear();
  page.lines.clear();
  page.circles.clear();
  const QImage other =
      QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  if (other.width() != talvrin::kInkImageWidth || other.height() != talvrin::kInkImageHeight) {
    std::fprintf(stderr, "%s: not an image of %dx%d\n", argv[2], talvrin::kInkImageWidth,
                 talvrin::kInkImageHeight);
    return 1;
  }
  QImage qt(talvrin::kInkImageWidth, talvrin::kInkImageHeight, QImage::Format_RGB32);
  qt.fill(Qt::white);
  {
    QPainter painter(&qt);
    talvrin::PaintPage(painter, page, QRectF(0, 0, qt.width(), qt.height()));
  }
  const double scale = talvrin::kInkImageWidth / page.width;
  constexpr int kFarthest = 12;
  for (const talvrin::PageBlock& b : page.blocks) {
    if (b.name.find('/') != std::string::npos) continue;
    const std::vector<double> a = Rows(qt, b, scale), c = Rows(other, b, scale);
    double ink = 0;
    for (double v : a) ink += v;
    if (ink == 0) continue;
    int best = 0;
    double least = std::numeric_limits<double>::max();
    for (int shift = -kFarthest; shift <= kFarthest; ++shift) {
      double apart = 0;
      for (int y = 0; y < int(a.size()); ++y) {
        const int z = y + shift;
        apart += std::abs(a[y] - (z >= 0 && z < int(c.size()) ? c[z] : 0));
      }
      if (apart < least) least = apart, best = shift;
    }
    std::printf("%s %d\n", b.name.c_str(), best);
  }
  return 0;
}
