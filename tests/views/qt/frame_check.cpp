// Checks a screenshot of the window for broken or doubled lines and frames:
//   frame_check PICTURE CLIENT_X CLIENT_Y SCALE
// CLIENT_X, CLIENT_Y: the client area's top left in the picture. The window
// must show what it shows after start-up. Prints each fault; status 1 if any.
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "core/form/form.h"
#include "tests/views/qt/frame_lines.h"

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s PICTURE CLIENT_X CLIENT_Y SCALE\n", argv[0]);
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "frame_check: cannot read %s\n", argv[1]);
    return 2;
  }
  talvrin::NoWindow quiet;
  talvrin::Form form(quiet);
  form.dataFile().folder = "/nonexistent";
  form.Load();
  const QStringList faults = talvrin::gui::FrameFaults(
      picture, QPoint(std::atoi(argv[2]), std::atoi(argv[3])), std::atof(argv[4]), form.model());
  for (const QString& f : faults) std::printf("%s\n", qPrintable(f));
  return faults.isEmpty() ? 0 : 1;
}
