#include "core/window/window_model.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/window/inventory.h"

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

using MemberOf = Control& (*)(WindowModel&, int);

template <auto M>
Control& One(WindowModel& m, int) {
  return m.*M;
}

// An array's element by the number in its name.
template <auto M, int kFirst>
Control& Many(WindowModel& m, int n) {
  return (m.*M).at(static_cast<std::size_t>(n - kFirst));
}

Control& Label(WindowModel& m, int n) { return m.lblData[n]; }

}  // namespace

// The member that a name of the inventory stands for: "txtCode",
// "txtCData(3)", "lblData(37)", "Line5".
Control& WindowModel::Member(const std::string& name) {
#define TALVRIN_ONE(m) std::pair<const std::string, MemberOf>(#m, &One<&WindowModel::m>)
#define TALVRIN_MANY(m, first) \
  std::pair<const std::string, MemberOf>(#m, &Many<&WindowModel::m, first>)
  static const std::map<std::string, MemberOf, std::less<>> kMembers = {
      TALVRIN_ONE(txtCode),      TALVRIN_ONE(txtName),      TALVRIN_ONE(cboCode),
      TALVRIN_ONE(cboName),      TALVRIN_MANY(optMode, 0),  TALVRIN_ONE(cboWeight),
      TALVRIN_ONE(txtMP1),       TALVRIN_ONE(txtMP2),       TALVRIN_ONE(txtMP3),
      TALVRIN_ONE(txtHeat),      TALVRIN_MANY(txtCData, 0), TALVRIN_MANY(txtMData, 0),
      TALVRIN_ONE(cboWeapon),    TALVRIN_ONE(cboEquip),     TALVRIN_ONE(cboAmmo),
      TALVRIN_ONE(Picture1),     TALVRIN_ONE(lstWeapon),    TALVRIN_ONE(lstWIndex),
      TALVRIN_ONE(lstAmmo),      TALVRIN_ONE(lstEquip),     TALVRIN_ONE(cmdWeapon),
      TALVRIN_ONE(cmdDelete),    TALVRIN_ONE(cmdSelect),    TALVRIN_ONE(cmdDefault),
      TALVRIN_ONE(cmdAllDelete), TALVRIN_ONE(cmdRead),      TALVRIN_ONE(cmdHeatAdd),
      TALVRIN_ONE(cmdHeatDel),   TALVRIN_ONE(cmdSave),      TALVRIN_ONE(cmdUpdate),
      TALVRIN_ONE(cmdEnd),       TALVRIN_ONE(Frame1),       TALVRIN_MANY(lstBody, 0),
      TALVRIN_ONE(fraCheck),     TALVRIN_MANY(lblCheck, 0), TALVRIN_ONE(cmdSheet),
      TALVRIN_ONE(mnuSave),      TALVRIN_ONE(mnuEnd),       TALVRIN_ONE(mnuSelect),
      TALVRIN_ONE(mnuRead),      TALVRIN_ONE(SepLine1),     TALVRIN_ONE(SepLine2),
      TALVRIN_MANY(Line, 1),     {"lblData", &Label},       TALVRIN_ONE(mnuEdit),
      TALVRIN_ONE(mnuUndo),      TALVRIN_ONE(mnuRedo),      TALVRIN_ONE(mnuOutput),
      TALVRIN_ONE(mnuCopyText),  TALVRIN_ONE(mnuSaveText),
  };
#undef TALVRIN_ONE
#undef TALVRIN_MANY
  // The menu 出力's printing commands, apart from the table so that its
  // columns stay.
  if (name == "mnuPrintSheet") return mnuPrintSheet;
  if (name == "mnuForce") return mnuForce;
  // An element of an array: "base(i)", or "basei" for the lines.
  std::string_view base = name;
  int index = 0;
  if (!kMembers.count(name)) {
    const std::size_t open = name.find('(');
    const std::size_t number =
        open != std::string::npos ? open + 1 : name.find_first_of("0123456789");
    if (number != std::string::npos) {
      base = base.substr(0, open != std::string::npos ? open : number);
      index = std::atoi(name.c_str() + number);
    }
  }
  const auto it = kMembers.find(base);
  if (it == kMembers.end()) throw std::logic_error("no control member for " + name);
  return it->second(*this, index);
}

// Creation order is the order the views build their controls in.
void WindowModel::Add(const ControlRow& row) {
  Control& c = Member(row.name);
  if (c.kind != row.kind || byName_.count(row.name))
    throw std::logic_error("inventory row " + row.name + " does not fit its control");
  c.name = row.name;
  c.geometry = row.place;
  c.caption = row.caption;
  c.tip = row.tip;
  c.parent = row.parent;
  c.visible = row.visible;
  c.enabled = row.enabled;
  c.back = row.back;
  c.shortcuts = row.shortcuts;
  switch (c.kind) {
    case Kind::TextBox:
      static_cast<TextBoxControl&>(c).imeOn = row.imeOn;
      break;
    case Kind::Option:
      static_cast<OptionControl&>(c).value = row.selected;
      break;
    case Kind::Label:
      static_cast<LabelControl&>(c).font.points = row.points;
      break;
    case Kind::Line:
      static_cast<LineControl&>(c).style = row.style;
      break;
    case Kind::DropDown:
    case Kind::ListBox:
    case Kind::Button:
    case Kind::Frame:
    case Kind::Panel:
    case Kind::Menu:
    case Kind::Submenu:
      break;
  }
  controls_.push_back(&c);
  byName_[c.name] = &c;
}

WindowModel::WindowModel() : caption(std::string("BattleTech MechTalvrin Ver") + TALVRIN_VERSION) {
  const std::vector<ControlRow>& rows = Inventory();
  for (const ControlRow& row : rows) Add(row);
  // Screen readers name each box and list by the label a sighted user reads
  // beside it.
  for (const ControlRow& row : rows) {
    std::string said = row.says;
    for (std::size_t i = 0; i < row.namedBy.size(); ++i) {
      const Control* by = Find(row.namedBy[i]);
      if (!by) throw std::logic_error(row.name + " is named by no control " + row.namedBy[i]);
      said += (i ? " " : "") + (by->accessibleName.empty() ? by->caption : by->accessibleName);
    }
    byName_.at(row.name)->accessibleName = said;
  }
  for (const char* name : TabOrderNames()) {
    Control* c = Find(name);
    if (!c || !TakesFocus(c->kind) || c->tab >= 0)
      throw std::logic_error(std::string("tab place for ") + name + " that cannot hold it");
    c->tab = static_cast<int>(tabOrder_.size());
    tabOrder_.push_back(c);
  }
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
