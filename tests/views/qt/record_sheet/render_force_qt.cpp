// talvrin-force-qt FOLDER PDF ROW...: the force of those stored designs of
// FOLDER's data file printed by the Qt window's renderer into one PDF.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "core/form/force.h"
#include "views/qt/record_sheet_printer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: talvrin-force-qt FOLDER PDF ROW...\n");
    return 2;
  }
  talvrin::Force force;
  force.Load(argv[1]);
  for (int i = 3; i < argc; ++i)
    if (!force.Choose(std::atoi(argv[i]), true)) {
      std::fprintf(stderr, "no design in row %s\n", argv[i]);
      return 1;
    }
  const talvrin::PrintOutcome printed =
      talvrin::PrintToPdf(force.Pages(), QString::fromLocal8Bit(argv[2]), argv[1]);
  if (printed.failed) std::fprintf(stderr, "printing failed: %s\n", printed.reason.c_str());
  return printed.failed ? 1 : 0;
}
