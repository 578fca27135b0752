// The record sheet button at the Qt window: where it stands, when it can be
// clicked, and that a click opens Qt's print dialog, whose Cancel leaves the
// window and the folder as they were.
#include <QDir>
#include <QGroupBox>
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

QTEST_MAIN(PrintTest)
#include "print_test.moc"
