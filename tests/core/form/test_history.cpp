// Undo and redo at the gate: what one step is, where the history starts
// anew, what it never touches, and how much it keeps.
#include <gtest/gtest.h>

#include <functional>

#include "core/common/cp932.h"
#include "tests/core/harness.h"

namespace talvrin::testing {
namespace {

std::string Stored(const std::string& utf8) { return *Utf8ToCp932("\"" + utf8 + "\"\r\n"); }
const std::string kTwoDesigns =
    Stored("OLD-1,旧型,40,4,6,0,10,3,12,10,10,6,6,10,10,1,2,3,4,5,6,7,8,9,10,11,2,-,7") +
    Stored("OLD-2,改型,55,5,8,0,10,3,18,13,13,9,9,13,13,1,2,3,4,5,6,7,8,9,10,11,");

struct Started : Harness {
  TempFolder dir;
  explicit Started(const std::string& data = "") {
    if (!data.empty()) dir.Write(data);
    Start(dir.path());
  }
  int UndoAll() {
    int steps = 0;
    while (form.UserKey(Key::CtrlZ) == UserResult::Done) ++steps;
    return steps;
  }
  void Fill() {
    form.UserType("txtCode", "NEW-1");
    form.UserType("txtName", "新型");
    form.UserType("txtMP1", "4");
    form.UserType("txtMP2", "6");
    for (int i = 0; i < kLocations; ++i)
      form.UserType("txtMData(" + std::to_string(i) + ")", std::to_string(i + 1));
  }
};

TEST(History, OneStepIsOneActionThatChangedTheSheetAndOneEditOfABox) {
  struct Row {
    const char* what;
    std::function<void(Form&)> act;
    int steps;
  };
  const std::vector<Row> rows = {
      {"keystrokes in one box",
       [](Form& f) {
         for (const char* t : {"1", "12", "1", "15"}) f.UserType("txtMP1", t);
       },
       1},
      {"two boxes", [](Form& f) { f.UserType("txtMP1", "4"), f.UserType("txtMP2", "6"); }, 2},
      {"the box left and typed into again",
       [](Form& f) {
         f.UserType("txtMP1", "4");
         f.UserKey(Key::Tab);
         f.UserFocus("txtMP1");
         f.UserType("txtMP1", "45");
       },
       2},
      {"another action between",
       [](Form& f) {
         f.UserType("txtMP1", "4");
         f.UserClick("cmdHeatAdd");
         f.UserType("txtMP1", "45");
       },
       3},
      {"an action that changed nothing keeps the edit open",
       [](Form& f) {
         f.UserType("txtMP1", "4");
         f.UserClick("cmdSelect");  // hidden: refused
         f.UserType("txtMP1", "45");
       },
       1},
      {"a fitting: item, place, 追加",
       [](Form& f) {
         f.UserPick("cboWeapon", 2);
         f.UserPick("cboEquip", 7);
         f.UserClick("cmdWeapon");
       },
       3},
      {"the same text again, focus moves, a refused key",
       [](Form& f) {
         f.UserType("txtHeat", "10");  // disabled
         f.UserType("txtMP3", "0");
         f.UserFocus("txtMP2");
         f.UserKey(Key::Tab);
         f.UserKey(Key::Enter);  // on a text box: the box's own
       },
       0},
      {"全削除 and 初期化 on an empty sheet",
       [](Form& f) {
         f.UserClick("cmdAllDelete");
         f.UserClick("cmdDefault");
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Started h;
    const SheetSnapshot start = CaptureSheet(h.m(), h.slotState());
    row.act(h.form);
    const SheetSnapshot end = CaptureSheet(h.m(), h.slotState());
    EXPECT_EQ(h.UndoAll(), row.steps);
    EXPECT_TRUE(SheetMatches(start, h.m(), h.slotState()));
    EXPECT_EQ(h.m().mnuUndo.enabled, false);
    EXPECT_EQ(h.m().mnuRedo.enabled, row.steps > 0);
    int redone = 0;
    while (h.form.UserClick("mnuRedo") == UserResult::Done) ++redone;
    EXPECT_EQ(redone, row.steps);
    EXPECT_TRUE(SheetMatches(end, h.m(), h.slotState()));
  }
}

TEST(History, ANewChangeDropsTheStepsForward) {
  Started h;
  h.form.UserClick("cmdHeatAdd");
  h.form.UserClick("cmdHeatAdd");
  h.form.UserKey(Key::CtrlZ);
  ASSERT_TRUE(h.m().mnuRedo.enabled);
  h.form.UserType("txtMP1", "4");
  EXPECT_FALSE(h.m().mnuRedo.enabled);
  EXPECT_EQ(h.form.UserKey(Key::CtrlY), UserResult::Refused);
  EXPECT_EQ(h.UndoAll(), 2);
  EXPECT_EQ(h.m().txtHeat.text, "10");
  EXPECT_EQ(h.m().txtMP1.text, "");
}

TEST(History, TheKeysRunTheMenuCommandsThatShowThem) {
  for (const Key key : {Key::CtrlZ, Key::CtrlY, Key::CtrlShiftZ}) {
    Started h;
    h.form.UserClick("cmdHeatAdd");
    if (key != Key::CtrlZ) h.form.UserClick("mnuUndo");
    const MenuControl& runs = key == Key::CtrlZ ? h.m().mnuUndo : h.m().mnuRedo;
    const std::string name = key == Key::CtrlZ   ? "Ctrl+Z"
                             : key == Key::CtrlY ? "Ctrl+Y"
                                                 : "Ctrl+Shift+Z";
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(runs.shortcuts.begin(), runs.shortcuts.end(), name), runs.shortcuts.end());
    const std::string before = h.m().txtHeat.text;
    EXPECT_EQ(h.form.UserKey(key), UserResult::Done);
    EXPECT_NE(h.m().txtHeat.text, before);
    // Nothing further that way: the key is refused, as the grayed command.
    EXPECT_FALSE(runs.enabled);
    EXPECT_EQ(h.form.UserKey(key), UserResult::Refused);
    EXPECT_EQ(h.form.UserClick(runs.name), UserResult::Refused);
  }
}

TEST(History, StartsAnewWithTheModeAndADesignLoadedButNotWithAFailure) {
  struct Row {
    const char* what;
    std::function<void(Form&)> act;
    bool anew;
  };
  auto select = [](Form& f) {
    f.UserChoose("optMode(1)");
    f.UserClick("cmdHeatAdd");
    f.UserClick("cmdSelect");
  };
  const std::vector<Row> rows = {
      {"to update mode", [](Form& f) { f.UserChoose("optMode(1)"); }, true},
      {"a design selected", select, true},
      {"再選択",
       [&](Form& f) {
         select(f);
         f.UserClick("cmdHeatAdd");
         f.UserClick("mnuSelect");
       },
       true},
      {"再読込",
       [](Form& f) {
         f.UserChoose("optMode(1)");
         f.UserClick("cmdHeatAdd");
         f.UserClick("mnuRead");
       },
       true},
      {"an update saved",
       [&](Form& f) {
         select(f);
         f.UserClick("cmdHeatAdd");
         f.UserClick("cmdUpdate");
       },
       true},
      {"back to create mode",
       [&](Form& f) {
         select(f);
         f.UserClick("cmdHeatAdd");
         f.UserChoose("optMode(0)");
       },
       true},
      {"an update refused by a number check",
       [&](Form& f) {
         select(f);
         f.UserType("txtMP1", "x");
         f.UserClick("mnuSave");
       },
       false},
      {"a save refused for want of a name",
       [](Form& f) {
         f.UserClick("cmdHeatAdd");
         f.UserClick("cmdSave");
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Started h(kTwoDesigns);
    h.form.UserType("txtMP1", "4");
    row.act(h.form);
    h.TakeMessages();
    EXPECT_EQ(h.form.history().CanUndo(), !row.anew);
    EXPECT_EQ(h.m().mnuUndo.enabled, !row.anew);
    EXPECT_FALSE(h.m().mnuRedo.enabled);
  }
}

TEST(History, NeverTouchesTheDataFile) {
  // A save's clearing of the sheet is a step; the line saved stays.
  Started h;
  h.Fill();
  const SheetSnapshot filled = CaptureSheet(h.m(), h.slotState());
  h.form.UserClick("cmdSave");
  const std::string saved = h.dir.Read();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(h.m().txtCode.text, "");
  h.form.UserKey(Key::CtrlZ);
  EXPECT_TRUE(SheetMatches(filled, h.m(), h.slotState()));
  h.form.UserKey(Key::CtrlY);
  EXPECT_EQ(h.m().txtCode.text, "");
  h.UndoAll();
  EXPECT_EQ(h.dir.Read(), saved);

  // In update mode the steps of an edit go back without a write.
  Started u(kTwoDesigns);
  u.form.UserChoose("optMode(1)");
  u.form.UserClick("cmdSelect");
  u.form.UserType("txtMP1", "3");
  u.form.UserClick("cmdAllDelete");
  EXPECT_EQ(u.UndoAll(), 2);
  EXPECT_EQ(u.m().txtMP1.text, "4");
  EXPECT_EQ(u.dir.Read(), kTwoDesigns);
  EXPECT_TRUE(u.TakeMessages().empty());
}

TEST(History, KeepsTheLatestStepsUpToItsBound) {
  Started h;
  const int changes = int(History::kSteps) + 20;
  std::vector<SheetSnapshot> after;
  for (int i = 0; i < changes; ++i) {
    // Two boxes in turn: each edit a step of its own.
    h.form.UserType(i % 2 ? "txtMP2" : "txtMP1", std::to_string(i));
    after.push_back(CaptureSheet(h.m(), h.slotState()));
    EXPECT_LE(h.form.history().Steps(), History::kSteps);
  }
  EXPECT_EQ(h.UndoAll(), int(History::kSteps));
  EXPECT_TRUE(SheetMatches(after[changes - 1 - History::kSteps], h.m(), h.slotState()));
}

}  // namespace
}  // namespace talvrin::testing
