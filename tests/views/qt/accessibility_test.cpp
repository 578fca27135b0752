// What a screen reader finds: every control in the accessibility tree under
// the window, named by what a sighted user reads beside it, in its role.
#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <map>

#include "tests/views/qt/gui_fixture.h"

using talvrin::Control;
using talvrin::Kind;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QAccessible::Role RoleFor(Kind kind) {
  switch (kind) {
    case Kind::TextBox:
      return QAccessible::EditableText;
    case Kind::DropDown:
      return QAccessible::ComboBox;
    case Kind::ListBox:
      return QAccessible::List;
    case Kind::Button:
      return QAccessible::Button;
    case Kind::Option:
      return QAccessible::RadioButton;
    case Kind::Label:
      return QAccessible::StaticText;
    case Kind::Frame:
      return QAccessible::Grouping;
    case Kind::Panel:
      return QAccessible::Pane;
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      return QAccessible::NoRole;
  }
  return QAccessible::NoRole;  // no such kind
}

void Walk(QAccessibleInterface* node, std::map<QObject*, QAccessibleInterface*>& found) {
  if (!node) return;
  found[node->object()] = node;
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), found);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyControlNamedAndInItsRole();
};

void AccessibilityTest::everyControlNamedAndInItsRole() {
  talvrin::gui::Session s(talvrin::gui::kOneDesign);
  s.Start();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&s.view);
  QVERIFY(window);
  QCOMPARE(window->role(), QAccessible::Window);
  std::map<QObject*, QAccessibleInterface*> found;

  // A few names written out, in case model and window agree on a wrong one.
  const std::map<std::string, QString> known = {{"txtMP1", "歩行時MP"},
                                                {"cboWeight", "メック重量"},
                                                {"txtMData(3)", "装甲 右胴"},
                                                {"txtMData(4)", "装甲 右胴（背）"},
                                                {"txtCData(0)", "中枢 頭"},
                                                {"lstBody(1)", "胴中央"},
                                                {"lstWeapon", "武装リスト"},
                                                {"cboWeapon", "武装"},
                                                {"cboEquip", "装備箇所"},
                                                {"cboAmmo", "弾薬"},
                                                {"txtCode", "メックコード"},
                                                {"txtName", "メック名称"},
                                                {"cboCode", "保存済みメックコード"},
                                                {"cboName", "保存済みメック名称"},
                                                {"cmdWeapon", "追加"}};
  // Create mode, then update mode with the code and name lists shown.
  for (const char* mode : {"optMode(0)", "optMode(1)"}) {
    QTest::mouseClick(s.Get<QWidget>(mode), Qt::LeftButton);
    found.clear();
    Walk(window, found);
    int named = 0;
    // Every box and list a user can be in is told from the others by its name.
    std::map<QString, std::string> fields;
    for (const Control* c : s.model().Controls()) {
      QWidget* w = s.Get<QWidget>(c->name);
      if (!w || !w->isVisible()) continue;
      const auto it = found.find(w);
      QVERIFY2(it != found.end(), c->name.c_str());
      QAccessibleInterface* node = it->second;
      QVERIFY2(node->role() == RoleFor(c->kind),
               qPrintable(Q(c->name) + QString(": role %1").arg(node->role())));
      const QString name = node->text(QAccessible::Name);
      const QString want = c->accessibleName.empty() ? Q(c->caption) : Q(c->accessibleName);
      if (c->kind == Kind::Panel) {
        QVERIFY2(name.isEmpty(), c->name.c_str());
        continue;
      }
      QVERIFY2(!name.isEmpty(), c->name.c_str());
      QVERIFY2(name == want, qPrintable(Q(c->name) + ": " + name + " instead of " + want));
      if (c->kind == Kind::Button) QCOMPARE(node->text(QAccessible::Description), Q(c->tip));
      if (const auto k = known.find(c->name); k != known.end()) QCOMPARE(name, k->second);
      if (c->kind == Kind::TextBox || c->kind == Kind::DropDown || c->kind == Kind::ListBox) {
        const auto [other, fresh] = fields.emplace(name, c->name);
        QVERIFY2(fresh, qPrintable(Q(c->name) + " and " + Q(other->second) + ": both " + name));
      }
      ++named;
    }
    QVERIFY(named >= 60);
    const bool update = s.model().optMode[1].value;
    QCOMPARE(s.Get<QWidget>("cboCode")->isVisible(), update);
    QCOMPARE(s.Get<QWidget>("cboName")->isVisible(), update);
  }

  // A drop-down's value is its choice, not its name.
  QAccessibleInterface* weapon = found[s.Get<QWidget>("cboWeapon")];
  QCOMPARE(weapon->text(QAccessible::Value), QString("Machine Gun"));
  // A tool tip that changes at run time changes the description with it.
  QTest::mouseClick(s.Get<QWidget>("optMode(1)"), Qt::LeftButton);
  QTest::mouseClick(s.Get<QPushButton>("cmdSelect"), Qt::LeftButton);
  QCOMPARE(found[s.Get<QWidget>("cmdSelect")]->text(QAccessible::Description),
           Q(s.model().cmdSelect.tip));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
