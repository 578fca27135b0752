// The force: the stored designs as rows, choosing them with their pilots,
// the totals, a data file that gives no designs, and the pages it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/cp932.h"
#include "core/form/force.h"
#include "tests/core/harness.h"

namespace talvrin::testing {

namespace {

// Two designs as the program saved them (examples/ZORE.txt), and a third
// without an engine.
const char kDesigns[] =
    "\"LCT-1V,ローカスト,20,8,12,0,10,3,6,5,5,3,3,4,4,8,10,2,8,2,8,2,4,4,8,8,2,-,1,0,-,7,0,-,8,"
    "17,1,1,30,-,9,30,-,9,30,-,10,30,-,10\"\r\n"
    "\"AS7-D,アトラス,100,3,5,0,20,3,31,21,21,17,17,21,21,9,47,14,32,10,32,10,34,34,41,41,8,-,3,"
    "21,2,3,13,-,5,16,-,5,25,2,5,28,1,5,2,-,7,2,-,8,2,-,2,2,-,2,30,-,7,30,-,7,30,-,8,30,-,8,30,-,"
    "9,30,-,9,30,-,10,30,-,10\"\r\n"
    "\"X-0,エンジンなし,30,0,0,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,\"\r\n";

struct Loaded {
  TempFolder folder;
  Force force;
  explicit Loaded(const std::string& utf8 = kDesigns) {
    folder.Write(*Utf8ToCp932(utf8));
    force.Load(folder.path());
  }
};

bool HasText(const Page& p, const std::string& text) {
  return std::any_of(p.texts.begin(), p.texts.end(),
                     [&](const PageText& t) { return t.text.find(text) != std::string::npos; });
}

}  // namespace

TEST(Force, EveryStoredDesignIsARowWithItsFiguresAndTheDefaultPilot) {
  Loaded f;
  EXPECT_EQ(f.force.status(), "");
  const struct {
    const char* code;
    const char* name;
    long long tons, walk, run, jump;
    std::optional<long long> bv;
  } kRows[] = {{"LCT-1V", "ローカスト", 20, 8, 12, 0, 432},
               {"AS7-D", "アトラス", 100, 3, 5, 0, 1897},
               {"X-0", "エンジンなし", 30, 0, 0, 0, std::nullopt}};
  ASSERT_EQ(f.force.units().size(), std::size(kRows));
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const ForceUnit& u = f.force.units()[i];
    SCOPED_TRACE(u.code);
    EXPECT_EQ(u.code, kRows[i].code);
    EXPECT_EQ(u.name, kRows[i].name);
    EXPECT_EQ(u.tons, kRows[i].tons);
    EXPECT_EQ(u.walk, kRows[i].walk);
    EXPECT_EQ(u.run, kRows[i].run);
    EXPECT_EQ(u.jump, kRows[i].jump);
    EXPECT_EQ(u.bv, kRows[i].bv);
    EXPECT_FALSE(u.chosen);
    EXPECT_EQ(u.gunnery, 4);
    EXPECT_EQ(u.piloting, 5);
  }
  EXPECT_EQ(f.force.Totals().units, 0);
  EXPECT_EQ(f.force.Title(), "部隊 0 機");
}

// Each step changes the force, or is refused and changes nothing; the totals
// follow every step.
TEST(Force, ChoosingAndSkillsMoveTheTotals) {
  Loaded f;
  Force& force = f.force;
  const struct {
    const char* step;
    bool (*act)(Force&);
    bool done;
    ForceTotals totals;
  } kSteps[] = {
      {"choose the Locust", [](Force& x) { return x.Choose(0, true); }, true, {1, 20, 432, 432}},
      {"a 3/4 pilot",
       [](Force& x) { return x.SetGunnery(0, 3) && x.SetPiloting(0, 4); },
       true,
       {1, 20, 432, 570}},
      {"choose the Atlas", [](Force& x) { return x.Choose(1, true); }, true, {2, 120, 2329, 2467}},
      {"its pilot 2/3",
       [](Force& x) { return x.SetGunnery(1, 2) && x.SetPiloting(1, 3); },
       true,
       {2, 120, 2329, 3757}},
      {"no engine counts its tons",
       [](Force& x) { return x.Choose(2, true); },
       true,
       {3, 150, 2329, 3757}},
      {"gunnery 8", [](Force& x) { return x.SetGunnery(0, 8); }, false, {3, 150, 2329, 3757}},
      {"piloting -1", [](Force& x) { return x.SetPiloting(1, -1); }, false, {3, 150, 2329, 3757}},
      {"a row not there", [](Force& x) { return x.Choose(3, true); }, false, {3, 150, 2329, 3757}},
      {"the Locust left out",
       [](Force& x) { return x.Choose(0, false); },
       true,
       {2, 130, 1897, 3187}},
      {"its skills kept", [](Force& x) { return x.Choose(0, true); }, true, {3, 150, 2329, 3757}},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.step);
    EXPECT_EQ(s.act(force), s.done);
    const ForceTotals t = force.Totals();
    EXPECT_EQ(t.units, s.totals.units);
    EXPECT_EQ(t.tons, s.totals.tons);
    EXPECT_EQ(t.bv, s.totals.bv);
    EXPECT_EQ(t.adjusted, s.totals.adjusted);
  }
  EXPECT_EQ(force.Title(), "部隊 3 機");
}

TEST(Force, APilotsNameIsOneTheDataFileCouldStore) {
  Loaded f;
  const struct {
    const char* name;
    bool taken;
  } kNames[] = {{"ヒロ・カミヤ", true}, {"Natasha Kerensky", true}, {"", true},
                {"タブ\tあり", false},  {"絵文字😀", false},         {"改行\n", false}};
  for (const auto& c : kNames) {
    SCOPED_TRACE(c.name);
    f.force.SetPilot(0, "前の名前");
    EXPECT_EQ(f.force.SetPilot(0, c.name), c.taken);
    EXPECT_EQ(f.force.units()[0].pilot, c.taken ? c.name : "前の名前");
  }
}

// What the dialog says instead of rows; the file is only read.
TEST(Force, AFileWithoutDesignsIsSaidAndNeverWritten) {
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file
    const char* status;
  } kCases[] = {
      {"missing", std::nullopt, "メックデータファイルが存在しません。"},
      {"empty", "", "保存されたメックデータがありません。"},
      {"UTF-16", std::string("\xFF\xFE\"\0A\0", 6), "UTF-16"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.bytes) folder.Write(*c.bytes);
    Force force;
    force.Load(folder.path());
    EXPECT_TRUE(force.units().empty());
    EXPECT_NE(force.status().find(c.status), std::string::npos) << force.status();
    EXPECT_FALSE(force.Choose(0, true));
    EXPECT_EQ(force.Pages().size(), 2u);  // the empty summary and the quick reference
    EXPECT_EQ(folder.Files().size(), c.bytes ? 1u : 0u);
    if (c.bytes) {
      EXPECT_EQ(folder.Read(), *c.bytes);
    }
  }
  Loaded f;
  const std::string before = f.folder.Read();
  f.force.Choose(0, true);
  f.force.Pages();
  EXPECT_EQ(f.folder.Read(), before);
  EXPECT_EQ(f.folder.Files().size(), 1u);
}

// The sheets of the chosen designs in list order with their pilots, then the
// summary, then the quick reference when asked for, all under the force's
// name.
TEST(Force, ThePagesComeInPrintOrder) {
  Loaded f;
  Force& force = f.force;
  force.Choose(1, true);
  force.Choose(0, true);
  force.SetPilot(0, "ヒロ");
  force.SetGunnery(0, 3);
  force.SetPiloting(0, 4);
  force.SetPilot(1, "Natasha");
  for (const bool withReference : {true, false}) {
    SCOPED_TRACE(withReference);
    force.quickReference = withReference;
    const std::vector<Page> pages = force.Pages();
    ASSERT_EQ(pages.size(), withReference ? 4u : 3u);
    for (const Page& p : pages) EXPECT_EQ(p.title, "部隊 2 機");
    EXPECT_TRUE(HasText(pages[0], "LCT-1V　ローカスト"));
    EXPECT_TRUE(HasText(pages[0], "ヒロ"));
    EXPECT_TRUE(HasText(pages[0], "補正後 570"));
    EXPECT_TRUE(HasText(pages[1], "AS7-D　アトラス"));
    EXPECT_TRUE(HasText(pages[1], "Natasha"));
    EXPECT_TRUE(HasText(pages[1], "補正後 1897"));
    EXPECT_TRUE(HasText(pages[2], "部隊一覧"));
    EXPECT_TRUE(HasText(pages[2], "2467"));
    if (withReference) {
      EXPECT_TRUE(HasText(pages[3], "早見表"));
    }
  }
}

}  // namespace talvrin::testing

namespace talvrin::testing {

// The dialog through the gate: the window held while it is open, a close
// request carried out once it has closed, a failed print said with its
// reason.
TEST(ForceDialog, HoldsTheWindowAndSaysWhyAPrintFailed) {
  TempFolder folder;
  folder.Write(*Utf8ToCp932(kDesigns));
  Harness h;
  h.Start(folder.path());
  h.TakeMessages();
  h.printResult = {true, "用紙がありません。"};
  int opened = 0;
  h.inForceDialog = [&](ForceDialog& d) {
    ++opened;
    EXPECT_TRUE(h.form.Busy());
    EXPECT_EQ(h.form.UserClick("cmdSave"), UserResult::Refused);
    EXPECT_EQ(h.form.UserClick("mnuForce"), UserResult::Refused);
    EXPECT_EQ(d.UserClick("cmdPrint"), UserResult::Refused);  // nothing chosen
    EXPECT_EQ(d.UserCheck("chkUnit(1)", true), UserResult::Done);
    EXPECT_EQ(d.UserType("txtPilot(0)", "x"), UserResult::Refused);  // not chosen
    EXPECT_EQ(d.UserPick("cboPiloting(1)", 7), UserResult::Done);
    EXPECT_EQ(d.UserPick("cboPiloting(1)", 8), UserResult::Refused);
    EXPECT_EQ(d.UserCheck("chkUnit(3)", true), UserResult::NoSuchControl);
    EXPECT_EQ(d.TotalsText(), "選択 1 機　重量 100 t　戦闘価値 1897　補正後 1707");
    EXPECT_EQ(d.UserClick("cmdPrint"), UserResult::Done);
    h.form.UserClose();  // the close box, while the dialog is open
    EXPECT_TRUE(h.m().open);
    EXPECT_EQ(d.UserClick("cmdClose"), UserResult::Done);
    EXPECT_FALSE(d.open());
  };
  EXPECT_EQ(h.form.UserClick("mnuForce"), UserResult::Done);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(h.printedJobs.size(), 1u);
  EXPECT_EQ(h.printedJobs[0].size(), 3u);
  const std::vector<Message> said = h.TakeMessages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].icon, Icon::Critical);
  EXPECT_NE(said[0].text.find("用紙がありません。"), std::string::npos);
  EXPECT_FALSE(h.m().open);  // the close request, once the dialog had closed
}

// 記録シート… is the button's command: enabled as it is, and it prints the
// same page.
TEST(ForceDialog, PrintSheetInTheMenuIsTheButton) {
  Harness h;
  TempFolder folder;
  folder.Write(*Utf8ToCp932(kDesigns));
  h.Start(folder.path());
  h.form.UserType("txtCode", "WSP-1A");
  EXPECT_EQ(h.form.UserClick("mnuPrintSheet"), UserResult::Done);
  ASSERT_EQ(h.printed.size(), 1u);
  EXPECT_EQ(h.printed[0].title, "記録シート WSP-1A");
  h.form.UserChoose("optMode(1)");
  EXPECT_FALSE(h.m().cmdSheet.enabled);
  EXPECT_FALSE(h.m().mnuPrintSheet.enabled);
  EXPECT_EQ(h.form.UserClick("mnuPrintSheet"), UserResult::Refused);
  h.form.UserClick("cmdSelect");
  EXPECT_TRUE(h.m().mnuPrintSheet.enabled);
}

}  // namespace talvrin::testing
