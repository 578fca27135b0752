#include "core/window/window_model.h"

#include <algorithm>
#include <limits>

namespace talvrin {

std::string ListControl::SelectedText() const {
  return index_ >= 0 && index_ < Count() ? items[index_] : std::string();
}

void ListControl::SetIndex(int index) {
  if (index < -1 || index >= Count() || index == index_) return;
  index_ = index;
  IndexChanged();
}

void ListControl::RemoveAt(int row) {
  if (row < 0 || row >= Count()) return;
  items.erase(items.begin() + row);
  if (row == index_)
    index_ = -1;
  else if (row < index_)
    --index_;
}

void ListControl::Clear() {
  items.clear();
  index_ = -1;
}

namespace {

std::string Indexed(const char* base, int i) {
  return std::string(base) + "(" + std::to_string(i) + ")";
}

}  // namespace

// Creation order is the order the views build their controls in.
template <typename T>
T& WindowModel::Add(T& c, std::string name, Geometry g, int tab) {
  c.name = std::move(name);
  c.geometry = g;
  c.tab = tab;
  controls_.push_back(&c);
  byName_[c.name] = &c;
  return c;
}

WindowModel::WindowModel() : caption(std::string("BattleTech MechTalvrin Ver") + TALVRIN_VERSION) {
  auto label = [this](int n, const char* caption, Geometry g, double points = 9,
                      const char* parent = "") {
    LabelControl& c = Add(lblData[n], Indexed("lblData", n), g);
    c.caption = caption;
    c.font.points = points;
    c.parent = parent;
  };
  auto text = [this](TextBoxControl& c, const std::string& name, int left, int top, int width,
                     int tab) {
    Add(c, name, {left, top, width, 18}, tab);
  };
  auto button = [this](ButtonControl& c, const char* name, const char* caption, const char* tip,
                       int left, int top, int tab) {
    Add(c, name, {left, top, 57, 25}, tab);
    c.caption = caption;
    c.tip = tip;
  };

  // Header row
  label(0, "メック名称", {8, 8, 81, 17}, 11.25);
  text(txtCode, "txtCode", 96, 8, 97, 0);
  text(txtName, "txtName", 200, 8, 161, 1);
  txtName.imeOn = true;
  Add(cboCode, "cboCode", {96, 8, 97, 20}, 98);
  Add(cboName, "cboName", {200, 8, 161, 20}, 99);
  cboCode.back = cboName.back = kLightCyan;
  Add(optMode[0], "optMode(0)", {552, 8, 81, 17}, 96);
  optMode[0].caption = "データ作成";
  optMode[0].value = true;
  Add(optMode[1], "optMode(1)", {640, 8, 81, 17}, 97);
  optMode[1].caption = "データ更新";

  // Weight, movement and heat
  label(34, "メック重量", {16, 40, 65, 17});
  Add(cboWeight, "cboWeight", {88, 40, 49, 20}, 2);
  label(36, "トン", {144, 40, 25, 17});
  label(22, "歩行時MP", {208, 40, 81, 17});
  text(txtMP1, "txtMP1", 296, 40, 25, 3);
  label(26, "MP", {328, 40, 25, 17});
  label(23, "走行時MP", {208, 72, 81, 17});
  text(txtMP2, "txtMP2", 296, 72, 25, 4);
  label(27, "MP", {328, 72, 25, 17});
  label(24, "ジャンプ時MP", {208, 104, 81, 17});
  text(txtMP3, "txtMP3", 296, 104, 25, 5);
  txtMP3.enabled = false;
  label(28, "MP", {328, 104, 25, 17});
  label(25, "総放熱器数", {208, 136, 81, 17});
  text(txtHeat, "txtHeat", 296, 136, 25, 6);
  txtHeat.enabled = false;
  label(29, "器", {328, 136, 25, 17});

  // Structure and armour: one row per body section
  label(16, "中枢", {24, 176, 65, 17}, 11.25);
  label(18, "装甲", {144, 176, 65, 17}, 11.25);
  static const int kArmourLabel[kSections] = {17, 9, 10, 11, 12, 13, 14, 15};
  // Each armour box on its section's row: the front ones beside the
  // structure, the rear ones in a column of their own, after them.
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
    label(1 + s, kSectionNames[s], {24, top, 49, 17});
    text(txtCData[s], Indexed("txtCData", s), 88, top, 25, 27 + s);
    txtCData[s].enabled = false;
    label(kArmourLabel[s], kSectionNames[s], {136, top, 49, 17});
    const int loc = frontLocation[s];
    text(txtMData[loc], Indexed("txtMData", loc), 192, top, 25, 7 + loc);
  }
  static const char* const kRearNames[3] = {"胴中央（背）", "右胴（背）", "左胴（背）"};
  for (std::size_t r = 0; r < rearLocations.size(); ++r) {
    const int loc = rearLocations[r], top = rowTop(kArmourPlaces[loc].section);
    label(19 + int(r), kRearNames[r], {248, top, 73, 17});
    text(txtMData[loc], Indexed("txtMData", loc), 328, top, 25, 7 + loc);
  }

  // Equipment entry
  label(30, "武装", {16, 432, 33, 17});
  Add(cboWeapon, "cboWeapon", {80, 432, 145, 20}, 18);
  label(35, "装備箇所", {16, 464, 57, 17});
  Add(cboEquip, "cboEquip", {80, 464, 97, 20}, 19);
  label(31, "弾薬", {240, 464, 33, 17});
  Add(cboAmmo, "cboAmmo", {272, 464, 41, 20}, 20);
  label(32, "トン", {320, 464, 25, 17});

  // Equipment list: only lstWeapon is ever shown
  Add(Picture1, "Picture1", {8, 496, 233, 153}, 75);
  label(37, "武装リスト", {8, 8, 89, 17}, 9, "Picture1");
  Add(lstWeapon, "lstWeapon", {16, 520, 217, 124}, 35);
  Add(lstWIndex, "lstWIndex", {536, 520, 33, 124}, 66);
  Add(lstAmmo, "lstAmmo", {576, 520, 33, 124}, 70);
  Add(lstEquip, "lstEquip", {616, 520, 65, 124}, 72);
  lstWIndex.visible = lstAmmo.visible = lstEquip.visible = false;

  // Buttons
  button(cmdWeapon, "cmdWeapon", "追加", "武器データを追加します。", 248, 520, 21);
  button(cmdDelete, "cmdDelete", "削除", "武器データを削除します。", 312, 520, 22);
  button(cmdSelect, "cmdSelect", "選択", "更新するメックデータを選択します。", 376, 520, 100);
  cmdSelect.visible = false;
  button(cmdDefault, "cmdDefault", "初期化", "データを初期化します。", 248, 552, 23);
  button(cmdAllDelete, "cmdAllDelete", "全削除", "武器データリストを全て削除します。", 312, 552,
         24);
  button(cmdRead, "cmdRead", "再読込", "メックデータを再度読み込みます。", 376, 552, 102);
  cmdRead.visible = false;
  button(cmdHeatAdd, "cmdHeatAdd", "放熱増", "エンジン内臓放熱器の数を増やします。", 248, 584, 94);
  button(cmdHeatDel, "cmdHeatDel", "放熱減", "エンジン内臓放熱器の数を減らします。", 312, 584, 95);
  button(cmdSave, "cmdSave", "保存", "作成したメックデータをファイルに保存します。", 248, 616, 25);
  button(cmdUpdate, "cmdUpdate", "保存", "更新したデータを保存します。", 248, 616, 101);
  cmdUpdate.visible = cmdUpdate.enabled = false;
  button(cmdEnd, "cmdEnd", "終了", "このツールを終了します。", 312, 616, 26);

  // Slot table frame: left-side sections in the left column
  Add(Frame1, "Frame1", {376, 40, 345, 449}, 77);
  Frame1.caption = "装備欄";
  struct SectionPlace {
    int label;
    const char* caption;
    int left, captionTop, height, tab;
  };
  static const SectionPlace kSectionPlaces[kSections] = {
      {33, "頭", 120, 16, 76, 86},     {40, "胴中央", 120, 184, 148, 87},
      {41, "右胴", 232, 184, 148, 88}, {42, "左胴", 8, 184, 148, 89},
      {38, "右腕", 232, 16, 148, 90},  {39, "左腕", 8, 16, 148, 91},
      {44, "右脚", 232, 352, 76, 92},  {43, "左脚", 8, 352, 76, 93}};
  for (int s = 0; s < kSections; ++s) {
    const SectionPlace& p = kSectionPlaces[s];
    label(p.label, p.caption, {p.left, p.captionTop, 49, 17}, 9, "Frame1");
    Add(lstBody[s], Indexed("lstBody", s), {p.left, p.captionTop + 16, 105, p.height}, p.tab);
    lstBody[s].parent = "Frame1";
  }

  // Menu bar
  Add(mnuSave, "mnuSave", {});
  mnuSave.caption = "保存";
  Add(mnuEnd, "mnuEnd", {});
  mnuEnd.caption = "終了";
  Add(mnuSelect, "mnuSelect", {});
  mnuSelect.caption = "選択";
  mnuSelect.visible = false;
  Add(mnuRead, "mnuRead", {});
  mnuRead.caption = "再読込";
  mnuRead.visible = false;

  // Lines: an etched rule under the menu bar and the outlines of three boxes
  Add(SepLine1, "SepLine1", {0, 0, 0, 0, kClientWidth, 0}).style = LineStyle::Shadow;
  Add(SepLine2, "SepLine2", {0, 1, 0, 0, kClientWidth, 1}).style = LineStyle::Highlight;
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
    Add(Line[i], "Line" + std::to_string(i + 1), {l[0], l[1], 0, 0, l[2], l[3]});
  }

  // The construction check, in the corner below the slot table, beside the
  // update mode's 選択 and 再読込; the last lines leave room for a button at
  // the frame's lower right.
  Add(fraCheck, "fraCheck", {440, 496, 281, 153});
  fraCheck.caption = "設計チェック";
  for (int i = 0; i < static_cast<int>(lblCheck.size()); ++i) {
    const int top = 14 + 13 * i;
    Add(lblCheck[i], Indexed("lblCheck", i), {8, top, top + 13 > 121 ? 188 : 265, 13});
    lblCheck[i].parent = "fraCheck";
  }
  Add(cmdSheet, "cmdSheet", {200, 121, 73, 25}, 104);
  cmdSheet.caption = "記録シート";
  cmdSheet.tip = "このメックの記録シートを印刷します。PDFにも保存できます。";
  cmdSheet.parent = "fraCheck";

  // Screen readers name each box and list by the label beside it; the
  // structure and armour boxes by their heading and row. One label stands
  // beside code and name: the boxes go by the names their messages use, and
  // the lists of the stored designs, which cover them, say so.
  txtCode.accessibleName = "メックコード";
  txtName.accessibleName = lblData[0].caption;
  cboCode.accessibleName = "保存済み" + txtCode.accessibleName;
  cboName.accessibleName = "保存済み" + txtName.accessibleName;
  cboWeight.accessibleName = lblData[34].caption;
  txtMP1.accessibleName = lblData[22].caption;
  txtMP2.accessibleName = lblData[23].caption;
  txtMP3.accessibleName = lblData[24].caption;
  txtHeat.accessibleName = lblData[25].caption;
  for (int s = 0; s < kSections; ++s) {
    txtCData[s].accessibleName = lblData[16].caption + " " + lblData[1 + s].caption;
    txtMData[frontLocation[s]].accessibleName =
        lblData[18].caption + " " + lblData[kArmourLabel[s]].caption;
    lstBody[s].accessibleName = lblData[kSectionPlaces[s].label].caption;
  }
  for (std::size_t r = 0; r < rearLocations.size(); ++r)
    txtMData[rearLocations[r]].accessibleName =
        lblData[18].caption + " " + lblData[19 + int(r)].caption;
  cboWeapon.accessibleName = lblData[30].caption;
  cboEquip.accessibleName = lblData[35].caption;
  cboAmmo.accessibleName = lblData[31].caption;
  lstWeapon.accessibleName = lblData[37].caption;
}

Control* WindowModel::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void WindowModel::Message(Icon icon, const std::string& text) const {
  if (services) services->ShowMessage(icon, text);
}

bool WindowModel::Reachable(const Control& c) const {
  if (!open || !c.visible || !c.enabled) return false;
  if (!c.parent.empty()) {
    const Control* parent = Find(c.parent);
    if (parent && (!parent->visible || !parent->enabled)) return false;
  }
  return true;
}

bool WindowModel::CanTakeFocus(const Control& c) const {
  return TakesFocus(c.kind) && c.tab >= 0 && Reachable(c);
}

std::vector<const Control*> WindowModel::TabOrder() const {
  std::vector<const Control*> order;
  for (const Control* c : controls_)
    if (TakesFocus(c->kind) && c->tab >= 0) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab < b->tab; });
  return order;
}

void WindowModel::FocusNext(int afterTab) {
  const Control* first = nullptr;
  for (const Control* c : TabOrder()) {
    if (!CanTakeFocus(*c)) continue;
    if (c->tab > afterTab) {
      focus = c->name;
      return;
    }
    if (!first) first = c;
  }
  focus = first ? first->name : std::string();
}

bool WindowModel::TabStep(bool backwards) {
  const Control* at = Find(focus);
  const int from = at ? at->tab : backwards ? std::numeric_limits<int>::max() : -1;
  const Control *wrap = nullptr, *next = nullptr;
  for (const Control* c : TabOrder()) {
    if (!CanTakeFocus(*c)) continue;
    if (c->kind == Kind::Option && !static_cast<const OptionControl*>(c)->value) continue;
    if (!backwards) {
      if (!wrap) wrap = c;
      if (c->tab > from) {
        next = c;
        break;
      }
    } else {
      wrap = c;  // the last stop
      if (c->tab < from) next = c;
    }
  }
  if (!wrap) return false;
  focus = (next ? next : wrap)->name;
  return true;
}

void WindowModel::SettleFocus() {
  if (!open) {
    focus.clear();
    return;
  }
  if (focus.empty()) return;
  const Control* c = Find(focus);
  if (c && CanTakeFocus(*c)) return;
  FocusNext(c ? c->tab : -1);
}

void WindowModel::Focus(const std::string& control) {
  if (const Control* c = Find(control); c && CanTakeFocus(*c)) focus = control;
  if (services) services->MoveFocus(control);
}

}  // namespace talvrin
