// The window model: its controls, their events, start-up, modes and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "tests/core/harness.h"

namespace talvrin::testing {
namespace {

constexpr char kTwoDesigns[] =
    "\"A,B,10,1,1,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,\"\r\n"
    "\"C,D,20,1,1,0,10,3,5,4,4,2,2,3,3,1,1,1,1,1,1,1,1,1,1,1,\"\r\n";

// The window started on a program folder of its own, `data` in its data
// file; no data file when empty.
struct Folder {
  TempFolder dir;
};
struct Started : Folder, Harness {
  explicit Started(const std::string& data = "") {
    if (!data.empty()) dir.Write(data);
    Start(dir.path());
  }
};

TEST(DropDown, ClickOnlyWhenTheIndexChanges) {
  struct Row {
    int start, set, clicks, index;
  };
  const std::vector<Row> rows = {
      {-1, 0, 1, 0}, {0, 0, 0, 0}, {0, 2, 1, 2}, {2, -1, 1, -1}, {1, 3, 0, 1}, {1, -2, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.start << " -> " << row.set);
    DropDownControl list;
    list.items = {"a", "b", "c"};
    list.SetIndex(row.start);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.SetIndex(row.set);
    EXPECT_EQ(clicks, row.clicks);
    EXPECT_EQ(list.Index(), row.index);
  }
}

TEST(DropDown, CodeAndNameListsFollowEachOtherAndComeToRest) {
  Started h(std::string(kTwoDesigns) + kTwoDesigns);
  WindowModel& m = h.m();
  // Count the Clicks around the Form's own handlers.
  int codeClicks = 0, nameClicks = 0;
  auto count = [](DropDownControl& list, int& clicks) {
    list.onClick = [handler = list.onClick, &clicks] {
      ++clicks;
      handler();
    };
  };
  count(m.cboCode, codeClicks);
  count(m.cboName, nameClicks);
  ASSERT_EQ(h.form.UserChoose("optMode(1)"), UserResult::Done);
  struct Step {
    const char* list;
    int row, code, name;  // Clicks each list raises
  };
  for (const Step& step : {Step{"cboCode", 3, 1, 1}, Step{"cboName", 1, 1, 1},
                           Step{"cboName", 1, 0, 0}, Step{"cboCode", 0, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << step.list << " " << step.row);
    codeClicks = nameClicks = 0;
    ASSERT_EQ(h.form.UserPick(step.list, step.row), UserResult::Done);
    EXPECT_EQ(m.cboCode.Index(), step.row);
    EXPECT_EQ(m.cboName.Index(), step.row);
    EXPECT_EQ(codeClicks, step.code);
    EXPECT_EQ(nameClicks, step.name);
  }
}

TEST(ListBox, RemovingRowsKeepsTheSelectionOnItsRow) {
  ListBoxControl list;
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

TEST(Focus, OpensOnTheFirstPlaceAndPassesOnWhenItsControlIsOutOfReach) {
  struct Case {
    const char* focused;
    const char* outOfReach;  // hidden or disabled, or its container
    bool hide;
    const char* next;
  };
  const std::vector<Case> cases = {
      {"txtCode", "txtCode", true, "txtName"},
      {"txtMP2", "txtMP2", false, "txtMData(0)"},  // skips the disabled counters
      {"lstBody(0)", "Frame1", false, "cmdHeatAdd"},
      {"cmdEnd", "cmdEnd", true, "lstWeapon"},
      {"optMode(1)", "optMode(1)", false, "cmdSheet"},  // the check frame's button is last
      {"cmdSheet", "cmdSheet", false, "txtCode"},       // nothing later: round to the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused);
    Started h(kTwoDesigns);
    WindowModel& m = h.m();
    EXPECT_EQ(m.focus, "txtCode");
    ASSERT_EQ(h.form.UserFocus(c.focused), UserResult::Done);
    Control& gone = *m.Find(c.outOfReach);
    (c.hide ? gone.visible : gone.enabled) = false;
    m.SettleFocus();
    EXPECT_EQ(m.focus, c.next);
  }
}

TEST(Focus, FollowsTheUserButNotToWhatCannotTakeIt) {
  Started h;
  WindowModel& m = h.m();
  EXPECT_EQ(h.form.UserFocus("txtHeat"), UserResult::Refused);  // disabled
  EXPECT_EQ(h.form.UserFocus("lblData(0)"), UserResult::NoSuchControl);
  EXPECT_EQ(m.focus, "txtCode");
  h.form.UserClick("cmdHeatAdd");
  EXPECT_EQ(m.focus, "cmdHeatAdd");
  h.form.UserClick("mnuSave");  // a menu command takes no focus
  EXPECT_EQ(m.focus, "cmdHeatAdd");
  h.form.UserClick("cmdEnd");
  EXPECT_EQ(m.focus, "");
}

TEST(StartUp, LoadCentresFillsTheListsAndOpensInCreateMode) {
  Started h;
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

TEST(Modes, SwitchShowsTheControlsOfTheModeAndNoOthers) {
  Started h(kTwoDesigns);
  WindowModel& m = h.m();
  auto shown = [&] {
    std::map<std::string, bool> visible;
    for (const Control* c : m.Controls()) visible[c->name] = c->visible;
    return visible;
  };
  const auto created = shown();
  // Written out: what update mode shows instead of create mode.
  const std::set<std::string> updateOnly = {"cboCode", "cboName", "cmdSelect", "cmdUpdate",
                                            "cmdRead", "mnuRead", "mnuSelect"};
  for (bool create : {false, true, false}) {
    SCOPED_TRACE(create ? "create" : "update");
    h.form.UserChoose(create ? "optMode(0)" : "optMode(1)");
    EXPECT_EQ(m.optMode[0].value, create);
    EXPECT_EQ(m.optMode[1].value, !create);
    for (const auto& [name, visible] : shown()) {
      const bool want = updateOnly.count(name) ? !create
                        : name == "cmdSave"    ? create
                                               : created.at(name);
      EXPECT_EQ(visible, want) << name;
    }
    EXPECT_TRUE(m.mnuSave.visible);
    EXPECT_FALSE(m.cmdUpdate.enabled);  // no design loaded
  }
}

TEST(Modes, MenuSaveDispatchesByTheModeAlone) {
  Started h(kTwoDesigns);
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
    Started h;
    h.TakeMessages();
    h.form.UserType("txtCode", "unsaved");
    if (std::string(how) == "close box")
      h.form.UserClose();
    else
      h.form.UserClick(how);
    EXPECT_TRUE(h.closed);
    EXPECT_FALSE(h.m().open);
    EXPECT_TRUE(h.TakeMessages().empty());
    EXPECT_TRUE(h.dir.Files().empty());
    EXPECT_EQ(h.form.UserClick("cmdWeapon"), UserResult::Refused);  // nothing is reachable any more
  }
}

// While a handler's message box is open, every other user action is refused
// and a close request waits for the handler to end.
TEST(Gate, OneUserActionAtATimeAndACloseAfterTheHandler) {
  Started h;
  h.TakeMessages();
  h.form.UserType("txtCode", "GATE-1");
  h.form.UserType("txtName", "N");
  h.form.UserType("txtMP1", "5");
  h.form.UserType("txtMP2", "8");
  for (int i = 0; i < kLocations; ++i) h.form.UserType("txtMData(" + std::to_string(i) + ")", "1");
  const std::string heat = h.m().txtHeat.text;
  std::vector<UserResult> during;
  bool openAfterClose = false;
  int boxes = 0;
  h.whileMessage = [&] {
    if (++boxes > 1) return;  // a refusal showing a box of its own fails below
    EXPECT_TRUE(h.form.Busy());
    during = {h.form.UserClick("cmdSave"),     h.form.UserClick("mnuSave"),
              h.form.UserClick("cmdHeatAdd"),  h.form.UserType("txtCode", "X"),
              h.form.UserPick("cboWeight", 3), h.form.UserChoose("optMode(0)"),
              h.form.UserFocus("txtMP1"),      h.form.UserKey(Key::Enter),
              h.form.UserKey(Key::Tab),        h.form.UserKey(Key::ShiftTab)};
    h.form.UserClose();
    openAfterClose = h.m().open && !h.closed;
  };
  EXPECT_EQ(h.form.UserClick("cmdSave"), UserResult::Done);
  EXPECT_EQ(during, std::vector<UserResult>(10, UserResult::Refused));
  EXPECT_TRUE(openAfterClose);
  EXPECT_EQ(h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
  const std::string file = h.dir.Read();
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1) << file;
  EXPECT_EQ(file.rfind("\"GATE-1,", 0), 0u) << file;
  EXPECT_EQ(h.m().txtHeat.text, heat);
  // The close came once the save had ended.
  EXPECT_FALSE(h.form.Busy());
  EXPECT_TRUE(h.closed);
  EXPECT_FALSE(h.m().open);
}

TEST(Keys, TabAndShiftTabWalkTheStopsBothWaysAndRoundTheEnds) {
  Started h(kTwoDesigns);
  WindowModel& m = h.m();
  // Every stop, in order: what can take the focus, of the options the
  // selected one.
  std::vector<std::string> stops;
  for (const Control* c : m.TabOrder())
    if (m.CanTakeFocus(*c) &&
        (c->kind != Kind::Option || static_cast<const OptionControl*>(c)->value))
      stops.push_back(c->name);
  ASSERT_GT(stops.size(), 10u);
  EXPECT_EQ(std::count(stops.begin(), stops.end(), "optMode(1)"), 0);
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
    ASSERT_EQ(h.form.UserFocus(stops.front()), UserResult::Done);
    std::vector<std::string> walked;
    for (std::size_t i = 0; i < stops.size(); ++i) {
      ASSERT_EQ(h.form.UserKey(backwards ? Key::ShiftTab : Key::Tab), UserResult::Done);
      walked.push_back(m.focus);
    }
    // On from the first and round to it; backwards, the last first.
    std::vector<std::string> want(stops.begin() + 1, stops.end());
    want.push_back(stops.front());
    if (backwards) want.assign(stops.rbegin(), stops.rend());
    EXPECT_EQ(walked, want);
  }
  // From an option that is not selected (the mouse put the focus there),
  // Tab goes on from its place; with no focus at all, from either end.
  ASSERT_EQ(h.form.UserFocus("optMode(1)"), UserResult::Done);
  h.form.UserKey(Key::Tab);
  EXPECT_EQ(m.focus, "cmdSheet");  // cboCode and the rest are hidden
  ASSERT_EQ(h.form.UserFocus("optMode(1)"), UserResult::Done);
  h.form.UserKey(Key::ShiftTab);
  EXPECT_EQ(m.focus, "optMode(0)");
  m.focus.clear();
  h.form.UserKey(Key::ShiftTab);
  EXPECT_EQ(m.focus, stops.back());
  m.focus.clear();
  h.form.UserKey(Key::Tab);
  EXPECT_EQ(m.focus, stops.front());
}

// Every stop of Tab from the first place, written out, in each mode: a
// control out of its place fails, also where nothing else shows it.
TEST(Keys, TabWalksEveryStopInItsPlace) {
  struct Walk {
    const char* mode;
    std::function<void(Started&)> setUp;
    std::vector<std::string> stops;
  };
  const std::vector<Walk> walks = {
      {"create",
       [](Started&) {},
       {"txtCode",     "txtName",     "cboWeight",   "txtMP1",       "txtMP2",       "txtMData(0)",
        "txtMData(1)", "txtMData(2)", "txtMData(3)", "txtMData(4)",  "txtMData(5)",  "txtMData(6)",
        "txtMData(7)", "txtMData(8)", "txtMData(9)", "txtMData(10)", "cboWeapon",    "cboEquip",
        "cboAmmo",     "cmdWeapon",   "cmdDelete",   "cmdDefault",   "cmdAllDelete", "cmdSave",
        "cmdEnd",      "lstWeapon",   "lstBody(0)",  "lstBody(1)",   "lstBody(2)",   "lstBody(3)",
        "lstBody(4)",  "lstBody(5)",  "lstBody(6)",  "lstBody(7)",   "cmdHeatAdd",   "cmdHeatDel",
        "optMode(0)",  "cmdSheet"}},
      {"update",
       [](Started& h) { h.form.UserChoose("optMode(1)"); },
       {"txtCode",     "txtName",     "cboWeight",   "txtMP1",       "txtMP2",       "txtMData(0)",
        "txtMData(1)", "txtMData(2)", "txtMData(3)", "txtMData(4)",  "txtMData(5)",  "txtMData(6)",
        "txtMData(7)", "txtMData(8)", "txtMData(9)", "txtMData(10)", "cboWeapon",    "cboEquip",
        "cboAmmo",     "cmdWeapon",   "cmdDelete",   "cmdDefault",   "cmdAllDelete", "cmdEnd",
        "lstWeapon",   "lstBody(0)",  "lstBody(1)",  "lstBody(2)",   "lstBody(3)",   "lstBody(4)",
        "lstBody(5)",  "lstBody(6)",  "lstBody(7)",  "cmdHeatAdd",   "cmdHeatDel",   "optMode(1)",
        "cboCode",     "cboName",     "cmdSelect",   "cmdRead"}},
      {"update, a design chosen",
       [](Started& h) {
         h.form.UserChoose("optMode(1)");
         h.form.UserPick("cboCode", 1);
         h.form.UserClick("cmdSelect");
       },
       {"txtCode",     "txtName",     "cboWeight",   "txtMP1",       "txtMP2",       "txtMData(0)",
        "txtMData(1)", "txtMData(2)", "txtMData(3)", "txtMData(4)",  "txtMData(5)",  "txtMData(6)",
        "txtMData(7)", "txtMData(8)", "txtMData(9)", "txtMData(10)", "cboWeapon",    "cboEquip",
        "cboAmmo",     "cmdWeapon",   "cmdDelete",   "cmdDefault",   "cmdAllDelete", "cmdEnd",
        "lstWeapon",   "lstBody(0)",  "lstBody(1)",  "lstBody(2)",   "lstBody(3)",   "lstBody(4)",
        "lstBody(5)",  "lstBody(6)",  "lstBody(7)",  "cmdHeatAdd",   "cmdHeatDel",   "optMode(1)",
        "cmdSelect",   "cmdUpdate",   "cmdSheet"}},
      // The places that no mode reaches.
      {"everything shown and enabled",
       [](Started& h) {
         for (Control* c : h.m().Controls()) c->visible = c->enabled = true;
       },
       {"txtCode",      "txtName",     "cboWeight",   "txtMP1",      "txtMP2",      "txtMP3",
        "txtHeat",      "txtMData(0)", "txtMData(1)", "txtMData(2)", "txtMData(3)", "txtMData(4)",
        "txtMData(5)",  "txtMData(6)", "txtMData(7)", "txtMData(8)", "txtMData(9)", "txtMData(10)",
        "cboWeapon",    "cboEquip",    "cboAmmo",     "cmdWeapon",   "cmdDelete",   "cmdDefault",
        "cmdAllDelete", "cmdSave",     "cmdEnd",      "txtCData(0)", "txtCData(1)", "txtCData(2)",
        "txtCData(3)",  "txtCData(4)", "txtCData(5)", "txtCData(6)", "txtCData(7)", "lstWeapon",
        "lstWIndex",    "lstAmmo",     "lstEquip",    "lstBody(0)",  "lstBody(1)",  "lstBody(2)",
        "lstBody(3)",   "lstBody(4)",  "lstBody(5)",  "lstBody(6)",  "lstBody(7)",  "cmdHeatAdd",
        "cmdHeatDel",   "optMode(0)",  "cboCode",     "cboName",     "cmdSelect",   "cmdUpdate",
        "cmdRead",      "cmdSheet"}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.mode);
    Started h(kTwoDesigns);
    walk.setUp(h);
    for (const bool backwards : {false, true}) {
      ASSERT_EQ(h.form.UserFocus("txtCode"), UserResult::Done);
      std::vector<std::string> walked = {h.m().focus};
      for (std::size_t i = 1; i < walk.stops.size(); ++i) {
        h.form.UserKey(backwards ? Key::ShiftTab : Key::Tab);
        walked.push_back(h.m().focus);
      }
      if (backwards) std::reverse(walked.begin() + 1, walked.end());
      EXPECT_EQ(walked, walk.stops) << (backwards ? "Shift+Tab" : "Tab");
      // Round to the first.
      h.form.UserKey(backwards ? Key::ShiftTab : Key::Tab);
      EXPECT_EQ(h.m().focus, "txtCode");
    }
  }
}

TEST(Keys, LeftAndRightMoveAlongTheOptionsAndTakeTheSelection) {
  struct Case {
    const char* focus;
    Key key;
    UserResult result;
    const char* after;
    bool create;  // the mode afterwards
  };
  const std::vector<Case> cases = {
      {"optMode(0)", Key::Right, UserResult::Done, "optMode(1)", false},
      {"optMode(0)", Key::Left, UserResult::NoSuchControl, "optMode(0)", true},  // no wrapping
      {"optMode(1)", Key::Right, UserResult::NoSuchControl, "optMode(1)", true},
      // From the option that is not selected the focus moves alone.
      {"optMode(1)", Key::Left, UserResult::Done, "optMode(0)", true},
      {"txtMP1", Key::Right, UserResult::NoSuchControl, "txtMP1", true},  // the caret's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + (c.key == Key::Left ? " Left" : " Right"));
    Started h(kTwoDesigns);
    ASSERT_EQ(h.form.UserFocus(c.focus), UserResult::Done);
    EXPECT_EQ(h.form.UserKey(c.key), c.result);
    EXPECT_EQ(h.m().focus, c.after);
    EXPECT_EQ(h.m().CreateMode(), c.create);
    EXPECT_EQ(h.m().cboCode.visible, !c.create);
  }
  // Update mode out of reach without a data file: Right stays.
  Started h;
  h.form.UserFocus("optMode(0)");
  EXPECT_EQ(h.form.UserKey(Key::Right), UserResult::NoSuchControl);
  EXPECT_TRUE(h.m().CreateMode());
}

TEST(Keys, EnterClicksOnlyTheFocusedButton) {
  struct Case {
    const char* focus;
    UserResult result;
    const char* heat;
  };
  const std::vector<Case> cases = {
      {"cmdHeatAdd", UserResult::Done, "11"},
      {"cmdHeatDel", UserResult::Done, "9"},
      {"txtName", UserResult::NoSuchControl, "10"},  // also while a name is composed
      {"cboWeight", UserResult::NoSuchControl, "10"},
      {"lstBody(0)", UserResult::NoSuchControl, "10"},
      {"optMode(0)", UserResult::NoSuchControl, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    Started h;
    h.TakeMessages();
    ASSERT_EQ(h.form.UserFocus(c.focus), UserResult::Done);
    EXPECT_EQ(h.form.UserKey(Key::Enter), c.result);
    EXPECT_EQ(h.m().txtHeat.text, c.heat);
    EXPECT_EQ(h.m().focus, c.focus);
  }
  // Enter on cmdEnd ends the program; a closed window takes no key.
  Started h;
  h.form.UserFocus("cmdEnd");
  EXPECT_EQ(h.form.UserKey(Key::Enter), UserResult::Done);
  EXPECT_TRUE(h.closed);
  EXPECT_EQ(h.form.UserKey(Key::Tab), UserResult::Refused);
}

}  // namespace
}  // namespace talvrin::testing
