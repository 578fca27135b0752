// Every way out ends the event loop with status 0, without asking.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/views/qt/gui_fixture.h"

class ClosingTest : public QObject {
  Q_OBJECT

 private slots:
  void endsTheProgram_data();
  void endsTheProgram();
  void oneActionAtATimeAndTheCloseAfterIt();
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

// What reaches the window while the save's message box is open (an
// automation tool, a screen reader's default action) is refused, and a close
// waits for the save to end.
void ClosingTest::oneActionAtATimeAndTheCloseAfterIt() {
  talvrin::gui::Session s(nullptr);
  s.Start();
  s.answerer.caught.clear();  // the missing data file
  QTest::keyClicks(s.Get<QLineEdit>("txtCode"), "GATE-1");
  QTest::keyClicks(s.Get<QLineEdit>("txtName"), "N");
  QTest::keyClicks(s.Get<QLineEdit>("txtMP1"), "5");
  QTest::keyClicks(s.Get<QLineEdit>("txtMP2"), "8");
  for (int i = 0; i < talvrin::kLocations; ++i)
    QTest::keyClicks(s.Get<QLineEdit>("txtMData(" + std::to_string(i) + ")"), "1");
  auto* save = s.Get<QPushButton>("cmdSave");
  bool stayedOpen = false;
  // A box that a second action opened inside the first: noted and answered,
  // as the answerer is busy with the first.
  QStringList nested;
  QWidget* first = nullptr;
  QTimer answerNested;
  answerNested.setInterval(20);
  QObject::connect(&answerNested, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == first) return;
    nested << box->text();
    box->accept();
  });
  s.answerer.whileOpen = [&] {
    if (s.answerer.caught.size() > 1) return;
    first = QApplication::activeModalWidget();
    answerNested.start();
    save->click();
    s.Get<QPushButton>("cmdHeatAdd")->click();
    QTest::keyClick(save, Qt::Key_Return);
    s.view.close();
    stayedOpen = s.model().open && s.view.isVisible();
  };
  save->click();
  answerNested.stop();
  QVERIFY(stayedOpen);
  QCOMPARE(nested, QStringList());
  QCOMPARE(s.answerer.caught.size(), std::size_t(1));
  QCOMPARE(s.answerer.caught[0].text, QString("保存終了"));
  QFile data(s.folder.filePath("ZORE.txt"));
  QVERIFY(data.open(QIODevice::ReadOnly));
  const QByteArray bytes = data.readAll();
  QCOMPARE(bytes.count('\n'), 1);
  QVERIFY(bytes.startsWith("\"GATE-1,"));
  QCOMPARE(s.model().txtHeat.text, std::string("10"));
  QVERIFY(!s.model().open);
  QVERIFY(!s.view.isVisible());
}

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
