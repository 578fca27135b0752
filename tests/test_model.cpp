// The window model: its controls, their events, start-up, modes and quitting.
#include <gtest/gtest.h>

#include <set>

#include "harness.h"

namespace talvrin::testing {
namespace {

TEST(DropDown, ClickOnlyWhenTheIndexChanges) {
  struct Row {
    int start, set, clicks, index;
  };
  const std::vector<Row> rows = {
      {-1, 0, 1, 0}, {0, 0, 0, 0}, {0, 2, 1, 2}, {2, -1, 1, -1}, {1, 3, 0, 1}, {1, -2, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.start << " -> " << row.set);
    ListControl list;
    list.items = {"a", "b", "c"};
    list.SetIndex(row.start);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.SetIndex(row.set);
    EXPECT_EQ(clicks, row.clicks);
    EXPECT_EQ(list.Index(), row.index);
  }
}

TEST(DropDown, TwoListsThatFollowEachOtherComeToRest) {
  ListControl a, b;
  a.items = b.items = {"x", "y"};
  int clicks = 0;
  a.onClick = [&] { ++clicks, b.SetIndex(a.Index()); };
  b.onClick = [&] { ++clicks, a.SetIndex(b.Index()); };
  a.SetIndex(1);
  EXPECT_EQ(b.Index(), 1);
  EXPECT_EQ(clicks, 2);
}

TEST(ListBox, RemovingRowsKeepsTheSelectionOnItsRow) {
  ListControl list;
  list.items = {"a", "b", "c"};
  list.SetIndex(2);
  list.RemoveAt(0);
  EXPECT_EQ(list.SelectedText(), "c");
  list.RemoveAt(1);
  EXPECT_EQ(list.Index(), -1);
  list.RemoveAt(5);  // no such row
  EXPECT_EQ(list.items, (std::vector<std::string>{"b"}));
}

TEST(Inventory, EveryControlHasOneNameAndOneTabPlace) {
  Harness h;
  std::set<std::string> names;
  std::set<int> tabs;
  for (const Control* c : h.m().Controls()) {
    EXPECT_TRUE(names.insert(c->name).second) << c->name;
    EXPECT_EQ(h.m().Find(c->name), c);
    if (c->tab >= 0) {
      EXPECT_TRUE(tabs.insert(c->tab).second) << c->name << " tab " << c->tab;
    }
  }
  for (int n = 0; n <= 44; ++n) EXPECT_TRUE(names.count("lblData(" + std::to_string(n) + ")"));
  for (int n = 1; n <= 21; ++n) EXPECT_TRUE(names.count("Line" + std::to_string(n)));
  EXPECT_EQ(h.m().Find("txtMData(11)"), nullptr);
  // The armour fields walk the mount locations in order.
  for (int i = 0; i < kLocations; ++i) EXPECT_EQ(h.m().txtMData[i].tab, 7 + i);
  // The lists of stored designs lie over the text boxes they stand for.
  for (auto [list, box] :
       {std::pair{&h.m().cboCode, &h.m().txtCode}, std::pair{&h.m().cboName, &h.m().txtName}}) {
    EXPECT_EQ(list->geometry.left, box->geometry.left);
    EXPECT_EQ(list->geometry.top, box->geometry.top);
    EXPECT_EQ(list->geometry.width, box->geometry.width);
  }
}

TEST(StartUp, LoadCentresFillsTheListsAndOpensInCreateMode) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  const WindowModel& m = h.m();
  EXPECT_EQ(h.centred, 1);
  EXPECT_TRUE(m.open);
  EXPECT_TRUE(m.CreateMode());
  EXPECT_EQ(m.cboWeapon.Count(), 34);
  EXPECT_EQ(m.cboWeapon.SelectedText(), "Machine Gun");
  EXPECT_EQ(m.cboEquip.items.at(10), "左脚");
  EXPECT_EQ(m.cboWeight.items.back(), "100");
  EXPECT_EQ(m.cboAmmo.items.back(), "0.5");
  EXPECT_FALSE(m.cboCode.visible);
  EXPECT_FALSE(m.cboName.visible);
  EXPECT_EQ(m.txtCData[6].text, "2");
}

TEST(Modes, SwitchShowsTheControlsOfTheMode) {
  TempFolder dir;
  dir.Write("\"A,B,10,1,1,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,\"\r\n");
  Harness h;
  h.Start(dir.path());
  WindowModel& m = h.m();
  const std::vector<const Control*> update = {&m.cboCode, &m.cboName, &m.cmdSelect, &m.cmdUpdate,
                                              &m.cmdRead, &m.mnuRead, &m.mnuSelect};
  for (bool create : {false, true, false}) {
    SCOPED_TRACE(create ? "create" : "update");
    h.form.UserChoose(create ? "optMode(0)" : "optMode(1)");
    EXPECT_EQ(m.optMode[0].value, create);
    EXPECT_EQ(m.optMode[1].value, !create);
    for (const Control* c : update) EXPECT_EQ(c->visible, !create) << c->name;
    EXPECT_EQ(m.cmdSave.visible, create);
    EXPECT_TRUE(m.mnuSave.visible);
    EXPECT_TRUE(m.mnuEnd.visible);
    EXPECT_FALSE(m.cmdUpdate.enabled);  // no design loaded
  }
}

TEST(Modes, MenuSaveDispatchesByTheModeAlone) {
  TempFolder dir;
  dir.Write("\"A,B,10,1,1,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,\"\r\n");
  Harness h;
  h.Start(dir.path());
  // Empty sheet: the save refuses on the code, the update on the armour.
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages(), (std::vector<Message>{{Icon::Critical, "データがありません"}}));
  h.form.UserChoose("optMode(1)");
  EXPECT_FALSE(h.m().cmdUpdate.enabled);
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Critical, "装甲値に数値以外が入力されています。"}}));
}

TEST(Quitting, EveryWayOutClosesWithoutAsking) {
  for (const char* how : {"cmdEnd", "mnuEnd", "close box"}) {
    SCOPED_TRACE(how);
    TempFolder dir;
    Harness h;
    h.Start(dir.path());
    h.TakeMessages();
    h.form.UserType("txtCode", "unsaved");
    if (std::string(how) == "close box")
      h.form.UserClose();
    else
      h.form.UserClick(how);
    EXPECT_TRUE(h.closed);
    EXPECT_FALSE(h.m().open);
    EXPECT_TRUE(h.TakeMessages().empty());
    EXPECT_TRUE(dir.Files().empty());
    EXPECT_FALSE(h.form.UserClick("cmdWeapon"));  // nothing is reachable any more
  }
}

}  // namespace
}  // namespace talvrin::testing
