// Undo and redo against the driver's whole transcript of the window: random
// user actions, then every step taken back and forth again.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/harness.h"
#include "views/driver/driver.h"

namespace talvrin::testing {
namespace {

// A stored design to edit in update mode: a weapon, its ammunition, a hand.
constexpr char kDesign[] =
    "\"OLD-1,旧型,40,4,6,0,10,3,12,10,10,6,6,10,10,1,2,3,4,5,6,7,8,9,10,11,2,-,7\"\r\n";

class Walk {
 public:
  explicit Walk(const std::string& folder) : driver_(out_, folder) {
    Run("folder " + folder);
    Run("start");
  }

  void Run(const std::string& line) {
    lines_ += line + '\n';
    driver_.Execute(line);
  }
  // Whether the window refused the line.
  bool Refused(const std::string& line) {
    out_.str("");
    Run(line);
    return out_.str().rfind("refused ", 0) == 0;
  }

  // Every control as `show` and `items` tell it, the fitting's state and
  // the check; not the focus, and not the menu commands that say whether
  // there is a step to take.
  std::string State() {
    out_.str("");
    for (const char* name : {"iSlotNext", "iGWSlot", "sGWName", "Check"})
      driver_.Execute(std::string("show ") + name);
    for (const Control* c : Model().Controls()) {
      if (c->name == "mnuUndo" || c->name == "mnuRedo") continue;
      driver_.Execute("show " + c->name);
      if (dynamic_cast<const ListControl*>(c)) driver_.Execute("items " + c->name);
    }
    return out_.str();
  }

  // One action a designer might take on the sheet, at random.
  std::string RandomAction(std::mt19937& random) {
    auto any = [&](const std::vector<std::string>& from) {
      return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto row = [&](const std::string& list) {
      const int count = Model().Find<ListControl>(list)->Count();
      return std::to_string(count ? std::uniform_int_distribution<int>(0, count - 1)(random) : 0);
    };
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0: {
        std::vector<std::string> boxes;
        for (const Control* c : Model().Controls())
          if (c->kind == Kind::TextBox) boxes.push_back(c->name);
        return "type " + any(boxes) + " " + any({"", "0", "3", "4", "12", "45", "x", "-2", "2.5"});
      }
      case 1: {
        const std::string list = any({"cboWeight", "cboEquip", "cboAmmo", "lstWeapon", "lstBody(1)",
                                      "lstBody(4)", "cboCode"});
        return "pick " + list + " " + row(list);
      }
      case 2:
        // A fitting: an item and a place, then 追加.
        return "pick cboWeapon " + row("cboWeapon");
      case 3:
        return any({"click cmdWeapon", "click cmdWeapon", "click cmdDelete", "click cmdHeatAdd",
                    "click cmdHeatDel", "click cmdDefault", "click cmdAllDelete"});
      case 4:
        return any({"key Tab", "key Shift+Tab", "key Enter"});
      default:
        return "pick cboEquip " + row("cboEquip") + "\nclick cmdWeapon";
    }
  }

  const std::string& Script() const { return lines_; }

 private:
  const WindowModel& Model() { return driver_.form()->model(); }

  std::ostringstream out_;
  Driver driver_;
  std::string lines_;
};

// The lines of `got` and `want` that differ, for a readable failure.
std::string Differences(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string report, x, y;
  while (true) {
    const bool more = bool(std::getline(a, x)), more2 = bool(std::getline(b, y));
    if (!more && !more2) break;
    if (!more) x = "(none)";
    if (!more2) y = "(none)";
    if (x != y) report += "  got  " + x + "\n  want " + y + "\n";
  }
  return report;
}

struct Start {
  const char* what;
  const char* data;                // the data file, none when empty
  std::vector<std::string> lines;  // before the walk
};

TEST(UndoWalk, UndoingEveryStepGivesTheStartAndRedoingGivesTheEnd) {
  const std::vector<Start> starts = {
      {"create mode, no data file", "", {}},
      {"update mode, a stored design selected", kDesign, {"choose optMode(1)", "click cmdSelect"}},
  };
  for (const Start& start : starts) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << start.what << ", seed " << seed);
      TempFolder dir;
      if (*start.data) dir.Write(start.data);
      Walk walk(dir.path());
      for (const std::string& line : start.lines) walk.Run(line);
      std::mt19937 random(seed);
      // Every state the walk passed through; a step back lands on an
      // earlier one, never on one it made up.
      std::vector<std::string> states = {walk.State()};
      for (int i = 0; i < 70; ++i) {
        std::istringstream action(walk.RandomAction(random));
        for (std::string line; std::getline(action, line);) {
          walk.Run(line);
          states.push_back(walk.State());
        }
      }
      SCOPED_TRACE(walk.Script());
      std::size_t at = states.size() - 1;
      int undone = 0;
      while (!walk.Refused(undone % 2 ? "key Ctrl+Z" : "click mnuUndo")) {
        ++undone;
        const std::string now = walk.State();
        std::size_t back = at;
        while (back > 0 && states[--back] != now) {
        }
        ASSERT_TRUE(states[back] == now) << "step " << undone << " back:\n"
                                         << Differences(now, states[at - 1]);
        ASSERT_LT(back, at) << "step " << undone << " back changed nothing";
        at = back;
      }
      EXPECT_TRUE(walk.State() == states.front()) << Differences(walk.State(), states.front());
      int redone = 0;
      while (!walk.Refused(redone % 3 == 0   ? "key Ctrl+Y"
                           : redone % 3 == 1 ? "key Ctrl+Shift+Z"
                                             : "click mnuRedo")) {
        ++redone;
        const std::string now = walk.State();
        std::size_t ahead = at;
        while (ahead + 1 < states.size() && states[++ahead] != now) {
        }
        ASSERT_TRUE(states[ahead] == now) << "step " << redone << " forward:\n"
                                          << Differences(now, states[at + 1]);
        ASSERT_GT(ahead, at) << "step " << redone << " forward changed nothing";
        at = ahead;
      }
      EXPECT_EQ(redone, undone);
      EXPECT_TRUE(walk.State() == states.back()) << Differences(walk.State(), states.back());
    }
  }
}

}  // namespace
}  // namespace talvrin::testing
