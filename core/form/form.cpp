#include "core/form/form.h"

#include "core/common/text.h"
#include "core/form/line_end.h"
#include "core/form/messages.h"
#include "core/mechfile/fields.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/output_file.h"
#include "core/recordsheet/readout.h"
#include "core/recordsheet/record_sheet.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/sheet.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

Form::Form(FormServices& view) : view_(view) {
  m_.services = &view;
  auto bind = [this](CommandControl& b, void (*handler)(WindowModel&)) {
    b.onClick = [this, handler] { handler(m_); };
  };
  m_.cboWeight.onClick = [this] { SetInternalStructure(m_); };
  m_.cboCode.onClick = [this] { CboCodeClick(m_); };
  m_.cboName.onClick = [this] { CboNameClick(m_); };
  for (auto& o : m_.optMode) o.onClick = [this] { OptModeClick(); };
  m_.cmdWeapon.onClick = [this] { CmdWeaponClick(m_, slots_); };
  m_.cmdDelete.onClick = [this] { CmdDeleteClick(m_, slots_); };
  // A stored design loaded, or the lists of them read anew, begins another
  // history: an undo never crosses into another design.
  auto loads = [this](CommandControl& b, Fresh fresh, std::function<void()> handler) {
    b.onClick = [this, fresh, handler = std::move(handler)] {
      fresh_ = fresh;
      handler();
    };
  };
  loads(m_.cmdSelect, Fresh::IfChanged, [this] { CmdSelectClick(m_, slots_, data_); });
  m_.cmdDefault.onClick = [this] { CmdDefaultClick(m_, slots_); };
  m_.cmdAllDelete.onClick = [this] { CmdAllDeleteClick(m_, slots_); };
  loads(m_.cmdRead, Fresh::Always, [this] { CmdReadClick(m_, data_); });
  bind(m_.cmdHeatAdd, CmdHeatAddClick);
  bind(m_.cmdHeatDel, CmdHeatDelClick);
  m_.cmdSave.onClick = [this] { CmdSaveClick(m_, slots_, data_); };
  loads(m_.cmdUpdate, Fresh::IfChanged, [this] { CmdUpdateClick(m_, slots_, data_); });
  m_.cmdEnd.onClick = [this] { CmdEndClick(); };
  m_.mnuSave.onClick = [this] { MnuSaveClick(); };
  m_.cmdSheet.onClick = [this] { CmdSheetClick(); };
  m_.mnuEnd.onClick = [this] { CmdEndClick(); };
  loads(m_.mnuSelect, Fresh::IfChanged, [this] { CmdSelectClick(m_, slots_, data_); });
  loads(m_.mnuRead, Fresh::Always, [this] { CmdReadClick(m_, data_); });
  m_.mnuUndo.onClick = [this] { MnuUndoClick(); };
  m_.mnuRedo.onClick = [this] { MnuRedoClick(); };
  m_.mnuPrintSheet.onClick = [this] { CmdSheetClick(); };
  m_.mnuForce.onClick = [this] { MnuForceClick(); };
  m_.mnuCopyText.onClick = [this] { MnuCopyTextClick(); };
  m_.mnuSaveText.onClick = [this] { MnuSaveTextClick(); };
}

template <typename F>
UserResult Form::Gate(F&& action) {
  if (busy_) return UserResult::Refused;
  struct Running {
    bool& busy;
    explicit Running(bool& b) : busy(b) { busy = true; }
    ~Running() { busy = false; }
  };
  UserResult r;
  {
    const Running running(busy_);
    const bool createMode = m_.CreateMode(), editing = data_.editing;
    SheetSnapshot before = CaptureSheet(m_, slots_);
    fresh_ = Fresh::No;
    historyAction_ = false;
    typed_.clear();
    r = action();
    if (!historyAction_) Record(std::move(before), createMode, editing);
    m_.mnuUndo.enabled = history_.CanUndo();
    m_.mnuRedo.enabled = history_.CanRedo();
    // The focus passes on only once the check has enabled or disabled
    // cmdSheet for the mode the handler left.
    RecheckDesign();
    m_.SettleFocus();
  }
  if (closeRequested_) {
    closeRequested_ = false;
    if (m_.open) CmdEndClick();
  }
  return r;
}

void Form::Record(SheetSnapshot before, bool createMode, bool editing) {
  const bool changed = !SheetMatches(before, m_, slots_);
  if (fresh_ == Fresh::Always || createMode != m_.CreateMode() ||
      (fresh_ == Fresh::IfChanged && (changed || editing != data_.editing))) {
    history_.Clear();
    typing_.clear();
    return;
  }
  if (!changed) {
    // Nothing done: an edit stays open while its box keeps the focus.
    if (m_.focus != typing_) typing_.clear();
    return;
  }
  if (typed_.empty() || typed_ != typing_) history_.Push(std::move(before));
  typing_ = typed_;
}

void Form::MnuUndoClick() {
  historyAction_ = true;
  typing_.clear();
  if (history_.CanUndo()) RestoreSheet(history_.Undo(CaptureSheet(m_, slots_)), m_, slots_);
}

void Form::MnuRedoClick() {
  historyAction_ = true;
  typing_.clear();
  if (history_.CanRedo()) RestoreSheet(history_.Redo(CaptureSheet(m_, slots_)), m_, slots_);
}

void Form::Load() {
  Gate([this] {
    fresh_ = Fresh::Always;
    LoadWindow();
    return UserResult::Done;
  });
}

void Form::LoadWindow() {
  m_.open = true;
  for (int s = 0; s < kSections; ++s) m_.lstBody[s].items = InitialSlotTexts(s);
  view_.CentreWindow();
  for (const CatalogueItem& item : kCatalogue) m_.cboWeapon.Add(item.displayName);
  m_.cboWeapon.SetIndex(0);
  for (const MountLocation& loc : kMountLocations) m_.cboEquip.Add(loc.text);
  m_.cboEquip.SetIndex(0);
  for (int row = 0; row < kWeights; ++row) m_.cboWeight.Add(std::to_string(RowTons(row)));
  m_.cboWeight.SetIndex(0);
  for (const char* t : kTonnageChoices) m_.cboAmmo.Add(t);
  m_.cboAmmo.SetIndex(0);
  slots_.iSlotNext = kDefaultNext;
  m_.txtMP3.text = "0";
  m_.txtHeat.text = "10";
  m_.optMode[0].value = true;
  m_.optMode[1].value = false;
  m_.cboCode.visible = false;
  m_.cboName.visible = false;
  if (ReadMechFile(m_, data_)) m_.optMode[1].enabled = false;
  m_.FocusNext(-1);
}

void Form::RecheckDesign() {
  check_ = CheckDesign(m_);
  ShowCheck(m_, check_);
  // Not while a stored design is being chosen: the sheet is no design yet.
  m_.cmdSheet.enabled = m_.CreateMode() || data_.editing;
  m_.mnuPrintSheet.enabled = m_.mnuCopyText.enabled = m_.mnuSaveText.enabled = m_.cmdSheet.enabled;
}

Page Form::RecordSheet() const { return RecordSheetPage(m_, check_); }

void Form::CmdSheetClick() {
  const PrintOutcome outcome = view_.PrintRecordSheet(RecordSheet());
  if (outcome.failed) m_.Message(Icon::Critical, msg::PrintFailed(outcome.reason));
}

void Form::MnuForceClick() {
  ForceDialog dialog(data_.folder, data_.ops, view_);
  view_.ShowForceDialog(dialog);
}

void Form::MnuCopyTextClick() {
  const PrintOutcome copied = view_.CopyText(ReadoutText(m_, check_, "\n"));
  if (copied.failed) m_.Message(Icon::Critical, msg::CopyFailed(copied.reason));
}

void Form::MnuSaveTextClick() {
  const std::string code = m_.CreateMode() ? m_.txtCode.text : m_.cboCode.SelectedText();
  const std::optional<std::string> path = view_.AskTextPath(ReadoutFileName(code));
  if (!path) return;
  const OutputOutcome written = WriteOutputFile(Files(data_), *path, data_.folder,
                                                ReadoutText(m_, check_, PlatformLineEnd()));
  if (written.failed())
    m_.Message(Icon::Critical, msg::TextSaveFailed(OutputFailureReason(written)));
}

void Form::OptModeClick() {
  fresh_ = Fresh::Always;
  const bool create = m_.CreateMode();
  for (Control* c :
       std::initializer_list<Control*>{&m_.cboCode, &m_.cboName, &m_.cmdSelect, &m_.cmdUpdate,
                                       &m_.cmdRead, &m_.mnuRead, &m_.mnuSelect})
    c->visible = !create;
  m_.cmdSave.visible = create;
  if (!create || !data_.editing) return;
  m_.txtCode.text = m_.cboCode.SelectedText();
  m_.txtName.text = m_.cboName.SelectedText();
  CmdSelectClick(m_, slots_, data_);
}

void Form::MnuSaveClick() {
  if (m_.CreateMode()) {
    CmdSaveClick(m_, slots_, data_);
  } else {
    fresh_ = Fresh::IfChanged;
    CmdUpdateClick(m_, slots_, data_);
  }
}

void Form::CmdEndClick() {
  m_.open = false;
  m_.focus.clear();
  view_.CloseWindow();
}

void Form::UserClose() {
  if (busy_) {
    closeRequested_ = true;
    return;
  }
  Gate([this] {
    CmdEndClick();
    return UserResult::Done;
  });
}

template <typename T>
UserResult Form::Act(const std::string& control, T*& c) {
  c = m_.Find<T>(control);
  if (!c) return UserResult::NoSuchControl;
  if (!m_.Reachable(*c)) return UserResult::Refused;
  if (TakesFocus(c->kind)) m_.focus = control;
  return UserResult::Done;
}

UserResult Form::UserType(const std::string& control, const std::string& text) {
  return Gate([&] {
    TextBoxControl* c;
    const UserResult r = Act(control, c);
    if (r != UserResult::Done) return r;
    c->text = text;
    typed_ = control;
    return r;
  });
}

UserResult Form::UserPick(const std::string& control, int row) {
  return Gate([&] {
    ListControl* list = m_.Find<ListControl>(control);
    if (!list) return UserResult::NoSuchControl;
    if (row < 0 || row >= list->Count()) return UserResult::Refused;
    const UserResult r = Act(control, list);
    if (r != UserResult::Done) return r;
    list->SetIndex(row);
    return r;
  });
}

UserResult Form::UserChoose(const std::string& control) {
  return Gate([&] { return Choose(control); });
}

UserResult Form::Choose(const std::string& control) {
  OptionControl* chosen;
  const UserResult r = Act(control, chosen);
  if (r != UserResult::Done) return r;
  if (!chosen->value) {
    for (auto& o : m_.optMode) o.value = &o == chosen;
    if (chosen->onClick) chosen->onClick();
  }
  return r;
}

UserResult Form::UserClick(const std::string& control) {
  return Gate([&] { return Click(control); });
}

UserResult Form::Click(const std::string& control) {
  CommandControl* c;
  const UserResult r = Act(control, c);
  if (r != UserResult::Done) return r;
  if (c->onClick) c->onClick();
  return r;
}

UserResult Form::UserFocus(const std::string& control) {
  return Gate([&] {
    const Control* c = m_.Find(control);
    if (!c || !TakesFocus(c->kind)) return UserResult::NoSuchControl;
    if (!m_.CanTakeFocus(*c)) return UserResult::Refused;
    m_.focus = control;
    return UserResult::Done;
  });
}

UserResult Form::UserKey(Key key) {
  return Gate([&] {
    if (!m_.open) return UserResult::Refused;
    const Control* c = m_.Find(m_.focus);
    switch (key) {
      case Key::Tab:
      case Key::ShiftTab:
        return m_.TabStep(key == Key::ShiftTab) ? UserResult::Done : UserResult::Refused;
      case Key::Enter:
        if (!c || c->kind != Kind::Button) return UserResult::NoSuchControl;
        return Click(c->name);
      case Key::CtrlZ:
        return Click(m_.mnuUndo.name);
      case Key::CtrlY:
      case Key::CtrlShiftZ:
        return Click(m_.mnuRedo.name);
      case Key::Left:
      case Key::Right: {
        // The option buttons lie in a row: the arrows move along it, and
        // the selection with the focus, without wrapping round.
        if (!c || c->kind != Kind::Option) return UserResult::NoSuchControl;
        const int at = c == &m_.optMode[0] ? 0 : 1, to = at + (key == Key::Right ? 1 : -1);
        if (to < 0 || to >= int(m_.optMode.size()) || !m_.CanTakeFocus(m_.optMode[to]))
          return UserResult::NoSuchControl;
        if (m_.optMode[at].value) return Choose(m_.optMode[to].name);
        m_.focus = m_.optMode[to].name;
        return UserResult::Done;
      }
    }
    return UserResult::NoSuchControl;
  });
}

}  // namespace talvrin
