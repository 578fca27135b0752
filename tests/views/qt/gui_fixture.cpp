#include "tests/views/qt/gui_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace talvrin::gui {

MessageAnswerer::MessageAnswerer(QWidget* window) : window_(window) {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void MessageAnswerer::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  Caught c;
  c.icon = box->icon();
  c.title = box->windowTitle();
  c.text = box->text();
  c.buttons = static_cast<int>(box->buttons().size());
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  c.okButton = ok != nullptr;
  c.windowShown = window_->isVisible();
  caught.push_back(c);
  if (whileOpen) whileOpen();
  if (ok)
    ok->click();
  else
    box->reject();
}

Session::Session(const char* dataFile) {
  if (dataFile) {
    QFile f(folder.filePath("ZORE.txt"));
    if (f.open(QIODevice::WriteOnly)) f.write(dataFile);
  }
  view.Attach(form);
  form.dataFile().folder = folder.path().toStdString();
}

void Session::Start() {
  view.Load();
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) qWarning("window not exposed");
}

QStringList Items(const QComboBox* combo) {
  QStringList rows;
  for (int i = 0; i < combo->count(); ++i) rows << combo->itemText(i);
  return rows;
}

QStringList Items(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

QStringList Items(const ListControl& list) {
  QStringList rows;
  for (const std::string& item : list.items) rows << QString::fromStdString(item);
  return rows;
}

void PickWithPopup(QComboBox* combo, int row) {
  combo->showPopup();
  QAbstractItemView* popup = combo->view();
  if (!QTest::qWaitForWindowExposed(popup->window())) qWarning("pop-up not exposed");
  const QModelIndex index = popup->model()->index(row, 0);
  popup->scrollTo(index);
  QCoreApplication::processEvents();  // the scrolling is laid out later
  // Rows may be wider than a narrow pop-up: click inside what is shown.
  const QPoint at(popup->viewport()->width() / 2, popup->visualRect(index).center().y());
  if (!popup->viewport()->rect().contains(at)) qWarning("row %d is not in the pop-up", row);
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
}

void ClickRow(QListWidget* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace talvrin::gui
