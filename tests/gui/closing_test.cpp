// Every way out ends the event loop with status 0, without asking.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/gui/gui_fixture.h"

class ClosingTest : public QObject {
  Q_OBJECT

 private slots:
  void endsTheProgram_data();
  void endsTheProgram();
};

void ClosingTest::endsTheProgram_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("cmdEnd") << "cmdEnd";
  QTest::newRow("mnuEnd") << "mnuEnd";
  QTest::newRow("close box") << "close box";
}

void ClosingTest::endsTheProgram() {
  QFETCH(QString, way);
  talvrin::gui::Session s(talvrin::gui::kOneDesign);
  s.Start();
  // Unsaved work is dropped without a question.
  QTest::keyClicks(s.Get<QLineEdit>("txtCode"), "XYZ");
  QTimer::singleShot(0, &s.view, [&] {
    if (way == "cmdEnd") {
      QTest::mouseClick(s.Get<QPushButton>("cmdEnd"), Qt::LeftButton);
    } else if (way == "mnuEnd") {
      QMenuBar* bar = s.view.menuBar();
      const QRect r = bar->actionGeometry(s.view.findChild<QAction*>("mnuEnd"));
      QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    } else {
      s.view.windowHandle()->close();
    }
  });
  // A way out that fails must not hang the test; the guard dies with this
  // row, so it cannot end the event loop of a later one.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  const int status = QApplication::exec();
  guard.stop();
  QCOMPARE(status, 0);
  QVERIFY(!s.model().open);
  QVERIFY(!s.view.isVisible());
  QVERIFY(s.answerer.caught.empty());
}

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
