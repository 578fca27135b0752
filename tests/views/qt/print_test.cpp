// The record sheet button at the Qt window: where it stands, when it can be
// clicked, and that a click opens Qt's print dialog, whose Cancel leaves the
// window and the folder as they were.
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include "tests/views/qt/gui_fixture.h"

using talvrin::gui::Session;

namespace {

// Cancels the print dialog once it is open; notes that it was.
struct DialogCanceller {
  QString title;
  bool seen = false;
  QTimer timer;
  DialogCanceller() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        seen = true;
        title = d->windowTitle();
        d->reject();
      }
    });
    timer.start();
  }
};

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonInTheCheckFrame();
  void cancelledDialogChangesNothing();
  void heldEnterPressesNothingInTheDialog();
};

void PrintTest::buttonInTheCheckFrame() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  auto* button = s.Get<QPushButton>("cmdSheet");
  QVERIFY(button);
  QCOMPARE(button->text(), QString("記録シート"));
  QCOMPARE(button->parentWidget(), s.Get<QGroupBox>("fraCheck"));
  QCOMPARE(button->geometry().size(), QSize(73, 25));
  // Inside the frame, below and beside the finding lines.
  QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
  QVERIFY(button->isEnabled());
  QTest::mouseClick(s.Get<QWidget>("optMode(1)"), Qt::LeftButton);
  QVERIFY(!button->isEnabled());  // choosing a stored design
  QTest::mouseClick(s.Get<QPushButton>("cmdSelect"), Qt::LeftButton);
  QVERIFY(button->isEnabled());  // editing it
}

void PrintTest::cancelledDialogChangesNothing() {
  Session s(nullptr);
  s.Start();
  s.answerer.caught.clear();  // the missing data file
  QTest::keyClicks(s.Get<QLineEdit>("txtCode"), "WSP-1A");
  const QStringList before =
      QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  DialogCanceller canceller;
  QTest::mouseClick(s.Get<QPushButton>("cmdSheet"), Qt::LeftButton);
  QVERIFY(canceller.seen);
  QCOMPARE(canceller.title, QString("記録シートの印刷"));
  QVERIFY(s.answerer.caught.empty());  // no message for a cancel
  QCOMPARE(s.model().txtCode.text, std::string("WSP-1A"));
  QCOMPARE(QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

// Enter held on 記録シート: the press opens the dialog, its repeats go to the
// dialog's default button and must print nothing; a fresh press would.
void PrintTest::heldEnterPressesNothingInTheDialog() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  const QStringList before =
      QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  bool opened = false, stayedOpen = false;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!d || opened) return;
    opened = true;
    QWidget* target = d->focusWidget() ? d->focusWidget() : d;
    for (int i = 0; i < 5; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
      QApplication::sendEvent(target, &press);
    }
    QApplication::processEvents();
    stayedOpen = d->isVisible() && d->result() == 0;
    d->reject();
  });
  timer.start();
  auto* button = s.Get<QPushButton>("cmdSheet");
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  QVERIFY(opened);
  QVERIFY(stayedOpen);
  QVERIFY(s.answerer.caught.empty());
  QCOMPARE(QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

QTEST_MAIN(PrintTest)
#include "print_test.moc"
