// MechTalvrin: the window, its Load event, and the event loop until it closes.
#include <QApplication>

#include "core/form/form.h"
#include "core/form/program_folder.h"
#include "views/qt/talvrin_window.h"

int main(int, char* argv[]) {
  // The program takes no command line; Qt is not shown one either.
  int argc = 1;
  QApplication app(argc, argv);
  QApplication::setApplicationName(talvrin::kMessageTitle);
  QGuiApplication::setDesktopFileName("mechtalvrin");
  talvrin::TalvrinWindow::SetUpApplication();

  talvrin::TalvrinWindow view;
  talvrin::Form form(view);
  view.Attach(form);
  form.dataFile().folder = talvrin::ProgramFolder();
  // A missing data file is reported here, before the window appears.
  view.Load();
  view.show();
  return QApplication::exec();
}
