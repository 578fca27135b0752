// A second yardstick: the empty window plus four controls showing Japanese
// text, to tell what any such window pays for fonts and glyphs from what the
// full form adds on top.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("text_window");
  window.setFixedSize(728, 656 + 18);
  auto* label = new QLabel("メック名称 装備欄 武装リスト", &window);
  QFont bold;
  bold.setFamilies({"IPAPGothic"});
  bold.setBold(true);
  bold.setPointSizeF(9);
  label->setFont(bold);
  label->move(8, 8);
  (new QLineEdit(&window))->move(100, 40);
  (new QPushButton("追加", &window))->move(100, 80);
  auto* list = new QListWidget(&window);
  list->setGeometry(100, 120, 105, 148);
  list->addItems({"1-1：肩", "1-2：上腕駆動装置"});
  window.show();
  return QApplication::exec();
}
