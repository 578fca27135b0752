// The window as it opens: one widget per control where the model puts it,
// showing what the model holds, with the fonts, lines, menus and keyboard
// order of the form.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "tests/views/qt/gui_fixture.h"

using talvrin::Control;
using talvrin::Kind;
using talvrin::ListControl;
using talvrin::OptionControl;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* ClassFor(Kind kind) {
  switch (kind) {
    case Kind::TextBox:
      return "QLineEdit";
    case Kind::DropDown:
      return "QComboBox";
    case Kind::ListBox:
      return "QListWidget";
    case Kind::Button:
      return "QPushButton";
    case Kind::Option:
      return "QRadioButton";
    case Kind::Label:
      return "QLabel";
    case Kind::Frame:
      return "QGroupBox";
    case Kind::Panel:
      return "QFrame";
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      return "";
  }
  return "";  // no such kind
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void widgetsFollowTheModel_data();
  void widgetsFollowTheModel();
  void knownControls();
  void windowFrameAndPlace();
  void menuBar();
  void fonts();
  void lines();
  void tabOrder();
  void inputMethodOnlyInName();

 private:
  std::unique_ptr<talvrin::gui::Session> s_;
};

void LayoutTest::initTestCase() {
  s_ = std::make_unique<talvrin::gui::Session>(talvrin::gui::kOneDesign);
  s_->Start();
  QVERIFY(s_->answerer.caught.empty());
}

void LayoutTest::widgetsFollowTheModel_data() {
  QTest::addColumn<QString>("name");
  for (const Control* c : s_->model().Controls())
    if (c->kind != Kind::Line && c->kind != Kind::Menu && c->kind != Kind::Submenu)
      QTest::newRow(c->name.c_str()) << Q(c->name);
}

// Place, kind, container and shown state of every control after Load.
void LayoutTest::widgetsFollowTheModel() {
  QFETCH(QString, name);
  const Control& c = *s_->model().Find(name.toStdString());
  const auto* w = s_->Get<QWidget>(c.name);
  QVERIFY(w);
  QCOMPARE(w->metaObject()->className(), ClassFor(c.kind));
  const talvrin::Geometry& g = c.geometry;
  QCOMPARE(w->geometry(), QRect(g.left, g.top, g.width, g.height));
  QCOMPARE(w->parentWidget()->objectName(), c.parent.empty() ? QString("client") : Q(c.parent));
  QCOMPARE(w->isVisible(), c.visible);
  QCOMPARE(w->isEnabled(), c.enabled);

  switch (c.kind) {
    case Kind::TextBox:
      QCOMPARE(static_cast<const QLineEdit*>(w)->text(), Q(c.text));
      break;
    case Kind::DropDown: {
      const auto& l = static_cast<const ListControl&>(c);
      const auto* combo = static_cast<const QComboBox*>(w);
      QVERIFY(!combo->isEditable());
      QCOMPARE(talvrin::gui::Items(combo), talvrin::gui::Items(l));
      QCOMPARE(combo->currentIndex(), l.Index());
      if (c.back) QCOMPARE(combo->palette().color(QPalette::Button), QColor::fromRgb(*c.back));
      break;
    }
    case Kind::ListBox: {
      const auto& l = static_cast<const ListControl&>(c);
      const auto* list = static_cast<const QListWidget*>(w);
      QCOMPARE(talvrin::gui::Items(list), talvrin::gui::Items(l));
      QCOMPARE(list->selectedItems().size(), l.Index() < 0 ? 0 : 1);
      break;
    }
    case Kind::Button:
      QCOMPARE(static_cast<const QPushButton*>(w)->text(), Q(c.caption));
      QCOMPARE(w->toolTip(), Q(c.tip));
      break;
    case Kind::Option:
      QCOMPARE(static_cast<const QRadioButton*>(w)->text(), Q(c.caption));
      QCOMPARE(static_cast<const QRadioButton*>(w)->isChecked(),
               static_cast<const OptionControl&>(c).value);
      break;
    case Kind::Label:
      QCOMPARE(static_cast<const QLabel*>(w)->text(), Q(c.caption));
      break;
    case Kind::Frame:
      QCOMPARE(static_cast<const QGroupBox*>(w)->title(), Q(c.caption));
      break;
    case Kind::Panel:
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      break;
  }
}

// A few values written out, in case model and window agree on a wrong one.
void LayoutTest::knownControls() {
  auto& s = *s_;
  QCOMPARE(s.view.windowTitle(), QString("BattleTech MechTalvrin Ver" TALVRIN_VERSION));
  QCOMPARE(s.Get<QPushButton>("cmdWeapon")->toolTip(), QString("武器データを追加します。"));
  QCOMPARE(s.Get<QPushButton>("cmdEnd")->text(), QString("終了"));
  QCOMPARE(s.Get<QListWidget>("lstBody(0)")->item(0)->text(), QString("1：生命維持装置"));
  QCOMPARE(s.Get<QComboBox>("cboWeight")->currentText(), QString("10"));
  QCOMPARE(s.Get<QComboBox>("cboWeapon")->currentText(), QString("Machine Gun"));
  QCOMPARE(s.Get<QComboBox>("cboEquip")->currentText(), QString("頭部"));
  QCOMPARE(s.Get<QLineEdit>("txtCData(1)")->text(), QString("4"));
  QCOMPARE(s.Get<QLineEdit>("txtHeat")->text(), QString("10"));
  QVERIFY(!s.Get<QLineEdit>("txtHeat")->isEnabled());
  QVERIFY(s.Get<QRadioButton>("optMode(0)")->isChecked());
  QVERIFY(s.Get<QRadioButton>("optMode(1)")->isEnabled());
  QCOMPARE(s.Get<QGroupBox>("Frame1")->title(), QString("装備欄"));
  for (const char* hidden : {"cboCode", "cboName", "cmdSelect", "cmdRead", "cmdUpdate", "lstWIndex",
                             "lstAmmo", "lstEquip"})
    QVERIFY2(s.Get<QWidget>(hidden)->isHidden(), hidden);

  // Lists that lie over other controls are above them.
  auto above = [&](const char* top, const char* under) {
    const QWidget* t = s.Get<QWidget>(top);
    const QObjectList& siblings = t->parentWidget()->children();
    return siblings.indexOf(t) > siblings.indexOf(s.Get<QWidget>(under));
  };
  QVERIFY(above("lstWeapon", "Picture1"));
  QVERIFY(above("cboCode", "txtCode"));
  QVERIFY(above("cboName", "txtName"));
  QCOMPARE(s.Get<QLabel>("lblData(37)")->parentWidget(), s.Get<QWidget>("Picture1"));
  QCOMPARE(s.Get<QWidget>("lstWeapon")->parentWidget(), s.view.clientArea());
}

void LayoutTest::windowFrameAndPlace() {
  auto& v = s_->view;
  QCOMPARE(v.clientArea()->size(), QSize(728, 656));
  QCOMPARE(v.centralWidget(), v.clientArea());
  // The menu bar sits above the client area, not over it.
  QCOMPARE(v.clientArea()->y(), v.menuBar()->geometry().bottom() + 1);
  QCOMPARE(v.size(), QSize(728, 656 + v.menuBar()->height()));
  QCOMPARE(v.minimumSize(), v.maximumSize());

  const Qt::WindowFlags f = v.windowFlags();
  QVERIFY(f & Qt::WindowCloseButtonHint);
  QVERIFY(f & Qt::WindowTitleHint);
  QVERIFY(f & Qt::CustomizeWindowHint);
  QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(f & Qt::WindowMaximizeButtonHint));

  // Centred from the whole window's size, frame included, halves done in
  // floating point.
  const QRect screen = v.screen()->geometry();
  auto centred = [&] {
    const QRect frame = v.frameGeometry();
    return std::abs(2 * (frame.top() - screen.top()) - (screen.height() - frame.height())) <= 1 &&
           std::abs(2 * (frame.left() - screen.left()) - (screen.width() - frame.width())) <= 1;
  };
  QTRY_VERIFY(centred());
}

void LayoutTest::menuBar() {
  auto& s = *s_;
  const QList<QAction*> actions = s.view.menuBar()->actions();
  QStringList names, captions;
  for (const QAction* a : actions) {
    names << a->objectName();
    captions << a->text();
    // Commands on the bar itself; only 編集 and 出力 drop down.
    QCOMPARE(bool(a->menu()), a->objectName() == "mnuEdit" || a->objectName() == "mnuOutput");
  }
  QCOMPARE(names,
           QStringList({"mnuSave", "mnuEnd", "mnuSelect", "mnuRead", "mnuEdit", "mnuOutput"}));
  QCOMPARE(captions, QStringList({"保存", "終了", "選択", "再読込", "編集", "出力"}));
  QVERIFY(actions[0]->isVisible() && actions[1]->isVisible());
  QVERIFY(!actions[2]->isVisible() && !actions[3]->isVisible());
  QVERIFY(actions[4]->isVisible() && actions[4]->isEnabled());

  // Its commands with the keys shown, disabled with nothing to take back.
  const QList<QAction*> edit = actions[4]->menu<QMenu*>()->actions();
  QCOMPARE(edit.size(), 2);
  QCOMPARE(edit[0]->objectName(), QString("mnuUndo"));
  QCOMPARE(edit[0]->text(), QString("元に戻す"));
  QCOMPARE(edit[0]->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
  QCOMPARE(edit[1]->objectName(), QString("mnuRedo"));
  QCOMPARE(edit[1]->text(), QString("やり直し"));
  QCOMPARE(edit[1]->shortcuts(),
           QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
  for (const QAction* a : edit) QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));

  // What the program prints and the text readout, all enabled while a
  // design is being created.
  QVERIFY(actions[5]->isVisible() && actions[5]->isEnabled());
  const QList<QAction*> output = actions[5]->menu<QMenu*>()->actions();
  QStringList outputNames, outputCaptions;
  for (const QAction* a : output) {
    outputNames << a->objectName();
    outputCaptions << a->text();
    QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
  }
  QCOMPARE(outputNames, QStringList({"mnuPrintSheet", "mnuForce", "mnuCopyText", "mnuSaveText"}));
  QCOMPARE(outputCaptions, QStringList({"記録シート…", "部隊の記録シート…", "テキストをコピー",
                                        "テキストを保存…"}));
}

void LayoutTest::fonts() {
  auto& s = *s_;
  const QStringList japanese = {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック",
                                "Noto Sans CJK JP"};
  for (const Control* c : s.model().Controls()) {
    if (c->kind != Kind::Label) continue;
    const auto* label = s.Get<QLabel>(c->name);
    const QFontInfo info(label->font());
    QVERIFY2(japanese.contains(info.family()), qPrintable(Q(c->name) + ": " + info.family()));
    QVERIFY2(info.bold(), c->name.c_str());
    QCOMPARE(label->font().pointSizeF(), static_cast<const talvrin::LabelControl*>(c)->font.points);
    const QFontMetrics metrics(label->font());
    for (const char32_t ch : label->text().toUcs4())
      QVERIFY2(metrics.inFontUcs4(ch), qPrintable(Q(c->name) + ": " + label->text()));
  }
  QCOMPARE(s.Get<QLabel>("lblData(0)")->font().pointSizeF(), 11.25);
  QCOMPARE(s.Get<QLabel>("lblData(34)")->font().pointSizeF(), 9.0);

  // Every other control: the platform's font, with the Japanese glyphs found.
  for (const char* name : {"cmdHeatAdd", "optMode(1)", "lstBody(1)", "cboEquip", "Frame1"}) {
    const QWidget* w = s.Get<QWidget>(name);
    QVERIFY2(!w->font().bold(), name);
    const QFontMetrics metrics(w->font());
    for (const char32_t ch : QString("放熱増データ更新装備欄生命維持頭部").toUcs4())
      QVERIFY2(metrics.inFontUcs4(ch), name);
  }
}

// The lines are painted on the client area, under the controls.
void LayoutTest::lines() {
  QWidget* client = s_->view.clientArea();
  const QImage image = client->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  auto at = [&](int x, int y) { return image.pixel(QPoint(x, y) * dpr) & 0xFFFFFFu; };
  const QPalette& p = client->palette();
  int checked = 0;
  for (const Control* c : s_->model().Controls()) {
    if (c->kind != Kind::Line) continue;
    const talvrin::Geometry& g = c->geometry;
    const talvrin::LineStyle style = static_cast<const talvrin::LineControl*>(c)->style;
    const QRgb want = (style == talvrin::LineStyle::Shadow      ? p.color(QPalette::Dark)
                       : style == talvrin::LineStyle::Highlight ? p.color(QPalette::Light)
                                                                : p.color(QPalette::WindowText))
                          .rgb() &
                      0xFFFFFFu;
    for (const QPoint pt : {QPoint(g.left, g.top), QPoint((g.left + g.x2) / 2, (g.top + g.y2) / 2),
                            QPoint(g.x2 - (g.x2 > g.left), g.y2 - (g.y2 > g.top))})
      QVERIFY2(at(pt.x(), pt.y()) == want,
               qPrintable(Q(c->name) + QString(" at %1,%2").arg(pt.x()).arg(pt.y())));
    ++checked;
  }
  QCOMPARE(checked, 23);
  // The etched rule under the menu bar: its shadow, then its highlight, each
  // drawn apart from the solid lines of the boxes.
  QCOMPARE(at(300, 0), p.color(QPalette::Dark).rgb() & 0xFFFFFFu);
  QCOMPARE(at(300, 1), p.color(QPalette::Light).rgb() & 0xFFFFFFu);
  QCOMPARE(at(100, 32), p.color(QPalette::WindowText).rgb() & 0xFFFFFFu);
  QVERIFY(p.color(QPalette::Dark) != p.color(QPalette::Light));
  // Between the lines, the window's own colour.
  const QRgb window = p.color(QPalette::Window).rgb() & 0xFFFFFFu;
  QCOMPARE(at(50, 140), window);
  QCOMPARE(at(184, 200), window);
}

void LayoutTest::tabOrder() {
  auto& s = *s_;
  // The model's order over every control that can hold the focus.
  std::vector<const Control*> order;
  for (const Control* c : s.model().Controls())
    if (c->tab >= 0 && TakesFocus(c->kind)) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab < b->tab; });
  QStringList want;
  for (const Control* c : order) want << Q(c->name);

  QStringList chain;
  QWidget* first = s.Get<QWidget>(order.front()->name);
  QWidget* w = first;
  do {
    if (want.contains(w->objectName())) chain << w->objectName();
    w = w->nextInFocusChain();
  } while (w != first);
  QCOMPARE(chain, want);

  // With the keyboard: only what is shown and enabled, wrapping round.
  // The Tab key enters the option buttons at the selected one; the arrow keys
  // move within them.
  QStringList reachable;
  for (const Control* c : order)
    if (s.form.Reachable(*c) &&
        (c->kind != Kind::Option || static_cast<const OptionControl*>(c)->value))
      reachable << Q(c->name);
  s.view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.view));
  QCOMPARE(QApplication::focusWidget(), first);  // the window opens on the first place
  QStringList walked;
  for (int i = 0; i <= reachable.size(); ++i) {
    walked << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(walked.mid(0, reachable.size()), reachable);
  QCOMPARE(walked.last(), reachable.first());
}

void LayoutTest::inputMethodOnlyInName() {
  for (const QLineEdit* e : s_->view.findChildren<QLineEdit*>()) {
    if (e->objectName().isEmpty()) continue;  // parts of other widgets
    QCOMPARE(e->testAttribute(Qt::WA_InputMethodEnabled), e->objectName() == "txtName");
  }
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
