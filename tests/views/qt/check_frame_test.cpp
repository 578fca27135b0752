// The 設計チェック frame on screen: every line it can show fits its label
// whole in the window's own font, with the widest numbers a storable sheet
// gives (16-bit fields).
#include <QLabel>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/check/check.h"
#include "tests/views/qt/gui_fixture.h"

using talvrin::WindowModel;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

class CheckFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void everyLineFitsItsLabel();
  void frameFollowsTheSheet();
};

void CheckFrameTest::everyLineFitsItsLabel() {
  talvrin::gui::Session s(nullptr);
  s.Start();
  talvrin::Form& f = s.form;
  WindowModel& m = s.model();
  // Each text with the width it must fit: every line as its label shows
  // it, and every finding also where the first finding line would show it.
  std::vector<std::pair<std::string, int>> texts;
  std::map<std::string, std::set<std::string>> findings;  // by key
  const auto collect = [&] {
    for (const talvrin::LabelControl& l : m.lblCheck)
      texts.emplace_back(l.caption, l.geometry.width);
    for (const talvrin::Finding& x : f.Check().findings) {
      texts.emplace_back(x.text, m.lblCheck[1].geometry.width);
      findings[x.key].insert(x.text);
    }
  };
  const auto fit = [&f](int item, int location, int tonnage = 0) {
    f.UserPick("cboWeapon", item);
    f.UserPick("cboEquip", location);
    f.UserPick("cboAmmo", tonnage);
    f.UserClick("cmdWeapon");
  };
  // No engine, every armour box far over, running and jumping wrong.
  f.UserPick("cboWeight", 18);
  f.UserType("txtMP1", "5");
  f.UserType("txtMP2", "1");
  for (int loc = 0; loc < talvrin::kLocations; ++loc)
    f.UserType("txtMData(" + std::to_string(loc) + ")", "32767");
  m.txtMP3.text = "10";
  f.UserType("txtMP2", "-888");
  collect();
  f.UserType("txtMP1", "-88");
  collect();
  // Every ammunition without its weapon, the actuator and hatchet rules,
  // jump jets other than the jumping MP, too few heat sinks.
  f.UserType("txtMP1", "4");
  for (int i = 17; i <= 28; ++i) fit(i, i % 2 ? 3 : 5, 1);  // the ammunition rows
  fit(31, 7), fit(33, 7), fit(32, 8), fit(33, 3), fit(29, 9), fit(29, 8);
  m.txtMP3.text = "3";
  m.txtHeat.text = "9";
  f.UserType("txtMP2", "6");
  collect();
  m.txtHeat.text = "99";
  f.UserType("txtMP2", "6");
  collect();
  // The widest Battle Value and price: an engine of 400, every armour box
  // and the running and jumping MP at the fields' highest.
  f.UserType("txtMP1", "4");
  m.txtMP3.text = "32767";
  f.UserType("txtMP2", "32767");
  collect();
  // Every rule, and both texts of the rules that have two.
  QCOMPARE(findings.size(), std::size_t{29});
  for (const char* key : {"engine", "jumping", "heatsinks"})
    QVERIFY2(findings[key].size() >= 2, key);

  const auto* label = s.Get<QLabel>("lblCheck(1)");
  QVERIFY(label);
  QCOMPARE(label->contentsRect().width(), m.lblCheck[1].geometry.width);
  for (const auto& [text, width] : texts)
    QVERIFY2(label->fontMetrics().horizontalAdvance(Q(text)) <= width,
             qPrintable(Q(text) + QString(" in %1").arg(width)));
}

// The labels on screen show what the model holds after each action.
void CheckFrameTest::frameFollowsTheSheet() {
  talvrin::gui::Session s(nullptr);
  s.Start();
  auto* weight = s.Get<QLabel>("lblCheck(0)");
  auto* first = s.Get<QLabel>("lblCheck(1)");
  QVERIFY(weight && first);
  auto* walk = s.Get<QLineEdit>("txtMP1");
  QTest::mouseClick(walk, Qt::LeftButton);
  QTest::keyClicks(walk, "20");
  QCOMPARE(weight->text(), QString("重量 14.5 / 10 t　超過 4.5 t"));
  QCOMPARE(first->text(), QString("重量が 4.5 t 超過しています。"));
  QVERIFY(first->isVisible());
  auto* run = s.Get<QLineEdit>("txtMP2");
  QTest::mouseClick(run, Qt::LeftButton);
  QTest::keyClicks(run, "30");
  QVERIFY(!s.Get<QLabel>("lblCheck(3)")->isVisible());
}

QTEST_MAIN(CheckFrameTest)
#include "check_frame_test.moc"
