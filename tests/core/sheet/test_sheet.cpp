// The design sheet: the heat sink buttons, the sheet reset and the internal
// structure that follows the weight.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/core/sheet/catalogue_oracle.h"
#include "tests/core/window_fixture.h"

namespace talvrin::testing {

namespace {

const Message kHeatFloor{Icon::Warning, "内臓放熱器を０以下にすることは出来ません。"};

// Internal structure by weight row, sections 0 to 7; the construction
// rules' values, deliberately copied rather than derived.
const std::array<std::array<const char*, 8>, 19> kStructure = {{
    {"3", "4", "3", "3", "1", "1", "2", "2"},
    {"3", "5", "4", "4", "2", "2", "3", "3"},
    {"3", "6", "5", "5", "3", "3", "4", "4"},
    {"3", "8", "6", "6", "4", "4", "6", "6"},
    {"3", "10", "7", "7", "5", "5", "7", "7"},
    {"3", "11", "8", "8", "6", "6", "8", "8"},
    {"3", "12", "10", "10", "6", "6", "10", "10"},
    {"3", "14", "11", "11", "7", "7", "11", "11"},
    {"3", "16", "12", "12", "8", "8", "12", "12"},
    {"3", "18", "13", "13", "9", "9", "13", "13"},
    {"3", "20", "14", "14", "10", "10", "14", "14"},
    {"3", "21", "15", "15", "10", "10", "15", "15"},
    {"3", "22", "15", "15", "11", "11", "15", "15"},
    {"3", "23", "16", "16", "12", "12", "16", "16"},
    {"3", "25", "17", "17", "13", "13", "17", "17"},
    {"3", "27", "18", "18", "14", "14", "18", "18"},
    {"3", "29", "19", "19", "15", "15", "19", "19"},
    {"3", "30", "20", "20", "16", "16", "20", "20"},
    {"3", "31", "21", "21", "17", "17", "21", "21"},
}};

std::vector<std::string> Row(int weightRow) {
  return {kStructure[weightRow].begin(), kStructure[weightRow].end()};
}

// ============================================================ heat sinks

TEST(HeatSinkButtons, StepTheCountAndRefuseOnlyAtZero) {
  struct Case {
    std::string before;
    const char* button;
    std::string after;
    bool refused;
  };
  // The count may stand anywhere a loaded design or removed heat sinks left
  // it; only exactly zero is refused, and below zero it goes on down.
  const std::vector<Case> cases = {
      {"10", "cmdHeatAdd", "11", false}, {"10", "cmdHeatDel", "9", false},
      {"1", "cmdHeatDel", "0", false},   {"0", "cmdHeatDel", "0", true},
      {"0", "cmdHeatAdd", "1", false},   {"-1", "cmdHeatDel", "-2", false},
      {"-1", "cmdHeatAdd", "0", false},  {"99", "cmdHeatAdd", "100", false},
      {"", "cmdHeatDel", "", true},      {"", "cmdHeatAdd", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.before + "\" " + c.button);
    Window w;
    w.m().txtHeat.text = c.before;
    w.Click(c.button);
    EXPECT_EQ(w.m().txtHeat.text, c.after);
    EXPECT_EQ(w.h.TakeMessages(),
              c.refused ? std::vector<Message>{kHeatFloor} : std::vector<Message>{});
    EXPECT_EQ(w.m().txtMP3.text, "0");
  }
}

TEST(HeatSinkButtons, DownToZeroThenRefusedThenUpAgain) {
  Window w;
  for (int i = 0; i < 9; ++i) w.Click("cmdHeatDel");
  ASSERT_EQ(w.m().txtHeat.text, "1");
  w.Click("cmdHeatDel");
  EXPECT_EQ(w.m().txtHeat.text, "0");
  EXPECT_TRUE(w.h.TakeMessages().empty());
  w.Click("cmdHeatDel");
  EXPECT_EQ(w.m().txtHeat.text, "0");
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kHeatFloor});
  w.Click("cmdHeatAdd");
  EXPECT_EQ(w.m().txtHeat.text, "1");
}

TEST(HeatSinkButtons, CountLeftNegativeByARemovedHeatSinkGoesFurtherDown) {
  Window w;
  w.h.Fit(30, 3);  // Heat Sink, right torso
  ASSERT_EQ(w.m().txtHeat.text, "11");
  for (int i = 0; i < 11; ++i) w.Click("cmdHeatDel");
  ASSERT_EQ(w.m().txtHeat.text, "0");
  w.h.Remove(0);
  ASSERT_EQ(w.m().txtHeat.text, "-1");
  w.Click("cmdHeatDel");
  EXPECT_EQ(w.m().txtHeat.text, "-2");
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// ============================================================ sheet reset

void ExpectSheetEmptied(Window& w) {
  const WindowModel& m = w.m();
  EXPECT_EQ(m.txtCode.text, "");
  EXPECT_EQ(m.txtName.text, "");
  EXPECT_EQ(m.txtMP1.text, "");
  EXPECT_EQ(m.txtMP2.text, "");
  EXPECT_EQ(m.txtMP3.text, "0");
  EXPECT_EQ(m.txtHeat.text, "10");
  for (const Control& f : m.txtMData) EXPECT_EQ(f.text, "") << f.name;
  EXPECT_EQ(m.cboWeapon.Index(), 0);
  EXPECT_EQ(m.cboAmmo.SelectedText(), "-");
  EXPECT_EQ(m.cboEquip.SelectedText(), "頭部");
  for (const ListControl* list : {&m.lstWeapon, &m.lstWIndex, &m.lstAmmo, &m.lstEquip}) {
    EXPECT_EQ(list->Count(), 0) << list->name;
    EXPECT_EQ(list->Index(), -1) << list->name;
  }
  EXPECT_EQ(w.Table(), kInitial);
  EXPECT_EQ(w.slotState().iSlotNext, (std::array<std::int16_t, 8>{3, 10, 0, 0, 2, 2, 4, 4}));
}

TEST(SheetReset, EmptiesTheDesignButKeepsWeightAndStructure) {
  Window w;
  ASSERT_EQ(w.h.form.UserPick("cboWeight", 8), UserResult::Done);  // 50 t
  w.h.Fit(29, 9);                                                  // jump jets in both legs
  w.h.Fit(29, 10);
  w.h.Fit(30, 3);  // heat sinks: right torso, head, left arm
  w.h.Fit(30, 0);
  w.h.Fit(30, 8);
  w.h.Fit(20, 5, 2);  // Ammo(AC10) 2 t, left torso
  ASSERT_EQ(w.m().lstWeapon.Count(), 6);
  ASSERT_EQ(w.h.form.UserType("txtCode", "TLV-1"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserType("txtName", "タルヴリン"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserType("txtMP1", "4"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserType("txtMP2", "6"), UserResult::Done);
  for (int i = 0; i < 11; ++i)
    ASSERT_EQ(w.h.form.UserType("txtMData(" + std::to_string(i) + ")", std::to_string(i + 5)),
              UserResult::Done);
  ASSERT_EQ(w.h.form.UserPick("cboWeapon", 7), UserResult::Done);
  ASSERT_EQ(w.h.form.UserPick("cboEquip", 4), UserResult::Done);
  ASSERT_EQ(w.h.form.UserPick("cboAmmo", 3), UserResult::Done);
  ASSERT_EQ(w.h.form.UserPick("lstWeapon", 2), UserResult::Done);
  ASSERT_EQ(w.m().txtMP3.text, "2");
  ASSERT_EQ(w.m().txtHeat.text, "13");
  const std::string selectCaption = w.m().cmdSelect.caption;
  const bool updateEnabled = w.m().cmdUpdate.enabled;

  w.Click("cmdDefault");
  ExpectSheetEmptied(w);
  EXPECT_EQ(w.m().cboWeight.Index(), 8);
  EXPECT_EQ(w.m().cboWeight.SelectedText(), "50");
  EXPECT_EQ(w.Structure(), (std::vector<std::string>{"3", "16", "12", "12", "8", "8", "12", "12"}));
  EXPECT_TRUE(w.m().CreateMode());
  EXPECT_EQ(w.m().cmdSelect.caption, selectCaption);
  EXPECT_EQ(w.m().cmdUpdate.enabled, updateEnabled);
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// The counters are set, not counted down by the items taken off.
TEST(SheetReset, SetsTheCountersWhateverTheyRead) {
  Window w;
  w.m().txtMP3.text = "7";
  w.m().txtHeat.text = "-3";
  w.Click("cmdDefault");
  ExpectSheetEmptied(w);
  EXPECT_EQ(w.Structure(), Row(0));
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// Two stored designs; the second, 75 t, carries equipment.
const char kTwoDesigns[] =
    "\"AAA-1,Alpha,20,6,9,0,10,3,6,5,5,3,3,4,4,1,2,3,4,5,6,7,8,9,10,11,\"\r\n"
    "\"BBB-2,Bravo,75,4,6,2,12,3,23,16,16,12,12,16,16,9,30,8,20,6,20,6,16,16,20,20,"
    "2,-,7,29,-,9,29,-,10,30,-,3,30,-,5\"\r\n";

TEST(SheetReset, KeepsTheModeTheChosenDesignAndTheEditingState) {
  Window w{std::string(kTwoDesigns)};
  ASSERT_TRUE(w.h.TakeMessages().empty());
  ASSERT_EQ(w.h.form.UserType("txtCode", "typed earlier"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserType("txtName", "前に入力"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserChoose("optMode(1)"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserPick("cboName", 1), UserResult::Done);
  w.Click("cmdSelect");
  ASSERT_EQ(w.m().cmdSelect.caption, "再選択");
  ASSERT_EQ(w.m().lstWeapon.Count(), 5);
  ASSERT_EQ(w.m().txtHeat.text, "12");
  ASSERT_TRUE(w.h.TakeMessages().empty());
  const std::string fileBefore = w.folder.Read();
  const std::string storedEquipment = w.dataFile().MechRecords[1].sEquip;

  w.Click("cmdDefault");
  ExpectSheetEmptied(w);
  EXPECT_FALSE(w.m().CreateMode());
  EXPECT_EQ(w.m().cmdSelect.caption, "再選択");
  EXPECT_TRUE(w.m().cmdUpdate.enabled);
  EXPECT_EQ(w.m().cboCode.Index(), 1);
  EXPECT_EQ(w.m().cboName.Index(), 1);
  EXPECT_EQ(w.m().cboName.SelectedText(), "Bravo");
  EXPECT_FALSE(w.m().cboName.enabled);
  EXPECT_EQ(w.m().cboWeight.SelectedText(), "75");
  EXPECT_EQ(w.Structure(), Row(13));
  EXPECT_EQ(w.dataFile().MechRecords[1].sEquip, storedEquipment);
  EXPECT_EQ(w.folder.Read(), fileBefore);
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// ============================================================ structure by weight

TEST(InternalStructure, FollowsEveryWeightPicked) {
  Window w;
  EXPECT_EQ(w.m().cboWeight.SelectedText(), "10");
  EXPECT_EQ(w.Structure(), Row(0));
  // From the heaviest down, so that every pick is a change; the fields are
  // spoilt first so that each pick must write all eight.
  for (int k = 18; k >= 0; --k) {
    SCOPED_TRACE(std::to_string(10 + 5 * k) + " t");
    for (Control& f : w.m().txtCData) f.text = "x";
    ASSERT_EQ(w.h.form.UserPick("cboWeight", k), UserResult::Done);
    EXPECT_EQ(w.m().cboWeight.SelectedText(), std::to_string(10 + 5 * k));
    EXPECT_EQ(w.Structure(), Row(k));
  }
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

TEST(InternalStructure, PickingTheSelectedWeightAgainRaisesNothing) {
  Window w;
  ASSERT_EQ(w.h.form.UserPick("cboWeight", 11), UserResult::Done);  // 65 t
  ASSERT_EQ(w.Structure(), Row(11));
  // A Click would rewrite the fields from the table.
  w.m().txtCData[2].text = "untouched";
  ASSERT_EQ(w.h.form.UserPick("cboWeight", 11), UserResult::Done);
  std::vector<std::string> expected = Row(11);
  expected[2] = "untouched";
  EXPECT_EQ(w.Structure(), expected);
  EXPECT_EQ(w.m().cboWeight.Index(), 11);
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

}  // namespace
}  // namespace talvrin::testing
