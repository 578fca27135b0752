#include "app/form.h"

#include "common/text.h"
#include "mechfile/mechfile.h"
#include "sheet/sheet.h"
#include "slots/catalogue.h"
#include "slots/equipment.h"
#include "slots/slot_table.h"

namespace talvrin {

Form::Form(WindowServices& services) {
  m_.services = &services;
  auto bind = [this](ButtonControl& b, void (*handler)(WindowModel&)) {
    b.onClick = [this, handler] { handler(m_); };
  };
  m_.cboWeight.onClick = [this] { SetInternalStructure(m_); };
  m_.cboCode.onClick = [this] { CboCodeClick(m_); };
  m_.cboName.onClick = [this] { CboNameClick(m_); };
  for (auto& o : m_.optMode) o.onClick = [this] { OptModeClick(); };
  bind(m_.cmdWeapon, CmdWeaponClick);
  bind(m_.cmdDelete, CmdDeleteClick);
  bind(m_.cmdSelect, CmdSelectClick);
  bind(m_.cmdDefault, CmdDefaultClick);
  bind(m_.cmdAllDelete, CmdAllDeleteClick);
  bind(m_.cmdRead, CmdReadClick);
  bind(m_.cmdHeatAdd, CmdHeatAddClick);
  bind(m_.cmdHeatDel, CmdHeatDelClick);
  bind(m_.cmdSave, CmdSaveClick);
  bind(m_.cmdUpdate, CmdUpdateClick);
  m_.cmdEnd.onClick = [this] { CmdEndClick(); };
  m_.mnuSave.onClick = [this] { MnuSaveClick(); };
  m_.mnuEnd.onClick = [this] { CmdEndClick(); };
  bind(m_.mnuSelect, CmdSelectClick);
  bind(m_.mnuRead, CmdReadClick);
}

void Form::Load() {
  m_.open = true;
  if (m_.services) m_.services->CentreWindow();
  for (const CatalogueItem& item : kCatalogue) m_.cboWeapon.Add(item.displayName);
  m_.cboWeapon.SetIndex(0);
  for (const MountLocation& loc : kMountLocations) m_.cboEquip.Add(loc.text);
  m_.cboEquip.SetIndex(0);
  for (int w = 10; w <= 100; w += 5) m_.cboWeight.Add(std::to_string(w));
  m_.cboWeight.SetIndex(0);
  for (const char* t : kTonnageChoices) m_.cboAmmo.Add(t);
  m_.cboAmmo.SetIndex(0);
  m_.iSlotNext = kDefaultNext;
  m_.txtMP3.text = "0";
  m_.txtHeat.text = "10";
  m_.optMode[0].value = true;
  m_.optMode[1].value = false;
  m_.cboCode.visible = false;
  m_.cboName.visible = false;
  if (ReadMechFile(m_)) m_.optMode[1].enabled = false;
}

void Form::OptModeClick() {
  const bool create = m_.CreateMode();
  for (Control* c :
       std::initializer_list<Control*>{&m_.cboCode, &m_.cboName, &m_.cmdSelect, &m_.cmdUpdate,
                                       &m_.cmdRead, &m_.mnuRead, &m_.mnuSelect})
    c->visible = !create;
  m_.cmdSave.visible = create;
  if (!create || m_.cmdSelect.caption != "再選択") return;
  m_.txtCode.text = m_.cboCode.SelectedText();
  m_.txtName.text = m_.cboName.SelectedText();
  CmdSelectClick(m_);
}

void Form::MnuSaveClick() {
  if (m_.CreateMode())
    CmdSaveClick(m_);
  else
    CmdUpdateClick(m_);
}

void Form::CmdEndClick() {
  m_.open = false;
  if (m_.services) m_.services->CloseWindow();
}

void Form::UserClose() { CmdEndClick(); }

bool Form::Reachable(const Control& c) const {
  if (!m_.open || !c.visible || !c.enabled) return false;
  if (!c.parent.empty()) {
    const Control* parent = m_.Find(c.parent);
    if (parent && (!parent->visible || !parent->enabled)) return false;
  }
  return true;
}

bool Form::UserType(const std::string& control, const std::string& text) {
  Control* c = m_.Find(control);
  if (!c || c->kind != Kind::TextBox || !Reachable(*c)) return false;
  c->text = text;
  return true;
}

bool Form::UserPick(const std::string& control, int row) {
  auto* list = dynamic_cast<ListControl*>(m_.Find(control));
  if (!list || !Reachable(*list) || row < 0 || row >= list->Count()) return false;
  list->SetIndex(row);
  return true;
}

bool Form::UserChoose(const std::string& control) {
  Control* c = m_.Find(control);
  if (!c || c->kind != Kind::Option || !Reachable(*c)) return false;
  auto* chosen = static_cast<OptionControl*>(c);
  if (chosen->value) return true;
  for (auto& o : m_.optMode) o.value = &o == chosen;
  if (chosen->onClick) chosen->onClick();
  return true;
}

bool Form::UserClick(const std::string& control) {
  Control* c = m_.Find(control);
  if (!c || (c->kind != Kind::Button && c->kind != Kind::Menu) || !Reachable(*c)) return false;
  auto* button = static_cast<ButtonControl*>(c);
  if (button->onClick) button->onClick();
  return true;
}

}  // namespace talvrin
