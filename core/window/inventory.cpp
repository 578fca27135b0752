#include "core/window/inventory.h"

#include <array>

#include "core/window/window_model.h"

namespace talvrin {

namespace {

constexpr int kBoxHeight = 18, kLabelHeight = 17, kListHeight = 20;
constexpr int kButtonWidth = 57, kButtonHeight = 25;

std::string Indexed(const char* base, int i) {
  return std::string(base) + "(" + std::to_string(i) + ")";
}

std::string LabelName(int n) { return Indexed("lblData", n); }

ControlRow Label(int n, std::string caption, Geometry place, double points = 9,
                 std::string parent = "") {
  return {.name = LabelName(n),
          .kind = Kind::Label,
          .place = place,
          .caption = std::move(caption),
          .parent = std::move(parent),
          .points = points};
}

ControlRow Box(std::string name, int left, int top, int width) {
  return {.name = std::move(name), .kind = Kind::TextBox, .place = {left, top, width, kBoxHeight}};
}

ControlRow Button(std::string name, std::string caption, std::string tip, int left, int top) {
  return {.name = std::move(name),
          .kind = Kind::Button,
          .place = {left, top, kButtonWidth, kButtonHeight},
          .caption = std::move(caption),
          .tip = std::move(tip)};
}

// A box of a row of the structure and armour table, named by the table's
// heading and the row's label.
ControlRow TableBox(std::string name, int left, int top, int heading, int rowLabel) {
  ControlRow row = Box(std::move(name), left, top, 25);
  row.namedBy = {LabelName(heading), LabelName(rowLabel)};
  return row;
}

void Append(std::vector<ControlRow>& to, std::vector<ControlRow> rows) {
  for (ControlRow& row : rows) to.push_back(std::move(row));
}

std::vector<ControlRow> Header() {
  return {
      Label(0, "メック名称", {8, 8, 81, kLabelHeight}, 11.25),
      {.name = "txtCode",
       .kind = Kind::TextBox,
       .place = {96, 8, 97, kBoxHeight},
       // One label stands beside code and name: the code box goes by the
       // name its messages use.
       .says = "メックコード"},
      {.name = "txtName",
       .kind = Kind::TextBox,
       .place = {200, 8, 161, kBoxHeight},
       .namedBy = {LabelName(0)},
       .imeOn = true},
      // The lists of the stored designs cover the boxes, and say so.
      {.name = "cboCode",
       .kind = Kind::DropDown,
       .place = {96, 8, 97, kListHeight},
       .says = "保存済み",
       .namedBy = {"txtCode"},
       .back = kLightCyan},
      {.name = "cboName",
       .kind = Kind::DropDown,
       .place = {200, 8, 161, kListHeight},
       .says = "保存済み",
       .namedBy = {"txtName"},
       .back = kLightCyan},
      {.name = "optMode(0)",
       .kind = Kind::Option,
       .place = {552, 8, 81, kLabelHeight},
       .caption = "データ作成",
       .selected = true},
      {.name = "optMode(1)",
       .kind = Kind::Option,
       .place = {640, 8, 81, kLabelHeight},
       .caption = "データ更新"},
  };
}

std::vector<ControlRow> WeightMovementHeat() {
  std::vector<ControlRow> rows = {
      Label(34, "メック重量", {16, 40, 65, kLabelHeight}),
      {.name = "cboWeight",
       .kind = Kind::DropDown,
       .place = {88, 40, 49, kListHeight},
       .namedBy = {LabelName(34)}},
      Label(36, "トン", {144, 40, 25, kLabelHeight}),
  };
  // One row each: its label, its box, its unit.
  struct Counter {
    const char* box;
    int label;
    const char* caption;
    int unit;
    const char* unitCaption;
    bool enabled;
  };
  static const Counter kCounters[] = {{"txtMP1", 22, "歩行時MP", 26, "MP", true},
                                      {"txtMP2", 23, "走行時MP", 27, "MP", true},
                                      {"txtMP3", 24, "ジャンプ時MP", 28, "MP", false},
                                      {"txtHeat", 25, "総放熱器数", 29, "器", false}};
  int top = 40;
  for (const Counter& c : kCounters) {
    rows.push_back(Label(c.label, c.caption, {208, top, 81, kLabelHeight}));
    ControlRow box = Box(c.box, 296, top, 25);
    box.enabled = c.enabled;
    box.namedBy = {LabelName(c.label)};
    rows.push_back(std::move(box));
    rows.push_back(Label(c.unit, c.unitCaption, {328, top, 25, kLabelHeight}));
    top += 32;
  }
  return rows;
}

// One row per body section: its structure box, then its armour box beside
// it; the rear armour boxes in a column of their own, after them.
std::vector<ControlRow> StructureAndArmour() {
  constexpr int kStructure = 16, kArmour = 18;
  std::vector<ControlRow> rows = {
      Label(kStructure, "中枢", {24, 176, 65, kLabelHeight}, 11.25),
      Label(kArmour, "装甲", {144, 176, 65, kLabelHeight}, 11.25),
  };
  static const int kArmourLabel[kSections] = {17, 9, 10, 11, 12, 13, 14, 15};
  std::array<int, kSections> frontLocation{};
  std::vector<int> rearLocations;
  for (int loc = 0; loc < kLocations; ++loc) {
    if (kArmourPlaces[loc].rear)
      rearLocations.push_back(loc);
    else
      frontLocation[kArmourPlaces[loc].section] = loc;
  }
  auto rowTop = [](int section) { return 224 + 24 * section; };
  for (int s = 0; s < kSections; ++s) {
    const int top = rowTop(s);
    rows.push_back(Label(1 + s, kSectionNames[s], {24, top, 49, kLabelHeight}));
    ControlRow structure = TableBox(Indexed("txtCData", s), 88, top, kStructure, 1 + s);
    structure.enabled = false;
    rows.push_back(std::move(structure));
    rows.push_back(Label(kArmourLabel[s], kSectionNames[s], {136, top, 49, kLabelHeight}));
    rows.push_back(
        TableBox(Indexed("txtMData", frontLocation[s]), 192, top, kArmour, kArmourLabel[s]));
  }
  for (std::size_t r = 0; r < rearLocations.size(); ++r) {
    const int loc = rearLocations[r], section = kArmourPlaces[loc].section;
    const int top = rowTop(section), label = 19 + int(r);
    rows.push_back(
        Label(label, std::string(kSectionNames[section]) + "（背）", {248, top, 73, kLabelHeight}));
    rows.push_back(TableBox(Indexed("txtMData", loc), 328, top, kArmour, label));
  }
  return rows;
}

std::vector<ControlRow> EquipmentEntry() {
  return {
      Label(30, "武装", {16, 432, 33, kLabelHeight}),
      {.name = "cboWeapon",
       .kind = Kind::DropDown,
       .place = {80, 432, 145, kListHeight},
       .namedBy = {LabelName(30)}},
      Label(35, "装備箇所", {16, 464, 57, kLabelHeight}),
      {.name = "cboEquip",
       .kind = Kind::DropDown,
       .place = {80, 464, 97, kListHeight},
       .namedBy = {LabelName(35)}},
      Label(31, "弾薬", {240, 464, 33, kLabelHeight}),
      {.name = "cboAmmo",
       .kind = Kind::DropDown,
       .place = {272, 464, 41, kListHeight},
       .namedBy = {LabelName(31)}},
      Label(32, "トン", {320, 464, 25, kLabelHeight}),
  };
}

// Four parallel lists; only lstWeapon is ever shown.
std::vector<ControlRow> EquipmentList() {
  return {
      {.name = "Picture1", .kind = Kind::Panel, .place = {8, 496, 233, 153}},
      Label(37, "武装リスト", {8, 8, 89, kLabelHeight}, 9, "Picture1"),
      {.name = "lstWeapon",
       .kind = Kind::ListBox,
       .place = {16, 520, 217, 124},
       .namedBy = {LabelName(37)}},
      {.name = "lstWIndex", .kind = Kind::ListBox, .place = {536, 520, 33, 124}, .visible = false},
      {.name = "lstAmmo", .kind = Kind::ListBox, .place = {576, 520, 33, 124}, .visible = false},
      {.name = "lstEquip", .kind = Kind::ListBox, .place = {616, 520, 65, 124}, .visible = false},
  };
}

ControlRow Hidden(ControlRow row) {
  row.visible = false;
  return row;
}

ControlRow Disabled(ControlRow row) {
  row.enabled = false;
  return row;
}

// The update mode's buttons start hidden; cmdUpdate also waits for a design.
std::vector<ControlRow> Buttons() {
  return {
      Button("cmdWeapon", "追加", "武器データを追加します。", 248, 520),
      Button("cmdDelete", "削除", "武器データを削除します。", 312, 520),
      Hidden(Button("cmdSelect", "選択", "更新するメックデータを選択します。", 376, 520)),
      Button("cmdDefault", "初期化", "データを初期化します。", 248, 552),
      Button("cmdAllDelete", "全削除", "武器データリストを全て削除します。", 312, 552),
      Hidden(Button("cmdRead", "再読込", "メックデータを再度読み込みます。", 376, 552)),
      Button("cmdHeatAdd", "放熱増", "エンジン内臓放熱器の数を増やします。", 248, 584),
      Button("cmdHeatDel", "放熱減", "エンジン内臓放熱器の数を減らします。", 312, 584),
      Button("cmdSave", "保存", "作成したメックデータをファイルに保存します。", 248, 616),
      Disabled(Hidden(Button("cmdUpdate", "保存", "更新したデータを保存します。", 248, 616))),
      Button("cmdEnd", "終了", "このツールを終了します。", 312, 616),
  };
}

// Left-side sections in the left column, each list under its caption.
std::vector<ControlRow> SlotTable() {
  std::vector<ControlRow> rows = {
      {.name = "Frame1", .kind = Kind::Frame, .place = {376, 40, 345, 449}, .caption = "装備欄"}};
  struct SectionPlace {
    int label, left, captionTop, height;
  };
  static const SectionPlace kSectionPlaces[kSections] = {
      {33, 120, 16, 76},  {40, 120, 184, 148}, {41, 232, 184, 148}, {42, 8, 184, 148},
      {38, 232, 16, 148}, {39, 8, 16, 148},    {44, 232, 352, 76},  {43, 8, 352, 76}};
  for (int s = 0; s < kSections; ++s) {
    const SectionPlace& p = kSectionPlaces[s];
    rows.push_back(
        Label(p.label, kSectionNames[s], {p.left, p.captionTop, 49, kLabelHeight}, 9, "Frame1"));
    rows.push_back({.name = Indexed("lstBody", s),
                    .kind = Kind::ListBox,
                    .place = {p.left, p.captionTop + 16, 105, p.height},
                    .parent = "Frame1",
                    .namedBy = {LabelName(p.label)}});
  }
  return rows;
}

// In the order of the bar; the update mode's commands start hidden.
std::vector<ControlRow> Menu() {
  return {
      {.name = "mnuSave", .kind = Kind::Menu, .caption = "保存"},
      {.name = "mnuEnd", .kind = Kind::Menu, .caption = "終了"},
      {.name = "mnuSelect", .kind = Kind::Menu, .caption = "選択", .visible = false},
      {.name = "mnuRead", .kind = Kind::Menu, .caption = "再読込", .visible = false},
  };
}

// An etched rule under the menu bar and the outlines of three boxes.
std::vector<ControlRow> Lines() {
  std::vector<ControlRow> rows = {
      {.name = "SepLine1",
       .kind = Kind::Line,
       .place = {0, 0, 0, 0, kClientWidth, 0},
       .style = LineStyle::Shadow},
      {.name = "SepLine2",
       .kind = Kind::Line,
       .place = {0, 1, 0, 0, kClientWidth, 1},
       .style = LineStyle::Highlight},
  };
  static const int kLines[21][4] = {// weight and movement box
                                    {8, 32, 360, 32},
                                    {360, 32, 360, 160},
                                    {8, 160, 360, 160},
                                    {8, 32, 8, 160},
                                    {200, 32, 200, 160},
                                    {200, 64, 360, 64},
                                    {200, 96, 360, 96},
                                    {200, 128, 360, 128},
                                    // structure and armour box
                                    {8, 168, 360, 168},
                                    {360, 168, 360, 416},
                                    {8, 416, 360, 416},
                                    {8, 168, 8, 416},
                                    {128, 168, 128, 416},
                                    {128, 208, 360, 208},
                                    {240, 208, 240, 416},
                                    // equipment entry box
                                    {8, 424, 360, 424},
                                    {360, 424, 360, 488},
                                    {8, 488, 360, 488},
                                    {8, 424, 8, 488},
                                    {8, 456, 360, 456},
                                    {232, 456, 232, 488}};
  for (int i = 0; i < 21; ++i) {
    const int* l = kLines[i];
    rows.push_back({.name = "Line" + std::to_string(i + 1),
                    .kind = Kind::Line,
                    .place = {l[0], l[1], 0, 0, l[2], l[3]}});
  }
  return rows;
}

// In the corner below the slot table, beside the update mode's 選択 and
// 再読込; the last lines leave room for the button at the frame's lower right.
std::vector<ControlRow> ConstructionCheck() {
  std::vector<ControlRow> rows = {{.name = "fraCheck",
                                   .kind = Kind::Frame,
                                   .place = {440, 496, 281, 153},
                                   .caption = "設計チェック"}};
  constexpr int kLines = 1 + WindowModel::kFindingLines + WindowModel::kBreakdownLines;
  for (int i = 0; i < kLines; ++i) {
    const int top = 14 + 13 * i;
    rows.push_back({.name = Indexed("lblCheck", i),
                    .kind = Kind::Label,
                    .place = {8, top, top + 13 > 121 ? 188 : 265, 13},
                    .parent = "fraCheck"});
  }
  rows.push_back({.name = "cmdSheet",
                  .kind = Kind::Button,
                  .place = {200, 121, 73, 25},
                  .caption = "記録シート",
                  .tip = "このメックの記録シートを印刷します。PDFにも保存できます。",
                  .parent = "fraCheck"});
  return rows;
}

// A drop-down menu on the bar after the commands above, its commands in
// it; each starts disabled, with nothing to take back yet.
std::vector<ControlRow> EditMenu() {
  return {
      {.name = "mnuEdit", .kind = Kind::Submenu, .caption = "編集"},
      {.name = "mnuUndo",
       .kind = Kind::Menu,
       .caption = "元に戻す",
       .parent = "mnuEdit",
       .enabled = false,
       .shortcuts = {"Ctrl+Z"}},
      {.name = "mnuRedo",
       .kind = Kind::Menu,
       .caption = "やり直し",
       .parent = "mnuEdit",
       .enabled = false,
       .shortcuts = {"Ctrl+Y", "Ctrl+Shift+Z"}},
  };
}

// The drop-down menu 出力 after 編集: what the program prints, and the
// design taken out as text. Its first command is the button 記録シート's.
std::vector<ControlRow> OutputMenu() {
  return {
      {.name = "mnuOutput", .kind = Kind::Submenu, .caption = "出力"},
      {.name = "mnuPrintSheet",
       .kind = Kind::Menu,
       .caption = "記録シート…",
       .parent = "mnuOutput"},
      {.name = "mnuForce",
       .kind = Kind::Menu,
       .caption = "部隊の記録シート…",
       .parent = "mnuOutput"},
      {.name = "mnuCopyText",
       .kind = Kind::Menu,
       .caption = "テキストをコピー",
       .parent = "mnuOutput"},
      {.name = "mnuSaveText",
       .kind = Kind::Menu,
       .caption = "テキストを保存…",
       .parent = "mnuOutput"},
  };
}

constexpr const char* kTabOrder[] = {
    "txtCode",      "txtName",     "cboWeight",   "txtMP1",      "txtMP2",      "txtMP3",
    "txtHeat",      "txtMData(0)", "txtMData(1)", "txtMData(2)", "txtMData(3)", "txtMData(4)",
    "txtMData(5)",  "txtMData(6)", "txtMData(7)", "txtMData(8)", "txtMData(9)", "txtMData(10)",
    "cboWeapon",    "cboEquip",    "cboAmmo",     "cmdWeapon",   "cmdDelete",   "cmdDefault",
    "cmdAllDelete", "cmdSave",     "cmdEnd",      "txtCData(0)", "txtCData(1)", "txtCData(2)",
    "txtCData(3)",  "txtCData(4)", "txtCData(5)", "txtCData(6)", "txtCData(7)", "lstWeapon",
    "lstWIndex",    "lstAmmo",     "lstEquip",    "lstBody(0)",  "lstBody(1)",  "lstBody(2)",
    "lstBody(3)",   "lstBody(4)",  "lstBody(5)",  "lstBody(6)",  "lstBody(7)",  "cmdHeatAdd",
    "cmdHeatDel",   "optMode(0)",  "optMode(1)",  "cboCode",     "cboName",     "cmdSelect",
    "cmdUpdate",    "cmdRead",     "cmdSheet",
};

}  // namespace

const std::vector<ControlRow>& Inventory() {
  static const std::vector<ControlRow> rows = [] {
    std::vector<ControlRow> all;
    for (auto part : {Header, WeightMovementHeat, StructureAndArmour, EquipmentEntry, EquipmentList,
                      Buttons, SlotTable, Menu, Lines, ConstructionCheck, EditMenu, OutputMenu})
      Append(all, part());
    return all;
  }();
  return rows;
}

std::span<const char* const> TabOrderNames() { return kTabOrder; }

}  // namespace talvrin
