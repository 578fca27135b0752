// Choosing a stored design and loading it onto the sheet.
#include <gtest/gtest.h>

#include "core/common/cp932.h"
#include "core/mechfile/mechfile.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/slot_table.h"
#include "tests/core/harness.h"

namespace talvrin::testing {
namespace {

std::string Line(const std::string& code, int weight, const std::string& equip,
                 const std::string& mp3 = "0", const std::string& heat = "10") {
  return *Utf8ToCp932("\"" + code + ",名" + code + "," + std::to_string(weight) + ",4,6," + mp3 +
                      "," + heat + ",3,1,1,1,1,1,1,1,1,2,3,4,5,6,7,8,9,10,11," + equip + "\"\r\n");
}

class LoadingTest : public ::testing::Test {
 protected:
  void StartWith(const std::string& bytes) {
    dir.Write(bytes);
    h.Start(dir.path());
    h.form.UserChoose("optMode(1)");
  }
  void Select(int row) {
    h.form.UserPick("cboName", row);
    h.form.UserClick("cmdSelect");
  }
  std::string Slot(int section, int slot) { return h.m().lstBody[section].items[slot]; }
  void ExpectResetTable() {
    for (int s = 0; s < kSections; ++s) EXPECT_EQ(h.m().lstBody[s].items, InitialSlotTexts(s));
    EXPECT_EQ(h.slotState().iSlotNext, kDefaultNext);
  }

  TempFolder dir;
  Harness h;
};

TEST_F(LoadingTest, CodeAndNameListsKeepTheSameRow) {
  StartWith(Line("A", 20, "") + Line("B", 20, "") + Line("C", 20, ""));
  h.form.UserPick("cboCode", 2);
  EXPECT_EQ(h.m().cboName.Index(), 2);
  h.form.UserPick("cboName", 1);
  EXPECT_EQ(h.m().cboCode.Index(), 1);
  EXPECT_EQ(h.m().txtMP1.text, "");  // nothing loads before the Select action
}

TEST_F(LoadingTest, SelectLoadsNumbersWeightAndEquipment) {
  // A rear item, half a ton and two tons of ammunition, three jump jets.
  StartWith(Line("A", 20, "") +
            Line("B", 55, "2,-,4,17,0.5,1,20,2,3,29,-,9,29,-,10,29,-,7,30,-,0", "3", "12"));
  Select(1);
  const WindowModel& m = h.m();
  EXPECT_EQ(m.cboWeight.SelectedText(), "55");
  EXPECT_EQ(m.cboWeight.Index(), 9);
  EXPECT_EQ(m.txtCData[1].text, "18");
  EXPECT_EQ(m.txtMP1.text, "4");
  EXPECT_EQ(m.txtMP2.text, "6");
  EXPECT_EQ(m.txtMP3.text, "3");  // as stored; placed jump jets do not count again
  EXPECT_EQ(m.txtHeat.text, "12");
  EXPECT_EQ(m.txtMData[10].text, "11");
  EXPECT_EQ(m.lstWeapon.items,
            (std::vector<std::string>{"Medium Laser/右胴背面", "Ammo(MG)x0.5/胴中央",
                                      "Ammo(AC10)/右胴", "Jump Jet/右脚", "Jump Jet/左脚",
                                      "Jump Jet/右腕", "Heat Sink/頭部"}));
  EXPECT_EQ(m.lstAmmo.items[2], "2");
  EXPECT_EQ(m.lstWeapon.Index(), -1);
  EXPECT_EQ(Slot(2, 0), "1-1：ML(R)");
  EXPECT_EQ(Slot(2, 1), "1-2：Ammo(AC10)");
  EXPECT_EQ(Slot(2, 2), "1-3：Ammo(AC10)");
  EXPECT_EQ(Slot(1, 10), "2-5：Ammo(MG)x0.5");
  EXPECT_EQ(Slot(0, 3), "4：HS");
  EXPECT_EQ(Slot(6, 4), "5：JJ");
  EXPECT_EQ(h.slotState().iSlotNext, (std::array<std::int16_t, 8>{4, 11, 3, 0, 3, 2, 5, 5}));
  EXPECT_TRUE(h.TakeMessages().empty());

  // Every loaded row can be taken out again.
  while (m.lstWeapon.Count() > 0) h.Remove(m.lstWeapon.Count() - 1);
  ExpectResetTable();
  EXPECT_EQ(m.txtMP3.text, "0");
  EXPECT_EQ(m.txtHeat.text, "11");
}

TEST_F(LoadingTest, WeightRowRefreshesStructureOnlyWhenItChanges) {
  StartWith(Line("A", 100, "") + Line("B", 12, "") + Line("C", 13, ""));
  Select(0);
  EXPECT_EQ(h.m().txtCData[7].text, "21");
  h.form.UserClick("cmdSelect");
  Select(1);  // 12 t goes to the nearest step, 10 t
  EXPECT_EQ(h.m().cboWeight.SelectedText(), "10");
  h.form.UserClick("cmdSelect");
  Select(2);
  EXPECT_EQ(h.m().cboWeight.SelectedText(), "15");
  EXPECT_EQ(h.m().txtCData[1].text, "5");
}

TEST_F(LoadingTest, SelectTogglesTheEditingState) {
  StartWith(Line("A", 20, "2,-,7") + Line("B", 30, ""));
  Select(0);
  const WindowModel& m = h.m();
  EXPECT_EQ(m.cmdSelect.caption, "再選択");
  EXPECT_EQ(m.mnuSelect.caption, "再選択");
  EXPECT_EQ(m.cmdSelect.tip, "現在の編集中データを破棄し、更新するメックデータを選択し直します。");
  EXPECT_FALSE(m.cboCode.enabled);
  EXPECT_EQ(m.cboName.back, Colour(0xE0E0E0));
  EXPECT_FALSE(m.cmdRead.enabled);
  EXPECT_FALSE(m.mnuRead.enabled);
  EXPECT_TRUE(m.cmdUpdate.enabled);
  EXPECT_EQ(h.form.UserPick("cboName", 1), UserResult::Refused);  // locked while editing

  h.form.UserType("txtMP1", "9");
  h.form.UserClick("mnuSelect");
  EXPECT_EQ(m.cmdSelect.caption, "選択");
  EXPECT_EQ(m.cmdSelect.tip, "更新するメックデータを選択します。");
  EXPECT_TRUE(m.cboName.enabled);
  EXPECT_EQ(m.cboCode.back, Colour(0xC0FFFF));
  EXPECT_TRUE(m.cmdRead.enabled);
  EXPECT_FALSE(m.cmdUpdate.enabled);
  EXPECT_EQ(m.txtMP1.text, "9");  // the sheet keeps the edits
  EXPECT_EQ(m.lstWeapon.Count(), 1);

  Select(1);
  EXPECT_EQ(m.txtMP1.text, "4");
  EXPECT_EQ(m.lstWeapon.Count(), 0);
  ExpectResetTable();
}

TEST_F(LoadingTest, LeavingForCreateModeKeepsTheDesignWithItsCodeAndName) {
  StartWith(Line("A", 20, "") + Line("B", 35, "3,-,3"));
  Select(1);
  h.form.UserChoose("optMode(0)");
  const WindowModel& m = h.m();
  EXPECT_EQ(m.txtCode.text, "B");
  EXPECT_EQ(m.txtName.text, "名B");
  EXPECT_EQ(m.cmdSelect.caption, "選択");
  EXPECT_FALSE(m.cmdSelect.visible);
  EXPECT_TRUE(m.cmdSave.visible);
  EXPECT_EQ(m.cboWeight.SelectedText(), "35");
  EXPECT_EQ(m.lstWeapon.items, (std::vector<std::string>{"Large Laser/右胴"}));

  // Without a loaded design the switch back and forth changes nothing.
  h.form.UserChoose("optMode(1)");
  h.form.UserChoose("optMode(0)");
  EXPECT_EQ(m.txtCode.text, "B");
  EXPECT_EQ(m.lstWeapon.Count(), 1);
}

TEST_F(LoadingTest, EmptyListsHaveNothingToSelect) {
  StartWith("\r\n");
  h.form.UserClick("cmdSelect");
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Information, "選択できるメックデータがありません。"}}));
  EXPECT_EQ(h.m().cmdSelect.caption, "選択");
  EXPECT_TRUE(h.m().cboName.enabled);
}

// Designs the program never writes: what cannot be placed is left out, the
// fixed parts stay, and the user hears of it once.
TEST_F(LoadingTest, ForeignDesignsLoadWhatFitsAndWarnOnce) {
  struct Row {
    int weight;
    std::string equip;
    std::vector<std::string> rows;  // what loads
  };
  const std::vector<Row> rows = {
      {20, "2,-,7,x,-,7,3,-,7", {"Medium Laser/右腕", "Large Laser/右腕"}},
      {20, "40,-,7,-1,-,7,2,-,7", {"Medium Laser/右腕"}},
      {20, "2,-,11,2,-,-1,2,-,3", {"Medium Laser/右胴"}},
      // Ammunition of no tons is a row without slots.
      {20,
       "20,abc,3,20,0,3,21,0.5,3,17,0.5,1",
       {"Ammo(AC10)/右胴", "Ammo(AC20)/右胴", "Ammo(MG)x0.5/胴中央"}},
      {20, "2,-,7,2,-", {"Medium Laser/右腕"}},
      {20, "2,-,7,5", {"Medium Laser/右腕"}},
      // Past the end of a section: the head's fixed parts above all.
      {20, "2,-,0,2,-,0", {"Medium Laser/頭部"}},
      {20, "8,-,1", {}},
      {20, "8,-,7,2,-,7,2,-,7", {"Auto Canon 20/右腕"}},
      {3, "2,-,7", {"Medium Laser/右腕"}},
      {200, "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.equip + " at " + std::to_string(row.weight));
    Harness fresh;
    dir.Write(Line("A", 40, "") + Line("X", row.weight, row.equip));
    fresh.Start(dir.path());
    fresh.form.UserChoose("optMode(1)");
    fresh.form.UserPick("cboName", 1);
    fresh.form.UserClick("cmdSelect");
    const WindowModel& m = fresh.m();
    EXPECT_EQ(m.lstWeapon.items, row.rows);
    const auto messages = fresh.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Warning);
    EXPECT_EQ(m.lstBody[0].items[4], "5：センサー");
    EXPECT_EQ(m.lstBody[0].items[5], "6：生命維持装置");
    EXPECT_EQ(m.lstBody[1].items[9], "2-4：エンジン");
    for (int s = 0; s < kSections; ++s) {
      const int capacity = s == 0 ? 4 : SlotCount(s);
      EXPECT_GE(fresh.slotState().iSlotNext[s], kDefaultNext[s]);
      EXPECT_LE(fresh.slotState().iSlotNext[s], capacity);
    }
    // A weight the list does not have leaves the weight as it was.
    if (row.weight > 100 || row.weight < 8) {
      EXPECT_EQ(m.cboWeight.SelectedText(), "10");
    }
    // What did load can be removed again.
    while (m.lstWeapon.Count() > 0) fresh.Remove(0);
    for (int s = 0; s < kSections; ++s) EXPECT_EQ(m.lstBody[s].items, InitialSlotTexts(s));
  }
}

// Two loads of one ammunition with different tonnage in one section: the
// selected row's own slots are the ones freed.
TEST_F(LoadingTest, RemovingALoadedRowFreesItsOwnSlots) {
  StartWith(Line("A", 50, "20,1,3,2,-,3,20,2,3"));
  Select(0);
  h.Remove(2);
  EXPECT_EQ(Slot(2, 0), "1-1：Ammo(AC10)");
  EXPECT_EQ(Slot(2, 1), "1-2：ML");
  EXPECT_EQ(Slot(2, 2), "1-3：");
  EXPECT_EQ(h.slotState().iSlotNext[2], 2);
  h.Remove(1);
  EXPECT_EQ(Slot(2, 0), "1-1：Ammo(AC10)");
  EXPECT_EQ(Slot(2, 1), "1-2：");
  EXPECT_EQ(h.slotState().iSlotNext[2], 1);
}

// A design that fills every free slot with one-slot items, then `zeroTon`
// rows of ammunition of no tons, and one more whose ton text takes
// `padding` leading zeros.
std::string FullDesign(int zeroTon, std::size_t padding = 0) {
  std::string equip;
  for (int s = 0; s < kSections; ++s) {
    int location = 0;
    while (kMountLocations[location].section != s || kMountLocations[location].rear) ++location;
    for (int i = kDefaultNext[s]; i < Capacity(s); ++i)
      equip += "2,-," + std::to_string(location) + ",";
  }
  for (int i = 0; i < zeroTon; ++i) equip += "20,0,3,";
  if (padding > 0) equip += "20," + std::string(padding, '0') + "0,3,";
  return equip;
}

// The sheet takes what its sections can hold and as many rows of no slots
// again; a design past that, or with its text past 64 bytes a row, is
// refused with the design and the cause named, and the rest of the file
// stays usable: the other designs load and an update writes the refused one
// back as it was.
TEST_F(LoadingTest, ADesignTooLargeForTheSheetIsRefusedAndKept) {
  int free = 0;
  for (int s = 0; s < kSections; ++s) free += Capacity(s) - kDefaultNext[s];
  ASSERT_GE(MaxEquipmentRows(), free);
  const int zeroTon = MaxEquipmentRows() - free;
  const struct {
    std::string equip;
    std::string cause;  // empty: it loads
  } rows[] = {
      {FullDesign(zeroTon), ""},
      {FullDesign(zeroTon - 2, MaxEquipmentText() - FullDesign(zeroTon - 2).size() - 7), ""},
      {FullDesign(zeroTon + 1), "装備が" + std::to_string(MaxEquipmentRows() + 1) +
                                    "行あり、読み込めるのは" + std::to_string(MaxEquipmentRows()) +
                                    "行までです。"},
      {std::string(3 * MaxEquipmentRows() + 1, ','),
       "装備が" + std::to_string(MaxEquipmentRows() + 1) + "行あり、読み込めるのは" +
           std::to_string(MaxEquipmentRows()) + "行までです。"},
      {FullDesign(1, MaxEquipmentText()),
       "装備の記録が" + std::to_string(FullDesign(1, MaxEquipmentText()).size()) +
           "バイトあり、読み込めるのは" + std::to_string(MaxEquipmentText()) + "バイトまでです。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.equip.substr(0, 40) + "... of " + std::to_string(row.equip.size()));
    const std::string big = Line("BIG", 100, row.equip);
    dir.Write(Line("A", 20, "") + big + Line("C", 30, ""));
    Harness w;
    w.Start(dir.path());
    w.form.UserChoose("optMode(1)");
    w.form.UserPick("cboName", 1);
    w.form.UserClick("cmdSelect");
    const auto messages = w.TakeMessages();
    if (row.cause.empty()) {
      EXPECT_EQ(messages, std::vector<Message>{});
      EXPECT_TRUE(w.dataFile().editing);
      EXPECT_LE(row.equip.size(), MaxEquipmentText());
      EXPECT_EQ(w.m().lstWeapon.Count(), MaxEquipmentRows() - (row.equip.size() > 800 ? 1 : 0));
      continue;
    }
    EXPECT_EQ(
        messages,
        (std::vector<Message>{
            {Icon::Warning, "メックデータ「BIG」は大きすぎるため読み込めません。\n" + row.cause +
                                "\nファイルのこのメックデータは、そのまま残されます。"}}));
    EXPECT_FALSE(w.dataFile().editing);
    EXPECT_EQ(w.m().lstWeapon.Count(), 0);
    EXPECT_EQ(w.m().cboWeight.SelectedText(), "10");
    // Another design loads and is updated; the refused one stays as it was.
    w.form.UserPick("cboName", 2);
    w.form.UserClick("cmdSelect");
    EXPECT_TRUE(w.dataFile().editing);
    w.form.UserType("txtMP1", "5");
    w.form.UserClick("cmdUpdate");
    EXPECT_EQ(w.TakeMessages().at(0).text, "保存終了");
    const std::string after = dir.Read();
    EXPECT_EQ(after.substr(0, Line("A", 20, "").size() + big.size()), Line("A", 20, "") + big);
    EXPECT_NE(after.find(",5,6,0,"), std::string::npos);
  }
}

}  // namespace
}  // namespace talvrin::testing
