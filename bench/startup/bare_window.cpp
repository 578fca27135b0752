// The yardstick for start-up time: a Qt Widgets program that shows nothing
// but an empty window of MechTalvrin's size (its client area and menu bar).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_window");
  window.setFixedSize(728, 656 + 18);
  window.show();
  return QApplication::exec();
}
