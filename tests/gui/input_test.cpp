// Typing as a Japanese user does: the input method only in the name, and the
// keyboard reaching buttons and menu commands as on the desktop the program
// comes from.
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/gui/gui_fixture.h"

using talvrin::gui::Session;

namespace {

// Composing "ご" and committing it, as IBus or a compose key does.
void Compose(QWidget* w, const QString& preedit, const QString& commit) {
  QInputMethodEvent composing(preedit, {});
  QApplication::sendEvent(w, &composing);
  QInputMethodEvent done;
  done.setCommitString(commit);
  QApplication::sendEvent(w, &done);
}

}  // namespace

class InputTest : public QObject {
  Q_OBJECT

 private slots:
  void inputMethodAnswersOnlyInTheName();
  void compositionNeverReachesANumberBox();
  void enterClicksTheFocusedButton();
  void arrowsMoveAlongTheOptions();
  void menuBarByKeyboard_data();
  void menuBarByKeyboard();
};

void InputTest::inputMethodAnswersOnlyInTheName() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  int boxes = 0;
  for (const talvrin::Control* c : s.model().Controls()) {
    if (c->kind != talvrin::Kind::TextBox) continue;
    auto* box = s.Get<QLineEdit>(c->name);
    if (!c->enabled) box->setEnabled(true);  // a disabled box is off anyway
    box->setFocus();
    // What the platform's input context asks the focused box.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(box, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), c->name == "txtName");
    // Whether Qt routes keys to the input method at all.
    QCOMPARE(box->testAttribute(Qt::WA_InputMethodEnabled), c->name == "txtName");
    ++boxes;
  }
  QCOMPARE(boxes, 2 + 4 + 8 + 11);
}

void InputTest::compositionNeverReachesANumberBox() {
  Session s(nullptr);
  s.Start();
  auto* mp = s.Get<QLineEdit>("txtMP1");
  mp->setFocus();
  QTest::keyClicks(mp, "4");
  const QImage before = mp->grab().toImage();
  // Full-width digits from hiragana input left on.
  Compose(mp, "ご", "５");
  QCOMPARE(mp->text(), QString("4"));
  QCOMPARE(s.model().txtMP1.text, std::string("4"));
  QCOMPARE(mp->grab().toImage(), before);  // no preedit was drawn either

  // The name takes both.
  auto* name = s.Get<QLineEdit>("txtName");
  name->setFocus();
  const QImage empty = name->grab().toImage();
  QInputMethodEvent composing("らいでん", {});
  QApplication::sendEvent(name, &composing);
  QVERIFY(name->grab().toImage() != empty);
  QInputMethodEvent done;
  done.setCommitString("雷電");
  QApplication::sendEvent(name, &done);
  QCOMPARE(s.model().txtName.text, std::string("雷電"));
}

void InputTest::enterClicksTheFocusedButton() {
  Session s(nullptr);
  s.Start();
  auto* add = s.Get<QPushButton>("cmdHeatAdd");
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    const int before = std::stoi(s.model().txtHeat.text);
    add->setFocus();
    QTest::keyClick(add, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(std::stoi(s.model().txtHeat.text), before + 1);
  }
  // Enter in a text box clicks nothing.
  const std::string heat = s.model().txtHeat.text;
  QTest::keyClick(s.Get<QLineEdit>("txtMP1"), Qt::Key_Return);
  QCOMPARE(s.model().txtHeat.text, heat);
  // Nor does the Enter that confirms a name being composed, though a button
  // had the focus just before.
  add->setFocus();
  auto* name = s.Get<QLineEdit>("txtName");
  name->setFocus();
  QInputMethodEvent composing("らいでん", {});
  QApplication::sendEvent(name, &composing);
  QTest::keyClick(name, Qt::Key_Return);
  QCOMPARE(s.model().txtHeat.text, heat);
  QCOMPARE(s.model().focus, std::string("txtName"));
}

// The arrows take the selection along the option buttons, as the model says.
void InputTest::arrowsMoveAlongTheOptions() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  auto* create = s.Get<QRadioButton>("optMode(0)");
  auto* update = s.Get<QRadioButton>("optMode(1)");
  create->setFocus();
  QTest::keyClick(create, Qt::Key_Right);
  QVERIFY(!s.model().CreateMode());
  QVERIFY(update->isChecked());
  QCOMPARE(QApplication::focusWidget(), update);
  QVERIFY(s.Get<QWidget>("cboCode")->isVisible());
  QTest::keyClick(update, Qt::Key_Right);  // the last one: nothing further
  QCOMPARE(QApplication::focusWidget(), update);
  QTest::keyClick(update, Qt::Key_Left);
  QVERIFY(s.model().CreateMode());
  QVERIFY(create->isChecked());
  QCOMPARE(QApplication::focusWidget(), create);
}

void InputTest::menuBarByKeyboard_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Alt") << int(Qt::Key_Alt);
  QTest::newRow("F10") << int(Qt::Key_F10);
}

// The menu bar opens on the first command; the arrows move, Enter runs.
void InputTest::menuBarByKeyboard() {
  QFETCH(int, key);
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  QTest::mouseClick(s.Get<QRadioButton>("optMode(1)"), Qt::LeftButton);
  QVERIFY(!s.model().CreateMode());
  QWidget* before = QApplication::focusWidget();
  QMenuBar* bar = s.view.menuBar();

  QTest::keyClick(before, Qt::Key(key));
  QCOMPARE(QApplication::focusWidget(), bar);
  QCOMPARE(bar->activeAction()->objectName(), QString("mnuSave"));
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction()->objectName(), QString("mnuEnd"));
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction()->objectName(), QString("mnuSelect"));
  // Escape leaves the menu bar and gives the focus back.
  QTest::keyClick(bar, Qt::Key_Escape);
  QCOMPARE(QApplication::focusWidget(), before);

  // 選択 by the keyboard alone loads the design picked in the code list.
  QTest::keyClick(before, Qt::Key(key));
  QTest::keyClick(bar, Qt::Key_Right);
  QTest::keyClick(bar, Qt::Key_Right);
  QTest::keyClick(bar, Qt::Key_Return);
  QCOMPARE(s.model().mnuSelect.caption, std::string("再選択"));
  QVERIFY(!s.model().txtMP1.text.empty());
  QCOMPARE(s.model().txtMP1.text, std::to_string(s.model().MechRecords[0].iMP1));
  QVERIFY(QApplication::focusWidget() != bar);
}

QTEST_MAIN(InputTest)
#include "input_test.moc"
