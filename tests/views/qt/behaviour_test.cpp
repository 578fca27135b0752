// What the user does at the real widgets reaches the model, and what the
// handlers do comes back into the widgets.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/views/qt/gui_fixture.h"

using talvrin::gui::Items;
using talvrin::gui::Session;

namespace {

// The same design with an item no catalogue has: it loads only in part.
constexpr char kDamagedDesign[] =
    "\"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,99,-,7\"\r\n";

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace

class BehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  void fittingShowsTheItem();
  void deletingTakesTheSelectedRow();
  void typingReachesTheModel();
  void updateModeShowsTheStoredDesigns();
  void missingFileReportedBeforeTheWindow();
  void messages_data();
  void messages();
  void boxShowsTheStateBehindIt();
  void menuCommandsRunTheirHandlers();
};

void BehaviourTest::fittingShowsTheItem() {
  Session s(nullptr);
  s.Start();
  auto* weapon = s.Get<QComboBox>("cboWeapon");
  auto* equip = s.Get<QComboBox>("cboEquip");
  talvrin::gui::PickWithPopup(weapon, 2);
  QCOMPARE(s.model().cboWeapon.Index(), 2);
  QCOMPARE(weapon->currentText(), QString("Medium Laser"));
  // The keyboard picks as well, one row at a time.
  equip->setFocus();
  for (int i = 0; i < 7; ++i) QTest::keyClick(equip, Qt::Key_Down);
  QCOMPARE(s.model().cboEquip.Index(), 7);
  QCOMPARE(equip->currentText(), QString("右腕"));

  Click(s.Get<QPushButton>("cmdWeapon"));
  const auto* weapons = s.Get<QListWidget>("lstWeapon");
  QCOMPARE(Items(weapons), QStringList{"Medium Laser/右腕"});
  const auto* arm = s.Get<QListWidget>("lstBody(4)");
  QCOMPARE(arm->item(2)->text(), QString("1-3：ML"));
  QCOMPARE(Items(arm), Items(s.model().lstBody[4]));
  for (const char* hidden : {"lstWIndex", "lstAmmo", "lstEquip"})
    QCOMPARE(s.Get<QListWidget>(hidden)->count(), 1);

  // A weight picked by the user runs the weight's handler.
  talvrin::gui::PickWithPopup(s.Get<QComboBox>("cboWeight"), 18);
  QCOMPARE(s.model().cboWeight.Index(), 18);
  QCOMPARE(s.Get<QLineEdit>("txtCData(1)")->text(),
           QString::fromStdString(s.model().txtCData[1].text));
  QVERIFY(s.Get<QLineEdit>("txtCData(1)")->text() != "4");
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});  // the missing file at start-up
}

void BehaviourTest::deletingTakesTheSelectedRow() {
  Session s(nullptr);
  s.Start();
  auto* weapon = s.Get<QComboBox>("cboWeapon");
  auto* add = s.Get<QPushButton>("cmdWeapon");
  talvrin::gui::PickWithPopup(s.Get<QComboBox>("cboEquip"), 1);
  talvrin::gui::PickWithPopup(weapon, 1);  // Small Laser
  Click(add);
  talvrin::gui::PickWithPopup(weapon, 2);  // Medium Laser
  Click(add);
  auto* list = s.Get<QListWidget>("lstWeapon");
  QCOMPARE(Items(list), QStringList({"Small Laser/胴中央", "Medium Laser/胴中央"}));

  talvrin::gui::ClickRow(list, 0);
  QCOMPARE(s.model().lstWeapon.Index(), 0);
  QSignalSpy echoed(list, &QListWidget::itemSelectionChanged);
  Click(s.Get<QPushButton>("cmdDelete"));
  QCOMPARE(Items(list), QStringList{"Medium Laser/胴中央"});
  QCOMPARE(list->selectedItems().size(), 0);
  QCOMPARE(s.model().lstWeapon.Index(), -1);
  // The program's own change of the selection is not taken for the user's.
  QCOMPARE(echoed.count(), 0);
  QCOMPARE(Items(s.Get<QListWidget>("lstBody(1)")), Items(s.model().lstBody[1]));
}

void BehaviourTest::typingReachesTheModel() {
  Session s(nullptr);
  s.Start();
  auto* code = s.Get<QLineEdit>("txtCode");
  code->setFocus();
  QTest::keyClicks(code, "AC");
  QTest::keyClick(code, Qt::Key_Left);
  QTest::keyClicks(code, "B");
  // Had the window rewritten the text after each key, the cursor would have
  // jumped to the end.
  QCOMPARE(s.model().txtCode.text, std::string("ABC"));
  QCOMPARE(code->cursorPosition(), 2);
  Click(s.Get<QPushButton>("cmdHeatAdd"));
  QCOMPARE(s.Get<QLineEdit>("txtHeat")->text(), QString("11"));
  QCOMPARE(code->cursorPosition(), 2);

  auto* armour = s.Get<QLineEdit>("txtMData(7)");
  QTest::keyClicks(armour, "12");
  QCOMPARE(s.model().txtMData[7].text, std::string("12"));

  // The handler's changes come back into the widgets.
  Click(s.Get<QPushButton>("cmdDefault"));
  QCOMPARE(s.model().txtCode.text, std::string());
  QCOMPARE(code->text(), QString());
  QCOMPARE(armour->text(), QString());
  QCOMPARE(s.Get<QLineEdit>("txtHeat")->text(), QString("10"));
}

void BehaviourTest::updateModeShowsTheStoredDesigns() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  auto* code = s.Get<QComboBox>("cboCode");
  auto* name = s.Get<QComboBox>("cboName");
  QVERIFY(!code->isVisible());
  Click(s.Get<QRadioButton>("optMode(1)"));
  QVERIFY(!s.model().CreateMode());
  QVERIFY(!s.Get<QRadioButton>("optMode(0)")->isChecked());
  QVERIFY(code->isVisible() && name->isVisible());
  QCOMPARE(code->geometry().topLeft(), s.Get<QLineEdit>("txtCode")->geometry().topLeft());
  QCOMPARE(Items(code), QStringList{"TST-1"});
  QCOMPARE(Items(name), QStringList{"Test"});
  QVERIFY(!s.Get<QWidget>("cmdSave")->isVisible());
  QVERIFY(s.Get<QWidget>("cmdUpdate")->isVisible());
  QVERIFY(!s.Get<QWidget>("cmdUpdate")->isEnabled());
  QVERIFY(s.view.findChild<QAction*>("mnuSelect")->isVisible());
  QCOMPARE(code->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xFF));
  // The pop-up, a window of its own, has the same background.
  code->showPopup();
  QCOMPARE(code->view()->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
  code->hidePopup();

  talvrin::gui::PickWithPopup(code, 0);
  QCOMPARE(name->currentIndex(), 0);  // the other list follows
  auto* select = s.Get<QPushButton>("cmdSelect");
  Click(select);
  QCOMPARE(select->text(), QString("再選択"));
  QCOMPARE(select->toolTip(),
           QString("現在の編集中データを破棄し、更新するメックデータを選択し直します。"));
  QCOMPARE(s.view.findChild<QAction*>("mnuSelect")->text(), QString("再選択"));
  QVERIFY(!code->isEnabled());
  QVERIFY(s.Get<QWidget>("cmdUpdate")->isEnabled());
  QCOMPARE(code->palette().color(QPalette::Button), QColor(0xE0, 0xE0, 0xE0));
  QCOMPARE(s.Get<QLineEdit>("txtMP1")->text(), QString("6"));
  QCOMPARE(Items(s.Get<QListWidget>("lstWeapon")), QStringList{"Medium Laser/右腕"});

  // Back to create mode: the loaded design's code and name stay on the sheet.
  Click(s.Get<QRadioButton>("optMode(0)"));
  QVERIFY(!code->isVisible());
  QCOMPARE(s.Get<QLineEdit>("txtCode")->text(), QString("TST-1"));
  QCOMPARE(s.Get<QLineEdit>("txtName")->text(), QString("Test"));
  QCOMPARE(select->text(), QString("選択"));
  QVERIFY(s.answerer.caught.empty());
}

void BehaviourTest::missingFileReportedBeforeTheWindow() {
  Session s(nullptr);
  s.Start();
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});
  const talvrin::gui::Caught& c = s.answerer.caught[0];
  QCOMPARE(c.icon, QMessageBox::Critical);
  QCOMPARE(c.text, QString("メックデータファイルが存在しません。"));
  QCOMPARE(c.title, QString("MechTalvrin"));
  QCOMPARE(c.buttons, 1);
  QVERIFY(c.okButton);
  QVERIFY(!c.windowShown);
  QVERIFY(s.view.isVisible());
  auto* update = s.Get<QRadioButton>("optMode(1)");
  QVERIFY(!update->isEnabled());
  Click(update);
  QVERIFY(s.model().CreateMode());
  QVERIFY(!s.Get<QWidget>("cboCode")->isVisible());
}

void BehaviourTest::messages_data() {
  QTest::addColumn<QString>("picks");  // control=row, ...
  QTest::addColumn<QString>("clicks");
  QTest::addColumn<int>("icon");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("focus");  // where the handler puts the focus
  QTest::newRow("nothing to delete")
      << ""
      << "cmdDelete" << int(QMessageBox::Critical) << "削除する武器が選択されていません！"
      << "";
  QTest::newRow("ammunition without tons")
      << "cboWeapon=17"
      << "cmdWeapon" << int(QMessageBox::Warning) << "弾薬を何トン積むか選択してください。"
      << "cboAmmo";
  QTest::newRow("head too small") << "cboWeapon=4"
                                  << "cmdWeapon" << int(QMessageBox::Critical)
                                  << "この装備は装備欄数が足りない為、装備できません。"
                                  << "";
  QTest::newRow("actuator off the arm")
      << "cboWeapon=31,cboEquip=1"
      << "cmdWeapon" << int(QMessageBox::Warning) << "駆動装置は腕に装備してください。"
      << "";
  QTest::newRow("no engine heat sinks left") << ""
                                             << "cmdHeatDel*11" << int(QMessageBox::Warning)
                                             << "内臓放熱器を０以下にすることは出来ません。"
                                             << "";
}

void BehaviourTest::messages() {
  QFETCH(QString, picks);
  QFETCH(QString, clicks);
  QFETCH(int, icon);
  QFETCH(QString, text);
  QFETCH(QString, focus);
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  for (const QString& pick : picks.split(',', Qt::SkipEmptyParts)) {
    const QStringList p = pick.split('=');
    talvrin::gui::PickWithPopup(s.Get<QComboBox>(p[0].toStdString()), p[1].toInt());
  }
  const QStringList click = clicks.split('*');
  const int times = click.size() > 1 ? click[1].toInt() : 1;
  for (int i = 0; i < times; ++i) Click(s.Get<QPushButton>(click[0].toStdString()));

  QCOMPARE(s.answerer.caught.size(), std::size_t{1});
  const talvrin::gui::Caught& c = s.answerer.caught[0];
  QCOMPARE(int(c.icon), icon);
  QCOMPARE(c.text, text);
  QCOMPARE(c.title, QString("MechTalvrin"));
  QCOMPARE(c.buttons, 1);
  QVERIFY(c.okButton);
  QVERIFY(c.windowShown);
  if (!focus.isEmpty()) {
    QCOMPARE(s.view.focusWidget(), s.Get<QWidget>(focus.toStdString()));
    s.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.view));
    QCOMPARE(QApplication::focusWidget(), s.Get<QWidget>(focus.toStdString()));
  }
}

// A handler that changes the sheet and then reports: the box already sees the
// new values behind it.
void BehaviourTest::boxShowsTheStateBehindIt() {
  Session s(kDamagedDesign);
  s.Start();
  QString behind;
  s.answerer.whileOpen = [&] { behind = s.Get<QLineEdit>("txtMP1")->text(); };
  Click(s.Get<QRadioButton>("optMode(1)"));
  Click(s.Get<QPushButton>("cmdSelect"));
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});
  QCOMPARE(s.answerer.caught[0].icon, QMessageBox::Warning);
  QVERIFY(s.answerer.caught[0].text.startsWith("このメックデータは一部を読み込めませんでした。"));
  QCOMPARE(behind, QString("6"));
}

void BehaviourTest::menuCommandsRunTheirHandlers() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  QMenuBar* bar = s.view.menuBar();
  // Through the menu bar itself, where the user clicks.
  auto choose = [&](QAction* a) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
  };
  choose(s.view.findChild<QAction*>("mnuSave"));  // create mode, nothing entered
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});
  QCOMPARE(s.answerer.caught[0].text, QString("データがありません"));

  auto* select = s.view.findChild<QAction*>("mnuSelect");
  auto* read = s.view.findChild<QAction*>("mnuRead");
  Click(s.Get<QRadioButton>("optMode(1)"));
  QVERIFY(select->isVisible() && read->isVisible() && read->isEnabled());
  choose(select);
  QCOMPARE(select->text(), QString("再選択"));
  QCOMPARE(s.Get<QPushButton>("cmdSelect")->text(), QString("再選択"));
  QVERIFY(!read->isEnabled());
  QCOMPARE(s.Get<QLineEdit>("txtMP2")->text(), QString("9"));
  choose(select);
  QCOMPARE(select->text(), QString("選択"));
  QVERIFY(read->isEnabled());
  QCOMPARE(s.answerer.caught.size(), std::size_t{1});
}

QTEST_MAIN(BehaviourTest)
#include "behaviour_test.moc"
