// The dialog 部隊の記録シート at the Qt window: opened from the menu 出力, a
// row per stored design, the pilot's controls only for a chosen one, the
// totals following every change, its print through Qt's print dialog, and a
// folder without designs said in the dialog.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include "core/check/play_tables.h"
#include "tests/views/qt/gui_fixture.h"
#include "views/qt/force_dialog_window.h"

using talvrin::gui::Session;

namespace {

// Two stored designs, ASCII only.
constexpr char kTwoDesigns[] =
    "\"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7\"\r\n"
    "\"TST-2,Other,40,4,6,0,10,3,12,10,10,6,6,10,10,9,20,5,16,4,16,4,12,12,16,16,\"\r\n";

QAction* MenuCommand(Session& s, const char* menu, const char* command) {
  for (QAction* a : s.view.menuBar()->actions())
    if (a->objectName() == menu && a->menu())
      for (QAction* c : a->menu()->actions())
        if (c->objectName() == command) return c;
  return nullptr;
}

// Runs `play` on the force dialog once it is open, then leaves it to close.
struct DialogPlayer {
  std::function<void(talvrin::ForceDialogWindow&)> play;
  bool seen = false;
  QTimer timer;
  DialogPlayer() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* d = dynamic_cast<talvrin::ForceDialogWindow*>(QApplication::activeModalWidget());
      if (!d || seen) return;
      seen = true;
      play(*d);
    });
    timer.start();
  }
};

template <typename W>
W* In(QWidget& w, const char* name) {
  return w.findChild<W*>(name);
}

}  // namespace

class ForceTest : public QObject {
  Q_OBJECT
 private slots:
  void menuOutputOpensTheDialog();
  void aFolderWithoutDesignsIsSaidInTheDialog();
};

void ForceTest::menuOutputOpensTheDialog() {
  Session s(kTwoDesigns);
  s.Start();
  QAction* sheet = MenuCommand(s, "mnuOutput", "mnuPrintSheet");
  QAction* force = MenuCommand(s, "mnuOutput", "mnuForce");
  QVERIFY(sheet && force);
  // 記録シート… follows the button: not while a stored design is chosen.
  QTest::mouseClick(s.Get<QWidget>("optMode(1)"), Qt::LeftButton);
  QVERIFY(!sheet->isEnabled() && !s.Get<QPushButton>("cmdSheet")->isEnabled());
  QTest::mouseClick(s.Get<QWidget>("optMode(0)"), Qt::LeftButton);
  QVERIFY(sheet->isEnabled());

  const QStringList before =
      QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  bool windowHeld = false, printDialogSeen = false;
  QString totals, adjusted, status = "unset";
  bool pilotBefore = true, pilotAfter = false, printBefore = true, printAfter = false;
  DialogPlayer player;
  player.play = [&](talvrin::ForceDialogWindow& d) {
    windowHeld = s.form.Busy();
    status = In<QLabel>(d, "lblStatus")->isVisible() ? "shown" : "";
    QVERIFY(In<QCheckBox>(d, "chkUnit(1)") && !In<QCheckBox>(d, "chkUnit(2)"));
    pilotBefore = In<QLineEdit>(d, "txtPilot(0)")->isEnabled();
    printBefore = In<QPushButton>(d, "cmdPrint")->isEnabled();
    QTest::mouseClick(In<QCheckBox>(d, "chkUnit(0)"), Qt::LeftButton);
    pilotAfter = In<QLineEdit>(d, "txtPilot(0)")->isEnabled();
    printAfter = In<QPushButton>(d, "cmdPrint")->isEnabled();
    QTest::keyClicks(In<QLineEdit>(d, "txtPilot(0)"), "Hiro");
    talvrin::gui::PickWithPopup(In<QComboBox>(d, "cboGunnery(0)"), 3);
    totals = In<QLabel>(d, "lblTotals")->text();
    adjusted = In<QLabel>(d, "lblAdjusted(0)")->text();
    // 印刷… opens Qt's print dialog; its Cancel prints nothing.
    QTimer cancel;
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      if (auto* p = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        printDialogSeen = true;
        p->reject();
      }
    });
    cancel.start();
    QTest::mouseClick(In<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
    cancel.stop();
    QTest::mouseClick(In<QPushButton>(d, "cmdClose"), Qt::LeftButton);
  };
  force->trigger();
  QVERIFY(player.seen);
  QVERIFY(windowHeld);
  QCOMPARE(status, QString());
  QVERIFY(!pilotBefore && pilotAfter);
  QVERIFY(!printBefore && printAfter);
  // The figures the force model has for the same file.
  talvrin::Force reference;
  reference.Load(s.form.dataFile().folder);
  const talvrin::ForceUnit& u = reference.units()[0];
  const long long adjustedBv = *talvrin::rules::AdjustedBattleValue(*u.bv, 3, 5);
  QCOMPARE(adjusted, "補正後 " + QString::number(adjustedBv));
  QCOMPARE(totals,
           QString("選択 1 機　重量 20 t　戦闘価値 %1　補正後 %2").arg(*u.bv).arg(adjustedBv));
  QVERIFY(printDialogSeen);
  QVERIFY(!s.form.Busy());
  QVERIFY(s.answerer.caught.empty());
  QCOMPARE(QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

void ForceTest::aFolderWithoutDesignsIsSaidInTheDialog() {
  Session s(nullptr);
  s.Start();
  s.answerer.caught.clear();  // the window's own message at start-up
  QString status;
  bool anyRow = true, print = true;
  DialogPlayer player;
  player.play = [&](talvrin::ForceDialogWindow& d) {
    status = In<QLabel>(d, "lblStatus")->isVisible() ? In<QLabel>(d, "lblStatus")->text() : "";
    anyRow = In<QCheckBox>(d, "chkUnit(0)") != nullptr;
    print = In<QPushButton>(d, "cmdPrint")->isEnabled();
    QTest::keyClick(&d, Qt::Key_Escape);
  };
  MenuCommand(s, "mnuOutput", "mnuForce")->trigger();
  QVERIFY(player.seen);
  QCOMPARE(status, QString("メックデータファイルが存在しません。"));
  QVERIFY(!anyRow && !print);
  QVERIFY(s.answerer.caught.empty());  // said in the dialog, not in a box
  QVERIFY(!s.form.Busy());
}

QTEST_MAIN(ForceTest)
#include "force_test.moc"
