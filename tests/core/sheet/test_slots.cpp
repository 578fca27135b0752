// Fitting and removing equipment: the slot table, iSlotNext, the four
// equipment lists and the jump/heat counters, driven as a user would.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/sheet/catalogue_oracle.h"
#include "tests/core/window_fixture.h"

namespace talvrin::testing {

namespace {

const Message kNoRoom{Icon::Warning, "必要な空き装備欄が足りません。装備できません。"};
const Message kHeadNoRoom{Icon::Critical, "この装備は装備欄数が足りない為、装備できません。"};
const Message kArmOnly{Icon::Warning, "駆動装置は腕に装備してください。"};
const Message kNoTonnage{Icon::Warning, "弾薬を何トン積むか選択してください。"};
const Message kOneTon{Icon::Information, "この弾薬は最低１ｔ積む必要があります。"};
const Message kNothingSelected{Icon::Critical, "削除する武器が選択されていません！"};

bool IsAmmo(int item) { return item >= 17 && item <= 28; }
bool IsActuator(int item) { return item == kLowerArm || item == kHand; }

std::string Label(int s, int i) {
  if (kInitial[s].size() == 6) return std::to_string(i + 1) + "：";
  return (i < 6 ? "1-" + std::to_string(i + 1) : "2-" + std::to_string(i - 5)) + "：";
}

std::vector<std::string> Repeat(const std::string& content, int n) {
  return std::vector<std::string>(n, content);
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Section s with `contents` fitted from its first free slot; a list that
// would run past the section's room gives a marker the table never holds.
std::vector<std::string> Section(int s, const std::vector<std::string>& contents) {
  std::vector<std::string> slots = kInitial[s];
  if (kFirstFree[s] + static_cast<int>(contents.size()) > kCapacity[s])
    return {"<more than the section holds>"};
  for (std::size_t k = 0; k < contents.size(); ++k) {
    const int i = kFirstFree[s] + static_cast<int>(k);
    slots[i] = Label(s, i) + contents[k];
  }
  return slots;
}

std::array<std::vector<std::string>, 8> InitialTable() { return kInitial; }

// Exact decimal text "0".."last", as the rows hold them.
int ParseIndex(const std::string& text, int last) {
  for (int i = 0; i <= last; ++i)
    if (text == std::to_string(i)) return i;
  return -1;
}

int SlotsOf(int item, const std::string& ammo) {
  if (!IsAmmo(item)) return kItems[item].slotCount;
  if (item == kAmmoMg && ammo == "0.5") return 1;
  return ParseIndex(ammo, 10);
}

std::string ContentOf(int item, const std::string& ammo, int loc) {
  std::string name = item == kAmmoMg && ammo == "0.5" ? "Ammo(MG)x0.5" : kItems[item].shortName;
  return kLocs[loc].rear ? name + "(R)" : name;
}

std::string DisplayOf(int item, const std::string& ammo, int loc) {
  return std::string(kItems[item].display) + (IsAmmo(item) ? "[" + ammo + "t]/" : "/") +
         kLocs[loc].text;
}

// The slot table the equipment rows call for: each row's content, slot
// count times, in row order within its section.
std::array<std::vector<std::string>, 8> TableFromRows(const WindowModel& m) {
  std::array<std::vector<std::string>, 8> contents;
  for (int r = 0; r < m.lstWIndex.Count() && r < m.lstAmmo.Count() && r < m.lstEquip.Count(); ++r) {
    const int item = ParseIndex(m.lstWIndex.items[r], 33);
    const int loc = ParseIndex(m.lstEquip.items[r], 10);
    if (item < 0 || loc < 0) continue;
    const int n = SlotsOf(item, m.lstAmmo.items[r]);
    const auto more = Repeat(ContentOf(item, m.lstAmmo.items[r], loc), n < 0 ? 0 : n);
    contents[kLocs[loc].section] = Join(contents[kLocs[loc].section], more);
  }
  std::array<std::vector<std::string>, 8> table;
  for (int s = 0; s < 8; ++s) table[s] = Section(s, contents[s]);
  return table;
}

// ------------------------------------------------------------ the window

struct Snapshot {
  std::array<std::vector<std::string>, 8> body;
  std::array<std::int16_t, 8> next;
  std::vector<std::string> weapon, windex, ammo, equip;
  std::string mp3, heat;
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& snap, std::ostream* os) {
  for (int s = 0; s < 8; ++s) {
    *os << "\n  section " << s << " next " << snap.next[s] << ":";
    for (const auto& t : snap.body[s]) *os << " [" << t << "]";
  }
  *os << "\n  rows:";
  for (std::size_t r = 0; r < snap.weapon.size(); ++r) *os << " [" << snap.weapon[r] << "]";
  *os << "\n  txtMP3 " << snap.mp3 << ", txtHeat " << snap.heat;
}

Snapshot Snap(Window& w) {
  const WindowModel& m = w.m();
  return {w.Table(),       w.slotState().iSlotNext, m.lstWeapon.items, m.lstWIndex.items,
          m.lstAmmo.items, m.lstEquip.items,        m.txtMP3.text,     m.txtHeat.text};
}

struct FitStep {
  int item;
  int loc;
  int tons = kNoTons;
};

void FitAll(Window& w, const std::vector<FitStep>& fits) {
  for (const FitStep& f : fits) w.h.Fit(f.item, f.loc, f.tons);
}

// ------------------------------------------------------------ what should happen

struct Row {
  int item;
  std::string ammo;
  int loc;
};

int UsedSlots(const std::vector<Row>& rows, int s) {
  int used = 0;
  for (const Row& r : rows)
    if (kLocs[r.loc].section == s) used += SlotsOf(r.item, r.ammo);
  return used;
}

struct Outcome {
  bool fitted = false;
  Row row{};
  std::vector<Message> messages;
  int cboAmmo = 0;  // its selection afterwards
  std::string focus;
};

Outcome Predict(const std::vector<Row>& rows, int item, int loc, int tons) {
  Outcome o;
  o.cboAmmo = tons;
  const bool ammo = IsAmmo(item);
  if (ammo && tons == kNoTons) {
    o.messages = {kNoTonnage};
    o.focus = "cboAmmo";
    return o;
  }
  if (ammo && item != kAmmoMg && tons == kHalfTon) {
    o.messages.push_back(kOneTon);
    o.cboAmmo = tons = 1;
  }
  const std::string ammoText = ammo ? kTonnage[tons] : "-";
  const int s = kLocs[loc].section;
  const int next = kFirstFree[s] + UsedSlots(rows, s);
  if (next + SlotsOf(item, ammoText) > kCapacity[s]) {
    o.messages.push_back(loc == kAtHead ? kHeadNoRoom : kNoRoom);
    return o;
  }
  if (loc != kAtHead && IsActuator(item) && s != 4 && s != 5) {
    o.messages.push_back(kArmOnly);
    return o;
  }
  o.fitted = true;
  o.row = {item, ammoText, loc};
  if (!ammo) o.cboAmmo = 0;
  return o;
}

// ============================================================ fitting

TEST(Fitting, StartsFromTheInitialTable) {
  Window w;
  EXPECT_EQ(w.Table(), InitialTable());
  EXPECT_EQ(w.slotState().iSlotNext, (std::array<std::int16_t, 8>{3, 10, 0, 0, 2, 2, 4, 4}));
  EXPECT_EQ(w.Rows(), 0);
}

TEST(Fitting, RightTorsoTakesAnAc20AndALargeLaserButNoPpc) {
  Window w;
  w.h.Fit(kAc20, kAtRt);
  EXPECT_EQ(w.Body(2), Section(2, Repeat("AC20", 10)));
  EXPECT_EQ(w.slotState().iSlotNext[2], 10);

  const Snapshot before = Snap(w);
  w.h.Fit(kPpc, kAtRt);
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNoRoom});
  EXPECT_EQ(Snap(w), before);

  w.h.Fit(kLargeLaser, kAtRt);
  EXPECT_EQ(w.Body(2), Section(2, Join(Repeat("AC20", 10), {"LL", "LL"})));
  EXPECT_EQ(w.Body(2)[10], "2-5：LL");
  EXPECT_EQ(w.Body(2)[11], "2-6：LL");
  EXPECT_EQ(w.slotState().iSlotNext[2], 12);
  EXPECT_EQ(w.m().lstWeapon.items,
            (std::vector<std::string>{"Auto Canon 20/右胴", "Large Laser/右胴"}));

  const Snapshot full = Snap(w);
  w.h.Fit(kMediumLaser, kAtRt);
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNoRoom});
  EXPECT_EQ(Snap(w), full);
}

TEST(Fitting, ItemRunsAcrossTheTwoBlocksOfASection) {
  struct Case {
    int loc, section, filler;
    std::vector<std::string> contents;
  };
  const std::vector<Case> cases = {
      {kAtLt, 3, kLrm20, Join(Repeat("LRM20", 5), {"LL", "LL"})},
      {kAtRArm, 4, kPpc, Join(Repeat("PPC", 3), {"LL", "LL"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kLocs[c.loc].text);
    Window w;
    FitAll(w, {{c.filler, c.loc}, {kLargeLaser, c.loc}});
    EXPECT_EQ(w.Body(c.section), Section(c.section, c.contents));
    EXPECT_EQ(w.Body(c.section)[5], "1-6：LL");
    EXPECT_EQ(w.Body(c.section)[6], "2-1：LL");
    EXPECT_EQ(w.slotState().iSlotNext[c.section], 7);
    EXPECT_TRUE(w.h.TakeMessages().empty());
  }
}

TEST(Fitting, HeadTakesOneSingleSlotItemOfAnyKind) {
  struct Case {
    int item, tons;
    std::string content;
  };
  // Actuators included: the arm-only rule does not reach the head.
  const std::vector<Case> cases = {
      {kMediumLaser, kNoTons, "ML"},        {kHand, kNoTons, "手駆動装置"},
      {kLowerArm, kNoTons, "前腕駆動装置"}, {kAmmoMg, kHalfTon, "Ammo(MG)x0.5"},
      {kAmmoAc2, 1, "Ammo(AC2)"},           {kHatchet, 4, "Hatchet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kItems[c.item].display);
    Window w;
    w.h.Fit(c.item, kAtHead, c.tons);
    EXPECT_TRUE(w.h.TakeMessages().empty());
    EXPECT_EQ(w.Body(0), Section(0, {c.content}));
    EXPECT_EQ(w.Body(0)[3], "4：" + c.content);
    EXPECT_EQ(w.slotState().iSlotNext[0], 4);
    ASSERT_EQ(w.Rows(), 1);
    EXPECT_EQ(w.m().lstWeapon.items[0], DisplayOf(c.item, kTonnage[c.tons], kAtHead));

    const Snapshot before = Snap(w);
    w.h.Fit(kSmallLaser, kAtHead);
    EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kHeadNoRoom});
    EXPECT_EQ(Snap(w), before);
  }
}

TEST(Fitting, HeadRefusesMultiSlotItemsEvenWhenFree) {
  const std::vector<FitStep> cases = {
      {kLargeLaser, kAtHead}, {kAc20, kAtHead}, {kAmmoAc10, kAtHead, 2}};
  for (const FitStep& c : cases) {
    SCOPED_TRACE(kItems[c.item].display);
    Window w;
    const Snapshot before = Snap(w);
    w.h.Fit(c.item, c.loc, c.tons);
    EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kHeadNoRoom});
    EXPECT_EQ(Snap(w), before);
  }
}

TEST(Fitting, ActuatorsGoIntoTheArmsOnly) {
  for (int item : {kLowerArm, kHand}) {
    for (int loc = 1; loc < 11; ++loc) {
      SCOPED_TRACE(std::string(kItems[item].display) + " at " + kLocs[loc].text);
      Window w;
      const Snapshot before = Snap(w);
      w.h.Fit(item, loc);
      const int s = kLocs[loc].section;
      if (s == 4 || s == 5) {
        EXPECT_TRUE(w.h.TakeMessages().empty());
        EXPECT_EQ(w.Body(s), Section(s, {kItems[item].shortName}));
        EXPECT_EQ(w.Body(s)[2], std::string("1-3：") + kItems[item].shortName);
        EXPECT_EQ(w.slotState().iSlotNext[s], 3);
      } else {
        EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kArmOnly});
        EXPECT_EQ(Snap(w), before);
      }
    }
  }
}

TEST(Fitting, FullSectionGivesTheRoomMessageBeforeTheActuatorRule) {
  struct Case {
    std::vector<FitStep> fill;
    int loc;
  };
  const std::vector<Case> cases = {
      {{{kLargeLaser, kAtCt}}, kAtCt},
      {{{kLargeLaser, kAtCtRear}}, kAtCtRear},
      {{{kJumpJet, kAtRLeg}, {kJumpJet, kAtRLeg}}, kAtRLeg},
      {{{kAc20, kAtRt}, {kLargeLaser, kAtRt}}, kAtRtRear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kLocs[c.loc].text);
    Window w;
    FitAll(w, c.fill);
    ASSERT_TRUE(w.h.TakeMessages().empty());
    const Snapshot before = Snap(w);
    w.h.Fit(kHand, c.loc);
    EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNoRoom});
    EXPECT_EQ(Snap(w), before);
  }
}

TEST(Fitting, RearFaceMarksItsSlotsAndSharesTheRunWithTheFront) {
  Window w;
  w.h.Fit(kMediumLaser, kAtRtRear);
  EXPECT_EQ(w.Body(2), Section(2, {"ML(R)"}));
  EXPECT_EQ(w.Body(2)[0], "1-1：ML(R)");
  EXPECT_EQ(w.slotState().iSlotNext[2], 1);
  w.h.Fit(kMediumLaser, kAtRt);
  EXPECT_EQ(w.Body(2), Section(2, {"ML(R)", "ML"}));
  EXPECT_EQ(w.slotState().iSlotNext[2], 2);

  w.h.Fit(kLargeLaser, kAtCtRear);
  EXPECT_EQ(w.Body(1), Section(1, {"LL(R)", "LL(R)"}));
  EXPECT_EQ(w.Body(1)[10], "2-5：LL(R)");
  w.h.Fit(kAmmoAc10, kAtLtRear, 2);
  EXPECT_EQ(w.Body(3), Section(3, {"Ammo(AC10)(R)", "Ammo(AC10)(R)"}));

  EXPECT_EQ(w.m().lstWeapon.items,
            (std::vector<std::string>{"Medium Laser/右胴背面", "Medium Laser/右胴",
                                      "Large Laser/胴中央背面", "Ammo(AC10)[2t]/左胴背面"}));
  EXPECT_EQ(w.m().lstEquip.items, (std::vector<std::string>{"4", "3", "2", "6"}));
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

TEST(Fitting, AmmunitionWithoutTonnageAsksForItAndFitsNothing) {
  // The ends of the ammunition range, and a weapon on each side of it.
  struct Case {
    int item;
    bool asked;
  };
  const std::vector<Case> cases = {
      {kAmmoMg, true}, {kAmmoAc10, true}, {kAmmoSrm6, true}, {kSrm6, false}, {kJumpJet, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kItems[c.item].display);
    Window w;
    w.h.focus.clear();
    const Snapshot before = Snap(w);
    w.h.Fit(c.item, kAtLt, kNoTons);
    if (c.asked) {
      EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNoTonnage});
      EXPECT_EQ(w.h.focus, "cboAmmo");
      EXPECT_EQ(Snap(w), before);
    } else {
      EXPECT_TRUE(w.h.TakeMessages().empty());
      EXPECT_EQ(w.h.focus, "");
      EXPECT_EQ(w.Rows(), 1);
    }
  }
}

TEST(Fitting, HalfTonOfOtherAmmunitionBecomesOneTon) {
  Window w;
  w.h.Fit(kAmmoSrm2, kAtRt, kHalfTon);
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kOneTon});
  EXPECT_EQ(w.m().cboAmmo.Index(), 1);
  EXPECT_EQ(w.m().cboAmmo.SelectedText(), "1");
  EXPECT_EQ(w.Body(2), Section(2, {"Ammo(SRM2)"}));
  EXPECT_EQ(w.m().lstWeapon.items, std::vector<std::string>{"Ammo(SRM2)[1t]/右胴"});
  EXPECT_EQ(w.m().lstAmmo.items, std::vector<std::string>{"1"});
}

TEST(Fitting, OneTonCorrectionStaysWhenTheFitIsRefused) {
  struct Case {
    std::vector<FitStep> fill;
    int loc;
    Message refusal;
  };
  const std::vector<Case> cases = {
      {{{kJumpJet, kAtRLeg}, {kJumpJet, kAtRLeg}}, kAtRLeg, kNoRoom},
      {{{kMediumLaser, kAtHead}}, kAtHead, kHeadNoRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kLocs[c.loc].text);
    Window w;
    FitAll(w, c.fill);
    const Snapshot before = Snap(w);
    w.h.Fit(kAmmoSrm6, c.loc, kHalfTon);
    EXPECT_EQ(w.h.TakeMessages(), (std::vector<Message>{kOneTon, c.refusal}));
    EXPECT_EQ(w.m().cboAmmo.SelectedText(), "1");
    EXPECT_EQ(Snap(w), before);
  }
}

TEST(Fitting, EntryTextsAndSlotsForEachKind) {
  struct Case {
    FitStep fit;
    std::string display, ammo, cboAmmoAfter;
    int section;
    std::vector<std::string> contents;
    std::vector<Message> messages;
  };
  const std::vector<Case> cases = {
      {{kMediumLaser, kAtRArm}, "Medium Laser/右腕", "-", "-", 4, {"ML"}, {}},
      {{kMediumLaser, kAtRArm, 5}, "Medium Laser/右腕", "-", "-", 4, {"ML"}, {}},
      {{kAmmoAc10, kAtLt, 2}, "Ammo(AC10)[2t]/左胴", "2", "2", 3, Repeat("Ammo(AC10)", 2), {}},
      {{kAmmoMg, kAtCt, kHalfTon}, "Ammo(MG)[0.5t]/胴中央", "0.5", "0.5", 1, {"Ammo(MG)x0.5"}, {}},
      {{kAmmoMg, kAtLArm, 10}, "Ammo(MG)[10t]/左腕", "10", "10", 5, Repeat("Ammo(MG)", 10), {}},
      {{kAmmoAc2, kAtRt, 3}, "Ammo(AC2)[3t]/右胴", "3", "3", 2, Repeat("Ammo(AC2)", 3), {}},
      {{kAmmoSrm6, kAtLArm, kHalfTon},
       "Ammo(SRM6)[1t]/左腕",
       "1",
       "1",
       5,
       {"Ammo(SRM6)"},
       {kOneTon}},
      {{kHand, kAtLArm, 3}, "手駆動装置/左腕", "-", "-", 5, {"手駆動装置"}, {}},
      {{kHatchet, kAtLLeg}, "Hatchet/左脚", "-", "-", 7, {"Hatchet"}, {}},
      {{kLrm15, kAtRtRear, 7},
       "Long Range Missile 15/右胴背面",
       "-",
       "-",
       2,
       {"LRM15(R)", "LRM15(R)"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    Window w;
    w.h.Fit(c.fit.item, c.fit.loc, c.fit.tons);
    EXPECT_EQ(w.h.TakeMessages(), c.messages);
    EXPECT_EQ(w.m().lstWeapon.items, std::vector<std::string>{c.display});
    EXPECT_EQ(w.m().lstWIndex.items, std::vector<std::string>{std::to_string(c.fit.item)});
    EXPECT_EQ(w.m().lstAmmo.items, std::vector<std::string>{c.ammo});
    EXPECT_EQ(w.m().lstEquip.items, std::vector<std::string>{std::to_string(c.fit.loc)});
    EXPECT_EQ(w.m().cboAmmo.SelectedText(), c.cboAmmoAfter);
    EXPECT_EQ(w.Body(c.section), Section(c.section, c.contents));
    EXPECT_EQ(w.slotState().iSlotNext[c.section],
              kFirstFree[c.section] + static_cast<int>(c.contents.size()));
    EXPECT_EQ(w.m().txtMP3.text, "0");
    EXPECT_EQ(w.m().txtHeat.text, "10");
  }
}

TEST(Fitting, NewRowIsSelectedInAllFourLists) {
  Window w;
  auto expectLastSelected = [&w] {
    const int last = w.Rows() - 1;
    EXPECT_EQ(w.m().lstWeapon.Index(), last);
    EXPECT_EQ(w.m().lstWIndex.Index(), last);
    EXPECT_EQ(w.m().lstAmmo.Index(), last);
    EXPECT_EQ(w.m().lstEquip.Index(), last);
  };
  FitAll(w, {{kMediumLaser, kAtRArm}, {kAmmoAc10, kAtLt, 2}});
  expectLastSelected();
  ASSERT_EQ(w.h.form.UserPick("lstWeapon", 0), UserResult::Done);
  w.h.Fit(kJumpJet, kAtRLeg);
  ASSERT_EQ(w.Rows(), 3);
  expectLastSelected();
}

TEST(Fitting, JumpJetsAndHeatSinksCountOnlyWhenFitted) {
  Window w;
  FitAll(w, {{kJumpJet, kAtRLeg}, {kJumpJet, kAtRLeg}});
  EXPECT_EQ(w.m().txtMP3.text, "2");
  w.h.Fit(kJumpJet, kAtRLeg);  // the leg is full
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNoRoom});
  EXPECT_EQ(w.m().txtMP3.text, "2");
  EXPECT_EQ(w.Body(6), Section(6, {"JJ", "JJ"}));
  EXPECT_EQ(w.Body(6)[4], "5：JJ");

  FitAll(w, {{kHeatSink, kAtHead}, {kHeatSink, kAtRtRear}, {kJumpJet, kAtLt}});
  EXPECT_EQ(w.m().txtHeat.text, "12");
  EXPECT_EQ(w.m().txtMP3.text, "3");
  w.h.Fit(kHeatSink, kAtHead);  // the head is full
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kHeadNoRoom});
  EXPECT_EQ(w.m().txtHeat.text, "12");
  EXPECT_EQ(w.m().txtMP3.text, "3");
}

// ============================================================ removing

TEST(Removing, WithoutASelectedRowChangesNothing) {
  Window w;
  w.h.form.UserClick("cmdDelete");
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNothingSelected});

  FitAll(w, {{kMediumLaser, kAtRt}, {kSmallLaser, kAtRt}});
  w.h.Remove(0);
  EXPECT_TRUE(w.h.TakeMessages().empty());
  for (const ListControl* list :
       {&w.m().lstWeapon, &w.m().lstWIndex, &w.m().lstAmmo, &w.m().lstEquip})
    EXPECT_EQ(list->Index(), -1) << list->name;

  const Snapshot before = Snap(w);
  w.h.form.UserClick("cmdDelete");
  EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kNothingSelected});
  EXPECT_EQ(Snap(w), before);
}

// A layout, then removals of rows one after another; after each the section
// must read as given and the whole table must follow the remaining rows.
struct RemovalStep {
  int row;
  std::vector<std::string> contents;
};
struct RemovalCase {
  const char* name;
  std::vector<FitStep> fits;
  int section;
  std::vector<RemovalStep> steps;
};

void RunRemovals(Window& w, const RemovalCase& c) {
  for (const RemovalStep& step : c.steps) {
    SCOPED_TRACE("removing row " + std::to_string(step.row));
    const int rows = w.Rows();
    w.h.Remove(step.row);
    EXPECT_TRUE(w.h.TakeMessages().empty());
    EXPECT_EQ(w.Rows(), rows - 1);
    EXPECT_EQ(w.Body(c.section), Section(c.section, step.contents));
    EXPECT_EQ(w.slotState().iSlotNext[c.section],
              kFirstFree[c.section] + static_cast<int>(step.contents.size()));
    EXPECT_EQ(w.Table(), TableFromRows(w.m()));
  }
}

TEST(Removing, FreesTheSelectedRowsOwnSlotsAndClosesTheGap) {
  const std::string a10 = "Ammo(AC10)";
  const std::vector<RemovalCase> cases = {
      {"first of three moves the others up",
       {{kSrm6, kAtRt}, {kMediumLaser, kAtRt}, {kLrm10, kAtRt}},
       2,
       {{0, {"ML", "LRM10", "LRM10"}}, {0, {"LRM10", "LRM10"}}, {0, {}}}},
      {"middle one",
       {{kSrm6, kAtRt}, {kMediumLaser, kAtRt}, {kLrm10, kAtRt}},
       2,
       {{1, {"SRM6", "SRM6", "LRM10", "LRM10"}}, {1, {"SRM6", "SRM6"}}}},
      {"last one", {{kSrm6, kAtRt}, {kMediumLaser, kAtRt}}, 2, {{1, {"SRM6", "SRM6"}}}},
      {"rear row of front and rear",
       {{kMediumLaser, kAtRt}, {kMediumLaser, kAtRtRear}, {kMediumLaser, kAtRt}},
       2,
       {{1, {"ML", "ML"}}, {1, {"ML"}}}},
      {"front row of front and rear",
       {{kMediumLaser, kAtRtRear}, {kMediumLaser, kAtRt}, {kMediumLaser, kAtRtRear}},
       2,
       {{1, {"ML(R)", "ML(R)"}}, {0, {"ML(R)"}}}},
      {"two loads of one ammunition: the larger",
       {{kAmmoAc10, kAtRt, 1}, {kMediumLaser, kAtRt}, {kAmmoAc10, kAtRt, 2}},
       2,
       {{2, {a10, "ML"}}, {1, {a10}}, {0, {}}}},
      {"two loads of one ammunition: the smaller",
       {{kAmmoAc10, kAtRt, 1}, {kMediumLaser, kAtRt}, {kAmmoAc10, kAtRt, 2}},
       2,
       {{0, {"ML", a10, a10}}, {0, {a10, a10}}}},
      {"two loads of one ammunition: the one between",
       {{kAmmoAc10, kAtRt, 1}, {kMediumLaser, kAtRt}, {kAmmoAc10, kAtRt, 2}},
       2,
       {{1, {a10, a10, a10}}, {1, {a10}}}},
      {"machine gun ammunition by the half and whole ton",
       {{kAmmoMg, kAtLt, 2}, {kAmmoMg, kAtLt, kHalfTon}, {kAmmoMg, kAtLt, 1}},
       3,
       {{2, {"Ammo(MG)", "Ammo(MG)", "Ammo(MG)x0.5"}}, {0, {"Ammo(MG)x0.5"}}}},
      {"machine gun ammunition, the load before the half ton",
       {{kAmmoMg, kAtLt, 2}, {kAmmoMg, kAtLt, kHalfTon}, {kAmmoMg, kAtLt, 1}},
       3,
       {{0, {"Ammo(MG)x0.5", "Ammo(MG)"}}}},
      {"rear and front loads of one ammunition",
       {{kAmmoAc10, kAtRtRear, 2}, {kAmmoAc10, kAtRt, 1}, {kAmmoAc10, kAtRtRear, 1}},
       2,
       {{2, {a10 + "(R)", a10 + "(R)", a10}}, {0, {a10}}}},
      {"rows of other sections in between",
       {{kAmmoAc10, kAtLt, 2},
        {kAmmoAc10, kAtRt, 1},
        {kMediumLaser, kAtHead},
        {kMediumLaser, kAtRt},
        {kLargeLaser, kAtCt},
        {kAmmoAc10, kAtRt, 2}},
       2,
       {{5, {a10, "ML"}}, {1, {"ML"}}}},
      {"arm keeps its shoulder and upper arm", {{kPpc, kAtLArm}}, 5, {{0, {}}}},
      {"arm with both arms in use",
       {{kMediumLaser, kAtRArm},
        {kLargeLaser, kAtLArm},
        {kMediumLaser, kAtLArm},
        {kLargeLaser, kAtRArm}},
       4,
       {{3, {"ML"}}, {0, {}}}},
      {"centre torso rear",
       {{kMediumLaser, kAtCt}, {kMediumLaser, kAtCtRear}},
       1,
       {{0, {"ML(R)"}}}},
      {"jump jet in a leg", {{kJumpJet, kAtRLeg}, {kHatchet, kAtRLeg}}, 6, {{0, {"Hatchet"}}}},
      {"head", {{kMediumLaser, kAtHead}}, 0, {{0, {}}}},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    FitAll(w, c.fits);
    ASSERT_EQ(w.Rows(), static_cast<int>(c.fits.size()));
    w.h.TakeMessages();
    RunRemovals(w, c);
  }
}

TEST(Removing, CountersGoDownWithNoLowerBound) {
  Window w;
  FitAll(w, {{kJumpJet, kAtRLeg}, {kJumpJet, kAtLLeg}, {kHeatSink, kAtRt}, {kHeatSink, kAtHead}});
  ASSERT_EQ(w.m().txtMP3.text, "2");
  ASSERT_EQ(w.m().txtHeat.text, "12");
  w.h.Remove(0);
  EXPECT_EQ(w.m().txtMP3.text, "1");
  w.h.Remove(2);  // the head's heat sink
  EXPECT_EQ(w.m().txtHeat.text, "11");
  EXPECT_EQ(w.Body(0), kInitial[0]);
  EXPECT_EQ(w.slotState().iSlotNext[0], 3);

  // Lowered by hand below what is fitted, the count goes negative.
  for (int i = 0; i < 11; ++i) w.h.form.UserClick("cmdHeatDel");
  ASSERT_EQ(w.m().txtHeat.text, "0");
  w.h.Remove(1);
  EXPECT_EQ(w.m().txtHeat.text, "-1");
  EXPECT_EQ(w.m().txtMP3.text, "1");
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// One stored design: 75 t, jump 0 and heat 0 although it carries a jump jet
// and a heat sink, and the right torso of the two-loads case.
const char kStoredDesign[] =
    "\"TST-1,Tester,75,4,6,0,0,3,23,16,16,12,12,16,16,9,30,8,20,6,20,6,16,16,20,20,"
    "20,1,3,2,-,3,20,2,3,29,-,9,30,-,5\"\r\n";

TEST(Removing, LoadedDesignRemovesLikeAFittedOne) {
  Window w{std::string(kStoredDesign)};
  ASSERT_TRUE(w.h.TakeMessages().empty());
  ASSERT_EQ(w.h.form.UserChoose("optMode(1)"), UserResult::Done);
  ASSERT_EQ(w.h.form.UserClick("cmdSelect"), UserResult::Done);
  ASSERT_TRUE(w.h.TakeMessages().empty());
  ASSERT_EQ(w.Rows(), 5);
  EXPECT_EQ(w.Table(), TableFromRows(w.m()));
  ASSERT_EQ(w.Body(2), Section(2, {"Ammo(AC10)", "ML", "Ammo(AC10)", "Ammo(AC10)"}));

  w.h.Remove(2);
  EXPECT_EQ(w.Body(2), Section(2, {"Ammo(AC10)", "ML"}));
  EXPECT_EQ(w.slotState().iSlotNext[2], 2);
  w.h.Remove(1);
  EXPECT_EQ(w.Body(2), Section(2, {"Ammo(AC10)"}));
  EXPECT_EQ(w.slotState().iSlotNext[2], 1);

  w.h.Remove(1);  // the jump jet
  w.h.Remove(1);  // the heat sink
  EXPECT_EQ(w.m().txtMP3.text, "-1");
  EXPECT_EQ(w.m().txtHeat.text, "-1");
  EXPECT_EQ(w.Table(), TableFromRows(w.m()));
  EXPECT_TRUE(w.h.TakeMessages().empty());
}

// The hidden lists and the slot table disagree: the row names no location,
// no item, or an item its section does not hold. The row goes; the slots,
// the fixed parts and iSlotNext stay as they are.
TEST(Removing, RowWithoutSlotsOfItsOwnLeavesTheSlotsAlone) {
  struct Case {
    const char* list;  // the hidden list whose row 0 is spoilt
    std::string text;
    bool countStays;  // no route, so no counter rule
  };
  const std::vector<Case> cases = {
      {"lstEquip", "11", true},
      {"lstEquip", "-1", true},
      {"lstEquip", "", true},
      {"lstEquip", "3 ", true},
      {"lstEquip", "03", true},
      {"lstEquip", "+3", true},
      {"lstEquip", "３", true},
      {"lstEquip", "99999", true},
      {"lstWIndex", "34", false},
      {"lstWIndex", "-1", false},
      {"lstWIndex", "", false},
      {"lstWIndex", "029", false},
      {"lstWIndex", "29 ", false},
      {"lstWIndex", "JJ", false},
      // A real location or item, but nothing of it in the section.
      {"lstEquip", "5", false},
      {"lstEquip", "4", false},
      {"lstEquip", "10", false},
      {"lstEquip", "0", false},
      {"lstWIndex", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " \"" + c.text + "\"");
    Window w;
    FitAll(w, {{kJumpJet, kAtRt}, {kSrm6, kAtRt}, {kJumpJet, kAtRLeg}});
    ListControl& spoilt = c.list == std::string("lstEquip") ? w.m().lstEquip : w.m().lstWIndex;
    spoilt.items[0] = c.text;
    const Snapshot before = Snap(w);

    w.h.Remove(0);
    EXPECT_TRUE(w.h.TakeMessages().empty());
    const Snapshot after = Snap(w);
    EXPECT_EQ(after.body, before.body);
    EXPECT_EQ(after.next, before.next);
    EXPECT_EQ(after.weapon,
              (std::vector<std::string>{"Short Range Missile 6/右胴", "Jump Jet/右脚"}));
    EXPECT_EQ(after.windex, (std::vector<std::string>{"16", "29"}));
    EXPECT_EQ(after.ammo, (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(after.equip, (std::vector<std::string>{"3", "9"}));
    if (c.countStays) {
      EXPECT_EQ(after.mp3, "2");
    }

    // The head, left alone above, still takes exactly one item.
    w.h.Fit(kSmallLaser, kAtHead);
    w.h.Fit(kSmallLaser, kAtHead);
    EXPECT_EQ(w.h.TakeMessages(), std::vector<Message>{kHeadNoRoom});
    EXPECT_EQ(w.Body(0), Section(0, {"SL"}));
  }
}

// A row that claims more tons than its run holds must not free the slots of
// the items after it.
TEST(Removing, RowClaimingMoreSlotsThanItsRunLeavesTheOthersAlone) {
  Window w;
  FitAll(w, {{kAmmoAc10, kAtRt, 2}, {kMediumLaser, kAtRt}, {kSrm6, kAtRt}});
  w.m().lstAmmo.items[0] = "5";
  const Snapshot before = Snap(w);
  w.h.Remove(0);
  const Snapshot after = Snap(w);
  EXPECT_EQ(after.body, before.body);
  EXPECT_EQ(after.next, before.next);
  EXPECT_EQ(after.weapon,
            (std::vector<std::string>{"Medium Laser/右胴", "Short Range Missile 6/右胴"}));
}

// Every item, with each tonnage for ammunition, at every location: where it
// fits, fitting and then removing it gives back the table, iSlotNext and the
// counters, on an empty sheet and on one that already carries equipment.
TEST(Removing, FittingThenRemovingAnythingRestoresTheSheet) {
  const std::vector<FitStep> background = {{kMediumLaser, kAtCt},     {kSrm6, kAtRt},
                                           {kAmmoAc10, kAtLtRear, 2}, {kJumpJet, kAtRArm},
                                           {kHatchet, kAtLArm},       {kHeatSink, kAtRLeg}};
  for (bool loaded : {false, true}) {
    for (int item = 0; item < 34; ++item) {
      const std::vector<int> tonnages =
          IsAmmo(item) ? std::vector<int>{1, 2, 3, 10, kHalfTon} : std::vector<int>{kNoTons, 4};
      for (int tons : tonnages) {
        for (int loc = 0; loc < 11; ++loc) {
          SCOPED_TRACE(std::string(kItems[item].display) + " " + kTonnage[tons] + " at " +
                       kLocs[loc].text + (loaded ? " after others" : ""));
          Window w;
          std::vector<Row> rows;
          if (loaded) {
            FitAll(w, background);
            for (const FitStep& f : background)
              rows.push_back({f.item, IsAmmo(f.item) ? kTonnage[f.tons] : "-", f.loc});
          }
          ASSERT_EQ(w.Rows(), static_cast<int>(rows.size()));
          w.h.TakeMessages();
          const Snapshot before = Snap(w);
          const Outcome expected = Predict(rows, item, loc, tons);
          w.h.Fit(item, loc, tons);
          EXPECT_EQ(w.h.TakeMessages(), expected.messages);
          EXPECT_EQ(w.Rows() > static_cast<int>(rows.size()), expected.fitted);
          if (!expected.fitted || w.Rows() == static_cast<int>(rows.size())) continue;
          EXPECT_EQ(w.Table(), TableFromRows(w.m()));
          w.h.Remove(w.Rows() - 1);
          EXPECT_TRUE(w.h.TakeMessages().empty());
          EXPECT_EQ(Snap(w), before);
        }
      }
    }
  }
}

// ============================================================ random sequences

struct Expected {
  std::vector<Row> rows;
  int mp3 = 0;
  int heat = 10;
};

::testing::AssertionResult Consistent(Window& w, const Expected& e) {
  const WindowModel& m = w.m();
  const std::size_t n = e.rows.size();
  if (m.lstWeapon.items.size() != n || m.lstWIndex.items.size() != n ||
      m.lstAmmo.items.size() != n || m.lstEquip.items.size() != n)
    return ::testing::AssertionFailure()
           << "list lengths " << m.lstWeapon.Count() << " " << m.lstWIndex.Count() << " "
           << m.lstAmmo.Count() << " " << m.lstEquip.Count() << ", expected " << n;
  for (std::size_t r = 0; r < n; ++r) {
    const Row& row = e.rows[r];
    if (m.lstWIndex.items[r] != std::to_string(row.item) || m.lstAmmo.items[r] != row.ammo ||
        m.lstEquip.items[r] != std::to_string(row.loc) ||
        m.lstWeapon.items[r] != DisplayOf(row.item, row.ammo, row.loc))
      return ::testing::AssertionFailure()
             << "row " << r << " is " << m.lstWeapon.items[r] << ", expected "
             << DisplayOf(row.item, row.ammo, row.loc);
  }
  for (int s = 0; s < 8; ++s) {
    const auto& slots = m.lstBody[s].items;
    if (slots.size() != kInitial[s].size())
      return ::testing::AssertionFailure() << "section " << s << " has " << slots.size();
    const int next = w.slotState().iSlotNext[s];
    if (next < kFirstFree[s] || next > kCapacity[s])
      return ::testing::AssertionFailure() << "iSlotNext(" << s << ") = " << next;
    if (next != kFirstFree[s] + UsedSlots(e.rows, s))
      return ::testing::AssertionFailure() << "iSlotNext(" << s << ") = " << next << ", rows need "
                                           << kFirstFree[s] + UsedSlots(e.rows, s);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      const std::string label = Label(s, i);
      if (slots[i].rfind(label, 0) != 0)
        return ::testing::AssertionFailure()
               << "slot " << s << "/" << i << " lost its label: " << slots[i];
      const bool fixed = kInitial[s][i] != label;
      if (fixed && slots[i] != kInitial[s][i])
        return ::testing::AssertionFailure()
               << "fixed part " << s << "/" << i << " became " << slots[i];
      const bool used = i >= kFirstFree[s] && i < next;
      if (!fixed && used == (slots[i] == label))
        return ::testing::AssertionFailure()
               << "slot " << s << "/" << i << " is " << slots[i] << " with iSlotNext " << next;
    }
  }
  const auto fromRows = TableFromRows(m);
  for (int s = 0; s < 8; ++s)
    if (m.lstBody[s].items != fromRows[s])
      return ::testing::AssertionFailure() << "section " << s << " disagrees with the rows"
                                           << ::testing::PrintToString(m.lstBody[s].items) << " vs "
                                           << ::testing::PrintToString(fromRows[s]);
  if (m.txtMP3.text != std::to_string(e.mp3) || m.txtHeat.text != std::to_string(e.heat))
    return ::testing::AssertionFailure()
           << "txtMP3 " << m.txtMP3.text << " txtHeat " << m.txtHeat.text << ", expected " << e.mp3
           << " " << e.heat;
  return ::testing::AssertionSuccess();
}

void Count(Expected& e, int item, int delta) {
  if (item == kJumpJet) e.mp3 += delta;
  if (item == kHeatSink) e.heat += delta;
}

TEST(RandomSequences, SlotTableAndRowsStayInStep) {
  constexpr int kSequences = 200;
  constexpr int kSteps = 60;
  for (unsigned seed = 1; seed <= kSequences; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Window w;
    Expected e;
    for (int step = 0; step < kSteps; ++step) {
      std::ostringstream what;
      w.h.TakeMessages();
      w.h.focus.clear();
      const int action = pick(0, 99);
      if (action < 50 || e.rows.empty()) {
        int item, loc, tons;
        if (pick(0, 1) == 0) {  // mixed loads of ammunition in few sections
          const std::array<int, 3> items = {kAmmoMg, kAmmoAc10, kAmmoSrm2};
          const std::array<int, 3> locs = {kAtRt, kAtRtRear, kAtLArm};
          const std::array<int, 4> loads = {1, 2, 3, kHalfTon};
          item = items[pick(0, 2)];
          loc = locs[pick(0, 2)];
          tons = loads[pick(0, 3)];
        } else {
          item = pick(0, 33);
          loc = pick(0, 10);
          tons = pick(0, 11);
        }
        what << "fit " << kItems[item].display << " " << kTonnage[tons] << " at "
             << kLocs[loc].text;
        const Outcome o = Predict(e.rows, item, loc, tons);
        w.h.Fit(item, loc, tons);
        if (o.fitted) {
          e.rows.push_back(o.row);
          Count(e, item, 1);
        }
        ASSERT_EQ(w.h.TakeMessages(), o.messages)
            << "seed " << seed << " step " << step << " " << what.str();
        ASSERT_EQ(w.h.focus, o.focus) << "seed " << seed << " step " << step;
        ASSERT_EQ(w.m().cboAmmo.Index(), o.cboAmmo) << "seed " << seed << " step " << step;
      } else if (action < 90) {
        const int row = pick(0, static_cast<int>(e.rows.size()) - 1);
        what << "remove row " << row << " " << w.m().lstWeapon.items[row];
        w.h.Remove(row);
        Count(e, e.rows[row].item, -1);
        e.rows.erase(e.rows.begin() + row);
        ASSERT_TRUE(w.h.TakeMessages().empty()) << "seed " << seed << " step " << step;
        ASSERT_EQ(w.m().lstWeapon.Index(), -1) << "seed " << seed << " step " << step;
      } else if (action < 96) {
        what << "delete with no row selected";
        w.m().lstWeapon.SetIndex(-1);
        w.h.form.UserClick("cmdDelete");
        ASSERT_EQ(w.h.TakeMessages(), std::vector<Message>{kNothingSelected})
            << "seed " << seed << " step " << step;
      } else {
        what << "clear all";
        w.h.form.UserClick("cmdAllDelete");
        e.rows.clear();  // the counters stay
      }
      ASSERT_TRUE(Consistent(w, e)) << "seed " << seed << " step " << step << " " << what.str();
    }
  }
}

}  // namespace
}  // namespace talvrin::testing
