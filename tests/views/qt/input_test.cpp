// Typing as a Japanese user does: the input method only in the name, and the
// keyboard reaching buttons and menu commands as on the desktop the program
// comes from.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>

#include "tests/views/qt/gui_fixture.h"
#include "views/qt/input_method_switch.h"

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

// Notes each request for hiragana instead of asking the desktop.
class RecordingSwitch : public talvrin::InputMethodSwitch {
 public:
  RecordingSwitch() { SetCurrent(this); }
  ~RecordingSwitch() override { SetCurrent(nullptr); }
  void Hiragana(QWidget* box) override { asked.push_back(box->objectName()); }
  QStringList asked;
};

}  // namespace

class InputTest : public QObject {
  Q_OBJECT

 private slots:
  void inputMethodAnswersOnlyInTheName();
  void compositionNeverReachesANumberBox();
  void nameBoxAsksForHiraganaOnFocus();
  void ibusAddressFileName_data();
  void ibusAddressFileName();
  void ibusAddressRead();
  void enterClicksTheFocusedButton();
  void arrowsMoveAlongTheOptions();
  void menuBarByKeyboard_data();
  void menuBarByKeyboard();
  void undoAndRedoByTheKeys_data();
  void undoAndRedoByTheKeys();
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

// Each time the name box gets the focus, however it comes, and never while
// a composition stands in it; no other box asks, and leaving asks nothing.
void InputTest::nameBoxAsksForHiraganaOnFocus() {
  RecordingSwitch ime;
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  auto* name = s.Get<QLineEdit>("txtName");
  auto* code = s.Get<QLineEdit>("txtCode");
  ime.asked.clear();

  QTest::mouseClick(code, Qt::LeftButton);
  QTest::mouseClick(s.Get<QLineEdit>("txtMData(0)"), Qt::LeftButton);
  QCOMPARE(ime.asked, QStringList());
  QTest::mouseClick(name, Qt::LeftButton);
  QCOMPARE(ime.asked, QStringList{"txtName"});
  QTest::mouseClick(s.Get<QLineEdit>("txtMP1"), Qt::LeftButton);
  QCOMPARE(ime.asked.size(), 1);
  code->setFocus(Qt::TabFocusReason);
  QTest::keyClick(code, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), name);
  QCOMPARE(ime.asked.size(), 2);
  // The program's own focus moves too.
  s.model().focus = "txtCode";
  s.view.Refresh();
  s.model().focus = "txtName";
  s.view.Refresh();
  QCOMPARE(QApplication::focusWidget(), name);
  QCOMPARE(ime.asked.size(), 3);

  // A composition that stays over a focus change is left alone.
  QInputMethodEvent composing("か", {});
  QApplication::sendEvent(name, &composing);
  code->setFocus(Qt::MouseFocusReason);
  name->setFocus(Qt::MouseFocusReason);
  QCOMPARE(ime.asked.size(), 3);
  QInputMethodEvent done;
  done.setCommitString("か");
  QApplication::sendEvent(name, &done);
  code->setFocus(Qt::MouseFocusReason);
  name->setFocus(Qt::MouseFocusReason);
  QCOMPARE(ime.asked.size(), 4);
  QCOMPARE(s.model().txtName.text, std::string("か"));
}

void InputTest::ibusAddressFileName_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<bool>("wayland");
  QTest::addColumn<QString>("file");
  QTest::newRow("local") << ":0" << false << "m1-unix-0";
  QTest::newRow("screen") << ":1.0" << false << "m1-unix-1";
  QTest::newRow("host") << "box:12.1" << false << "m1-box-12";
  QTest::newRow("wayland") << "wayland-0" << true << "m1-unix-wayland-0";
}

// Where IBus writes its address for a display.
void InputTest::ibusAddressFileName() {
  QFETCH(QString, display);
  QFETCH(bool, wayland);
  QFETCH(QString, file);
  QCOMPARE(talvrin::IBusAddressFileName("m1", display, wayland), file);
}

// The address read back from such a file, or taken from the environment.
void InputTest::ibusAddressRead() {
  const QByteArray written =
      "# This file is created by ibus-daemon, please do not modify it.\n"
      "# This file allows processes on the machine to find the\n"
      "# ibus session bus with the below address.\n"
      "IBUS_ADDRESS=unix:path=/tmp/ibus/dbus-x,guid=0123\n"
      "IBUS_DAEMON_PID=42\n";
  QCOMPARE(talvrin::IBusAddressIn(written), QString("unix:path=/tmp/ibus/dbus-x,guid=0123"));
  QCOMPARE(talvrin::IBusAddressIn("IBUS_DAEMON_PID=42\n"), QString());
  QTemporaryFile address;
  QVERIFY(address.open());
  address.write(written);
  address.flush();
  qunsetenv("IBUS_ADDRESS");
  qputenv("IBUS_ADDRESS_FILE", address.fileName().toLocal8Bit());
  QCOMPARE(talvrin::IBusAddress(), QString("unix:path=/tmp/ibus/dbus-x,guid=0123"));
  qputenv("IBUS_ADDRESS", "unix:abstract=/tmp/y");
  QCOMPARE(talvrin::IBusAddress(), QString("unix:abstract=/tmp/y"));
  qunsetenv("IBUS_ADDRESS");
  qputenv("IBUS_ADDRESS_FILE", address.fileName().toLocal8Bit() + ".none");
  QCOMPARE(talvrin::IBusAddress(), QString());
  qunsetenv("IBUS_ADDRESS_FILE");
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

  QAction* save = bar->actions().first();
  QCOMPARE(save->objectName(), QString("mnuSave"));
  const QRect item = bar->actionGeometry(save);
  const QImage unlit = bar->grab(item).toImage();
  QTest::keyClick(before, Qt::Key(key));
  QCOMPARE(QApplication::focusWidget(), bar);
  QCOMPARE(bar->activeAction(), save);
  // Highlighted where the user looks, and focused for a screen reader.
  QVERIFY(QTest::qWaitFor([&] { return bar->grab(item).toImage() != unlit; }, 1000));
  QCOMPARE(bar->grab(item).toImage().pixelColor(item.width() / 2, 1),
           bar->palette().color(QPalette::Highlight));
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(bar);
  QAccessibleInterface* first = menu->child(0);
  QCOMPARE(first->text(QAccessible::Name), QString("保存"));
  QVERIFY(first->state().focused);
  QVERIFY(menu->state().focused);
  QVERIFY(!menu->child(1)->state().focused);
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction()->objectName(), QString("mnuEnd"));
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction()->objectName(), QString("mnuSelect"));
  // Escape leaves the menu bar and gives the focus back.
  QTest::keyClick(bar, Qt::Key_Escape);
  QCOMPARE(QApplication::focusWidget(), before);
  QVERIFY(QTest::qWaitFor([&] { return bar->grab(item).toImage() == unlit; }, 1000));

  // 選択 by the keyboard alone loads the design picked in the code list.
  QTest::keyClick(before, Qt::Key(key));
  QTest::keyClick(bar, Qt::Key_Right);
  QTest::keyClick(bar, Qt::Key_Right);
  QTest::keyClick(bar, Qt::Key_Return);
  QCOMPARE(s.model().mnuSelect.caption, std::string("再選択"));
  QVERIFY(!s.model().txtMP1.text.empty());
  QCOMPARE(s.model().txtMP1.text, std::to_string(s.form.dataFile().MechRecords[0].iMP1));
  QVERIFY(QApplication::focusWidget() != bar);
}

void InputTest::undoAndRedoByTheKeys_data() {
  QTest::addColumn<QString>("focus");
  // A text box has an undo of its own, which these keys must not reach.
  QTest::newRow("in the box typed into first") << "txtMP1";
  QTest::newRow("on a button") << "cmdHeatAdd";
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take the sheet back and forth wherever
// the focus is, as the menu 編集 does; each box's edit is one step.
void InputTest::undoAndRedoByTheKeys() {
  QFETCH(QString, focus);
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  auto* walk = s.Get<QLineEdit>("txtMP1");
  auto* run = s.Get<QLineEdit>("txtMP2");
  auto* undo = s.view.findChild<QAction*>("mnuUndo");
  auto* redo = s.view.findChild<QAction*>("mnuRedo");
  QVERIFY(undo && redo && !undo->isEnabled() && !redo->isEnabled());
  walk->setFocus();
  QTest::keyClicks(walk, "4");
  run->setFocus();
  QTest::keyClicks(run, "68");
  QVERIFY(undo->isEnabled());
  QWidget* at = s.Get<QWidget>(focus.toStdString());
  at->setFocus();
  auto shown = [&] { return walk->text() + "," + run->text(); };
  auto model = [&] {
    return QString::fromStdString(s.model().txtMP1.text + "," + s.model().txtMP2.text);
  };
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* after;
  };
  const Press presses[] = {{Qt::Key_Z, Qt::ControlModifier, "4,"},
                           {Qt::Key_Z, Qt::ControlModifier, ","},
                           {Qt::Key_Z, Qt::ControlModifier, ","},  // nothing further back
                           {Qt::Key_Y, Qt::ControlModifier, "4,"},
                           {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "4,68"},
                           {Qt::Key_Y, Qt::ControlModifier, "4,68"}};
  for (const Press& p : presses) {
    QTest::keyClick(QApplication::focusWidget(), p.key, p.mods);
    QCOMPARE(model(), QString(p.after));
    QCOMPARE(shown(), QString(p.after));
  }
  QVERIFY(undo->isEnabled() && !redo->isEnabled());
  // The menu's commands do the same.
  undo->trigger();
  QCOMPARE(shown(), QString("4,"));
  QVERIFY(redo->isEnabled());
  redo->trigger();
  QCOMPARE(shown(), QString("4,68"));
  // Another mode: nothing to take back across it.
  undo->trigger();
  QTest::mouseClick(s.Get<QRadioButton>("optMode(1)"), Qt::LeftButton);
  QVERIFY(!s.model().CreateMode());
  QVERIFY(!undo->isEnabled() && !redo->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(shown(), QString("4,"));
}

QTEST_MAIN(InputTest)
#include "input_test.moc"
