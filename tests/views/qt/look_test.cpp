// What the user sees of each control: every slot without scrolling, every
// choice readable, the model's colours flat, the focus shown, and message
// boxes with their whole caption.
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>

#include "tests/views/qt/gui_fixture.h"

using talvrin::Control;
using talvrin::Kind;
using talvrin::gui::Session;

namespace {

QRgb At(const QImage& image, int x, int y) {
  return image.pixel(QPoint(x, y) * image.devicePixelRatio()) & 0xFFFFFFu;
}

QRect Part(const QComboBox* combo, QStyle::SubControl part) {
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = false;
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, part, combo);
}

QRect TextField(const QComboBox* combo) { return Part(combo, QStyle::SC_ComboBoxEditField); }

// Pixels of the closed box that must show its background: the rows just
// inside the frame, and a column right of any text.
QStringList NotFlat(QComboBox* combo, QRgb want) {
  const QImage image = combo->grab().toImage();
  const QRect field = TextField(combo);
  QStringList wrong;
  auto check = [&](int x, int y) {
    if (At(image, x, y) != want)
      wrong << QString("%1,%2 is #%3").arg(x).arg(y).arg(At(image, x, y), 6, 16, QChar('0'));
  };
  for (int x = 1; x < combo->width() - 1; ++x) {
    check(x, 1);
    check(x, combo->height() - 2);
  }
  for (int y = 1; y < combo->height() - 1; ++y) check(field.right(), y);
  return wrong;
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void everySlotShowsWithoutScrolling();
  void weaponListShowsWhatItsHeightHolds();
  void everyChoiceFitsItsBox();
  void popupsAreAsWideAsTheirWidestItem();
  void coloursAreFlat();
  void focusShowsOnEveryControl();
  void messageBoxHoldsItsCaption();
};

void LookTest::everySlotShowsWithoutScrolling() {
  Session s(nullptr);
  s.Start();
  for (int section = 0; section < talvrin::kSections; ++section) {
    const auto* list = s.Get<QListWidget>("lstBody(" + std::to_string(section) + ")");
    QVERIFY(list->count() == 6 || list->count() == 12);
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    QVERIFY2(list->viewport()->rect().contains(last), qPrintable(list->objectName()));
    QVERIFY2(!list->verticalScrollBar()->isVisible(), qPrintable(list->objectName()));
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    // Rows are the label font's line apart, as the list sizes were made for.
    QCOMPARE(last.height(), 12);
  }
}

void LookTest::weaponListShowsWhatItsHeightHolds() {
  Session s(nullptr);
  s.Start();
  auto* list = s.Get<QListWidget>("lstWeapon");
  const int holds = list->viewport()->height() / 12;
  QCOMPARE(holds, 10);
  // Rows as the handlers would have added them.
  auto add = [&] {
    s.model().lstWeapon.Add("Long Range Missile 20/胴中央背面");
    s.view.Refresh();
  };
  for (int i = 0; i < holds; ++i) add();
  QCOMPARE(list->count(), holds);
  QTest::qWait(20);  // the list lays itself out later
  QVERIFY(!list->verticalScrollBar()->isVisible());
  QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(holds - 1))));
  add();
  QCOMPARE(list->count(), holds + 1);
  QTRY_VERIFY(list->verticalScrollBar()->isVisible());
}

void LookTest::everyChoiceFitsItsBox() {
  Session s(nullptr);
  s.Start();
  int checked = 0;
  for (const char* name : {"cboWeight", "cboWeapon", "cboEquip", "cboAmmo"}) {
    auto* combo = s.Get<QComboBox>(name);
    const QRect field = TextField(combo);
    // Inside the frame and clear of the arrow.
    QVERIFY(QRect(1, 1, combo->width() - 2, combo->height() - 2).contains(field));
    QVERIFY(field.right() < Part(combo, QStyle::SC_ComboBoxArrow).left());
    const QFontMetrics fm(combo->font());
    QVERIFY(fm.height() <= field.height() + 1);
    for (int i = 0; i < combo->count(); ++i, ++checked)
      QVERIFY2(fm.horizontalAdvance(combo->itemText(i)) <= field.width(),
               qPrintable(QString("%1: %2 needs %3 of %4")
                              .arg(name, combo->itemText(i))
                              .arg(fm.horizontalAdvance(combo->itemText(i)))
                              .arg(field.width())));
  }
  QCOMPARE(checked, 19 + 34 + 11 + 12);
}

void LookTest::popupsAreAsWideAsTheirWidestItem() {
  Session s(nullptr);
  s.Start();
  for (const char* name : {"cboWeight", "cboWeapon", "cboEquip", "cboAmmo"}) {
    auto* combo = s.Get<QComboBox>(name);
    combo->showPopup();
    QAbstractItemView* popup = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    QVERIFY2(popup->viewport()->width() >= popup->sizeHintForColumn(0), name);
    QVERIFY2(popup->window()->width() >= combo->width(), name);
    QVERIFY2(!popup->horizontalScrollBar()->isVisible(), name);
    combo->hidePopup();
  }
}

void LookTest::coloursAreFlat() {
  const std::string two =
      std::string(talvrin::gui::kOneDesign) +
      "\"TST-2,Two,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7\"\r\n";
  Session s(two.c_str());
  s.Start();
  QTest::mouseClick(s.Get<QRadioButton>("optMode(1)"), Qt::LeftButton);
  auto* code = s.Get<QComboBox>("cboCode");
  auto* name = s.Get<QComboBox>("cboName");
  QVERIFY(code->isVisible());
  for (QComboBox* combo : {code, name}) {
    const QStringList wrong = NotFlat(combo, 0xC0FFFF);
    QVERIFY2(wrong.isEmpty(), qPrintable(combo->objectName() + ": " + wrong.join("; ")));
  }

  // The pop-up in the same colour, row and margins.
  code->showPopup();
  QAbstractItemView* popup = code->view();
  QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
  QCOMPARE(code->count(), 2);
  const QImage shot = popup->viewport()->grab().toImage();
  // The row that is not chosen, right of its text.
  const QRect row = popup->visualRect(popup->model()->index(1 - code->currentIndex(), 0));
  for (const QPoint p :
       {QPoint(row.right() - 2, row.center().y()), QPoint(row.right() - 2, row.top())})
    QCOMPARE(At(shot, p.x(), p.y()), 0xC0FFFFu);
  code->hidePopup();

  // Loading a design greys both lists out, still flat.
  QTest::mouseClick(s.Get<QPushButton>("cmdSelect"), Qt::LeftButton);
  QVERIFY(!code->isEnabled());
  for (QComboBox* combo : {code, name}) {
    const QStringList wrong = NotFlat(combo, 0xE0E0E0);
    QVERIFY2(wrong.isEmpty(), qPrintable(combo->objectName() + ": " + wrong.join("; ")));
  }
}

// A control with the focus looks different from the same control without.
void LookTest::focusShowsOnEveryControl() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  QWidget* parking = s.Get<QWidget>("cmdEnd");
  int checked = 0;
  for (const Control* c : s.model().Controls()) {
    if (!TakesFocus(c->kind) || !s.form.Reachable(*c) || c->name == "cmdEnd") continue;
    QWidget* w = s.Get<QWidget>(c->name);
    parking->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    const QImage without = w->grab().toImage();
    // As a handler moves it, not the Tab key.
    s.model().Focus(c->name);
    QCoreApplication::processEvents();
    QVERIFY2(w->hasFocus(), c->name.c_str());
    QVERIFY2(w->grab().toImage() != without, c->name.c_str());
    ++checked;
  }
  QVERIFY(checked >= 30);
}

void LookTest::messageBoxHoldsItsCaption() {
  Session s(nullptr);
  s.answerer.whileOpen = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QVERIFY(box->width() >= s.view.MessageWidth());
    // The caption in a bold title font with room for four title-bar buttons.
    QFont title = box->font();
    title.setBold(true);
    const QFontMetrics fm(title);
    QVERIFY(box->width() >= fm.horizontalAdvance(box->windowTitle()) + 4 * fm.height());
  };
  s.Start();
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});  // the missing data file
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
