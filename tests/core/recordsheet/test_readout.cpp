// The text readout: that it holds what the record sheet holds, that its
// columns line up in a monospaced font, and the menu 出力 that copies and
// saves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/check/rules.h"
#include "core/common/text.h"
#include "core/form/line_end.h"
#include "core/form/messages.h"
#include "core/recordsheet/readout.h"
#include "core/recordsheet/record_sheet.h"
#include "core/sheet/catalogue.h"
#include "tests/core/harness.h"

namespace talvrin::testing {

namespace {

// A Hunchback with a full-width name and one of everything the readout
// tells apart: a rear weapon, ammunition by the ton and the half ton, a
// heat sink in the slots, an actuator, a jump jet and a hatchet, whose
// weights the tonnage decides.
void LayDesign(Harness& h) {
  h.form.UserType("txtCode", "HBK-4G");
  h.form.UserType("txtName", "ハンチバック改");
  h.form.UserPick("cboWeight", 8);  // 50 t
  h.form.UserType("txtMP1", "4");
  h.form.UserType("txtMP2", "6");
  const int armour[kLocations] = {9, 26, 5, 20, 4, 20, 4, 16, 16, 20, 20};
  for (int loc = 0; loc < kLocations; ++loc)
    h.form.UserType("txtMData(" + std::to_string(loc) + ")", std::to_string(armour[loc]));
  h.Fit(8, 3);       // Auto Canon 20, right torso
  h.Fit(21, 3, 2);   // two tons of its rounds
  h.Fit(2, 7);       // Medium Laser, right arm
  h.Fit(2, 2);       // and one in the centre torso's rear
  h.Fit(0, 5);       // Machine Gun, left torso
  h.Fit(17, 5, 11);  // half a ton of its rounds
  h.Fit(30, 6);      // a heat sink
  h.Fit(31, 8);      // lower arm actuator, left arm
  h.Fit(29, 9);      // Jump Jet, right leg
  h.Fit(33, 8);      // Hatchet, left arm
  h.form.UserClick("cmdHeatAdd");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The readout's blocks: runs of lines between empty ones.
std::vector<std::vector<std::string>> Blocks(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> blocks(1);
  for (const std::string& l : lines)
    if (l.empty())
      blocks.emplace_back();
    else
      blocks.back().push_back(l);
  return blocks;
}

// The cells of a line: what stands between runs of two blanks or more, each
// with the display columns it starts and ends at.
struct Cell {
  std::string text;
  std::size_t start, end;
};
std::vector<Cell> Cells(const std::string& line) {
  std::vector<Cell> cells;
  std::size_t i = 0, column = 0;
  while (i < line.size()) {
    std::size_t blanks = 0;
    while (i + blanks < line.size() && line[i + blanks] == ' ') ++blanks;
    if (blanks >= 2 || cells.empty()) {
      column += blanks;
      i += blanks;
      cells.push_back({"", column, column});
    } else if (blanks == 1) {
      cells.back().text += ' ';
      ++column;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    const std::string word = line.substr(i, j - i);
    cells.back().text += word;
    column += DisplayWidth(word);
    cells.back().end = column;
    i = j;
  }
  return cells;
}

// Empty when every cell of a table's rows starts where a column of its
// first row starts, or ends where one ends, in the columns' order; else the
// first row that does not.
std::string Misaligned(const std::vector<std::string>& table) {
  const std::vector<Cell> head = Cells(table.front());
  for (const std::string& row : table) {
    std::size_t next = 0;
    for (const Cell& c : Cells(row)) {
      while (next < head.size() && head[next].start != c.start && head[next].end != c.end) ++next;
      if (next == head.size()) return row;
      ++next;
    }
  }
  return {};
}

// The figures of a text: its numbers, "52.5" as one.
std::set<std::string> Figures(const std::string& text) {
  std::set<std::string> figures;
  static const std::regex kNumber("[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kNumber);
       it != std::sregex_iterator(); ++it)
    figures.insert(it->str());
  return figures;
}

// The cells of the readout's row whose first cell is `label`.
std::vector<std::string> RowOf(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& l : lines) {
    const std::vector<Cell> cells = Cells(l);
    if (!cells.empty() && cells[0].text == label) {
      std::vector<std::string> texts;
      for (const Cell& c : cells) texts.push_back(c.text);
      return texts;
    }
  }
  ADD_FAILURE() << "no row " << label;
  return {};
}

}  // namespace

TEST(Readout, ColumnsLineUpByDisplayWidth) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  LayDesign(h);
  const std::vector<std::string> lines = ReadoutLines(h.m(), h.form.Check());
  std::vector<std::vector<std::string>> blocks = Blocks(lines);
  ASSERT_GE(blocks.size(), 5u);
  // The findings at the end are sentences, not a table.
  ASSERT_FALSE(h.form.Check().findings.empty());
  blocks.pop_back();
  for (const auto& table : blocks) {
    SCOPED_TRACE(table.front());
    EXPECT_EQ(Misaligned(table), "");
  }
  // The design's names and the locations are full-width, the weapons'
  // names not: widths and byte counts part.
  EXPECT_EQ(RowOf(lines, "名称"), (std::vector<std::string>{"名称", "ハンチバック改"}));
  EXPECT_EQ(RowOf(lines, "前腕駆動装置").at(1), "左腕");
  EXPECT_EQ(RowOf(lines, "Medium Laser").at(1), "右腕");
  // No line ends in a blank, which an editor or a board would strip.
  for (const std::string& l : lines) EXPECT_TRUE(l.empty() || l.back() != ' ') << l;
}

TEST(Readout, HoldsEveryFigureOfTheRecordSheet) {
  TempFolder dir;
  Harness h;
  h.Start(dir.path());
  LayDesign(h);
  const DesignCheck& check = h.form.Check();
  ASSERT_TRUE(check.bv && check.cost);
  const std::vector<std::string> lines = ReadoutLines(h.m(), check);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  const std::set<std::string> inReadout = Figures(text);

  // Every figure of the design's parts of the sheet (not the pilot's boxes
  // or the heat scale, which are the same on every sheet).
  const Page page = h.form.RecordSheet();
  for (const char* name : {"design", "heatsinks", "weapons", "ammo", "armour", "structure"}) {
    const auto block = std::find_if(page.blocks.begin(), page.blocks.end(),
                                    [&](const PageBlock& b) { return b.name == name; });
    ASSERT_NE(block, page.blocks.end()) << name;
    for (const PageText& t : page.texts) {
      const Extent e = TextExtent(t);
      if (e.x < block->x || e.y < block->y || e.x + e.width > block->x + block->width + 0.01 ||
          e.y + e.height > block->y + block->height + 0.01)
        continue;
      for (const std::string& figure : Figures(t.text))
        EXPECT_TRUE(inReadout.count(figure)) << name << ": " << t.text;
    }
  }

  // Each location in its own row: its structure (none of its own behind)
  // and its armour.
  for (int loc = 0; loc < kLocations; ++loc) {
    const MountLocation& where = kMountLocations[loc];
    SCOPED_TRACE(where.text);
    const std::vector<std::string> row = RowOf(lines, where.text);
    const std::string armour = h.m().txtMData[loc].text;
    if (where.rear)
      EXPECT_EQ(row, (std::vector<std::string>{where.text, armour}));
    else
      EXPECT_EQ(row,
                (std::vector<std::string>{where.text, h.m().txtCData[where.section].text, armour}));
  }
  // The items by the check's weights: the rear laser marked, ammunition
  // with its shots, the jump jet and the hatchet weighed by the tonnage.
  EXPECT_EQ(RowOf(lines, "Medium Laser"),
            (std::vector<std::string>{"Medium Laser", "右腕", "1", "1", "3", "5", "-/3/6/9"}));
  const auto rear = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Medium Laser", 0) == 0 && l.find("胴中央背面") != std::string::npos;
  });
  EXPECT_NE(rear, lines.end());
  EXPECT_EQ(RowOf(lines, "Ammo(AC20)"),
            (std::vector<std::string>{"Ammo(AC20)", "右胴", "2", "2", "10", "-", "-", "-"}));
  EXPECT_EQ(RowOf(lines, "Ammo(MG)x0.5").at(4), "100");
  EXPECT_EQ(RowOf(lines, "Jump Jet").at(3), TonsText(check.jumpJetTons));
  EXPECT_EQ(RowOf(lines, "Hatchet").at(3), TonsText(rules::HatchetHalfTons(check.tons)));
  EXPECT_EQ(RowOf(lines, "装甲板"),
            (std::vector<std::string>{"装甲板", NumberText(check.armourPoints) + " 点",
                                      TonsText(check.armour)}));
  // Every broken rule, each a line at the end.
  ASSERT_GE(lines.size(), check.findings.size());
  for (std::size_t i = 0; i < check.findings.size(); ++i)
    EXPECT_EQ(lines[lines.size() - check.findings.size() + i], "・" + check.findings[i].text);
}

TEST(Readout, FileNameFromTheCode) {
  const std::pair<std::string, std::string> rows[] = {
      {"HBK-4G", "HBK-4G.txt"},
      {"ハンチ", "ハンチ.txt"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.txt"},
      {"tab\there", "tab_here.txt"},
      {"", "_.txt"},
      {"end. .", "end.txt"},
      {"...", "_.txt"},
      {"con", "_con.txt"},
      {"NUL.x", "_NUL.x.txt"},
      {"COM1", "_COM1.txt"},
      {"COMX", "COMX.txt"},
      {"CONSOLE", "CONSOLE.txt"},
  };
  for (const auto& [code, name] : rows) EXPECT_EQ(ReadoutFileName(code), name) << code;
}

TEST(OutputMenu, CopiesAndSavesTheReadout) {
  TempFolder dir;
  dir.Write("");
  Harness h;
  h.Start(dir.path());
  LayDesign(h);
  const std::vector<std::string> lines = ReadoutLines(h.m(), h.form.Check());
  auto joined = [&](const std::string& end) {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return text;
  };

  EXPECT_EQ(h.form.UserClick("mnuCopyText"), UserResult::Done);
  EXPECT_EQ(h.clipboard, std::vector<std::string>{joined("\n")});

  const std::string path = dir.path() + "/out.txt";
  h.savePath = path;
  EXPECT_EQ(h.form.UserClick("mnuSaveText"), UserResult::Done);
  EXPECT_EQ(h.offeredNames, std::vector<std::string>{"HBK-4G.txt"});
#ifdef _WIN32
  EXPECT_EQ(PlatformLineEnd(), "\r\n");
#else
  EXPECT_EQ(PlatformLineEnd(), "\n");
#endif
  std::ifstream in(Native(path), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            joined(std::string(PlatformLineEnd())));
  EXPECT_TRUE(h.TakeMessages().empty());
  // Nothing but the copy and the save: the sheet and its history as they were.
  EXPECT_FALSE(h.form.history().CanRedo());
}

TEST(OutputMenu, AFailureSaysWhyAndChangesNothing) {
  TempFolder dir;
  dir.Write("\"X\"\r\n");
  Harness h;
  h.Start(dir.path());
  LayDesign(h);
  h.TakeMessages();
  const std::vector<std::string> before = dir.Files();

  // Cancelled: no file, no word.
  h.savePath.reset();
  EXPECT_EQ(h.form.UserClick("mnuSaveText"), UserResult::Done);
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(dir.Files(), before);

  // The data file, and a folder, are no places for it.
  for (const std::string& target : {dir.DataFile(), dir.path()}) {
    SCOPED_TRACE(target);
    h.savePath = target;
    EXPECT_EQ(h.form.UserClick("mnuSaveText"), UserResult::Done);
    const std::vector<Message> shown = h.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, Icon::Critical);
    EXPECT_EQ(shown[0].text.rfind(msg::TextSaveFailed(""), 0), 0u) << shown[0].text;
    EXPECT_GT(shown[0].text.size(), msg::TextSaveFailed("").size());  // with its reason
    EXPECT_EQ(dir.Files(), before);
    EXPECT_EQ(dir.Read(), "\"X\"\r\n");
  }

  h.copyResult = {true, "使用中です"};
  EXPECT_EQ(h.form.UserClick("mnuCopyText"), UserResult::Done);
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Critical, msg::CopyFailed("使用中です")}}));
}

TEST(OutputMenu, OnlyForADesignAsTheRecordSheetIs) {
  TempFolder dir;
  dir.Write("\"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7\"\r\n");
  Harness h;
  h.Start(dir.path());
  h.form.UserChoose("optMode(1)");
  ASSERT_FALSE(h.m().cmdSheet.enabled);
  for (const char* command : {"mnuCopyText", "mnuSaveText"})
    EXPECT_EQ(h.form.UserClick(command), UserResult::Refused) << command;
  h.form.UserClick("cmdSelect");
  ASSERT_TRUE(h.m().cmdSheet.enabled);
  h.savePath = dir.path() + "/t.txt";
  for (const char* command : {"mnuCopyText", "mnuSaveText"})
    EXPECT_EQ(h.form.UserClick(command), UserResult::Done) << command;
  ASSERT_EQ(h.clipboard.size(), 1u);
  EXPECT_EQ(RowOf(Lines(h.clipboard[0]), "型式"), (std::vector<std::string>{"型式", "TST-1"}));
  EXPECT_EQ(h.offeredNames, std::vector<std::string>{"TST-1.txt"});
}

}  // namespace talvrin::testing
