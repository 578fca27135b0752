// talvrin-sheet-qt SCRIPT PDF BLOCKS: plays a driver script, then prints the
// record sheet of the design it leaves with the Qt window's renderer into a
// PDF, and writes how much ink each block of the layout has when the same
// painter draws the page into an image (for comparison with the Win32
// renderer).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "core/mechfile/output_file.h"
#include "tests/core/recordsheet/block_ink.h"
#include "tests/core/recordsheet/scripted_page.h"
#include "views/qt/record_sheet_printer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: talvrin-sheet-qt SCRIPT|--quick-reference PDF BLOCKS\n");
    return 2;
  }
  const std::optional<talvrin::Page> scripted = talvrin::PageToDraw(argv[1]);
  if (!scripted) return 1;
  const talvrin::Page& page = *scripted;
  // No data file of its own: none beside the PDF is written over.
  const talvrin::PrintOutcome printed =
      talvrin::PrintToPdf(page, QString::fromLocal8Bit(argv[2]), talvrin::FolderOf(argv[2]));
  if (printed.failed) {
    std::fprintf(stderr, "printing failed: %s\n", printed.reason.c_str());
    return 1;
  }
  QImage image(talvrin::kInkImageWidth, talvrin::kInkImageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    talvrin::PaintPage(painter, page, QRectF(0, 0, image.width(), image.height()));
  }
  const talvrin::OutputOutcome blocks = talvrin::WriteOutputFile(
      talvrin::DefaultFileOps(), argv[3], talvrin::FolderOf(argv[3]),
      talvrin::BlockInk(page, [&](int x, int y) { return qGray(image.pixel(x, y)); }));
  if (blocks.failed())
    std::fprintf(stderr, "%s: %s\n", argv[3], talvrin::OutputFailureReason(blocks).c_str());
  return blocks.failed() ? 1 : 0;
}
