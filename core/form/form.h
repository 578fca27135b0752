// frmTalvrin's event handlers wired to the model, and the window-level
// handlers themselves: start-up, the mode switch, the menus and quitting.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/check/check.h"
#include "core/form/force_dialog.h"
#include "core/form/history.h"
#include "core/mechfile/data_file_state.h"
#include "core/recordsheet/page.h"
#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

// What the gate asks of the view beyond the controls' messages and focus:
// the window as a whole.
class FormServices : public WindowServices {
 public:
  virtual void CentreWindow() = 0;
  virtual void CloseWindow() = 0;
  // The platform's print dialog, then the page on the printer chosen; a
  // cancelled dialog is no failure.
  virtual PrintOutcome PrintRecordSheet(const Page& page) = 0;
  // The dialog 部隊の記録シート, modal: returns once the user has closed it.
  virtual void ShowForceDialog(ForceDialog& dialog) = 0;
  // The print dialog for pages in one job, named after the first page.
  virtual PrintOutcome PrintPages(const std::vector<Page>& pages) = 0;
  // Puts a text (UTF-8, lines ended by LF) on the clipboard.
  virtual PrintOutcome CopyText(const std::string& text) = 0;
  // The platform's save dialog for a text file, offering `name`: the path
  // chosen (UTF-8), or empty when the dialog was cancelled.
  virtual std::optional<std::string> AskTextPath(const std::string& name) = 0;
};

// No window at all: for programs that only need the model set up.
class NoWindow : public FormServices {
 public:
  void ShowMessage(Icon, const std::string&) override {}
  void MoveFocus(const std::string&) override {}
  void CentreWindow() override {}
  void CloseWindow() override {}
  // Nothing to print on: as if the dialog were cancelled.
  PrintOutcome PrintRecordSheet(const Page&) override { return {}; }
  // Closed as soon as it opens.
  void ShowForceDialog(ForceDialog&) override {}
  PrintOutcome PrintPages(const std::vector<Page>&) override { return {}; }
  PrintOutcome CopyText(const std::string&) override { return {}; }
  std::optional<std::string> AskTextPath(const std::string&) override { return {}; }
};

// What became of a user's action.
enum class UserResult {
  Done,
  Refused,        // out of reach: hidden, disabled, or the row is missing
  NoSuchControl,  // no control of that name takes this action
};

// The keys the window itself acts on, before the control that has the focus.
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the menu 編集's, in a text box too: a
// box's edit is a step of the sheet's one history, not of a history of its
// own that the model never sees.
enum class Key { Tab, ShiftTab, Enter, Left, Right, CtrlZ, CtrlY, CtrlShiftZ };

class Form {
 public:
  explicit Form(FormServices& view);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowModel& model() { return m_; }
  const WindowModel& model() const { return m_; }
  SlotState& slotState() { return slots_; }
  const SlotState& slotState() const { return slots_; }
  // Its folder is set before Load.
  DataFileState& dataFile() { return data_; }
  const DataFileState& dataFile() const { return data_; }

  // The window's Load event; the focus then goes to the first control in
  // tab order that can take it.
  void Load();

  // What a user can do at the window. Acting on a control first moves the
  // focus to it (a menu command takes none); after the handler, a focus on a
  // control that became hidden or disabled passes on.
  UserResult UserType(const std::string& control, const std::string& text);
  UserResult UserPick(const std::string& control, int row);
  UserResult UserChoose(const std::string& control);
  UserResult UserClick(const std::string& control);
  // The user moves the focus himself (with the keyboard or the mouse).
  UserResult UserFocus(const std::string& control);
  // Tab and Shift+Tab move the focus in tab order; Enter clicks the focused
  // button; Left and Right move between the option buttons. NoSuchControl:
  // the window does not act on the key here (Enter outside a button), and the
  // focused control has it.
  UserResult UserKey(Key key);
  // Whether a key press counts, at the window and in any dialog a handler
  // opens: a held Enter's repeats never do, or the repeats of the Enter that
  // opened the print dialog would press its default button unseen.
  static bool CountsKeyPress(Key key, bool repeated) { return !(repeated && key == Key::Enter); }
  // The close box; during a handler the window closes once it has ended.
  void UserClose();

  // One user action at a time: while a handler runs (a message box of it is
  // open) every other action is refused.
  bool Busy() const { return busy_; }

  // Whether a user could act on the control now.
  bool Reachable(const Control& c) const { return m_.Reachable(c); }

  // The construction check of the sheet as the last action left it.
  const DesignCheck& Check() const { return check_; }
  // The record sheet of the design on the sheet, as a page.
  Page RecordSheet() const;

  // The steps that 元に戻す and やり直し can take.
  const History& history() const { return history_; }

 private:
  void LoadWindow();
  void OptModeClick();
  void CmdEndClick();
  void MnuSaveClick();
  void CmdSheetClick();
  // Opens the dialog 部隊の記録シート, which reads the data file afresh.
  void MnuForceClick();
  void MnuCopyTextClick();
  void MnuSaveTextClick();
  // The reachability test and the focus move that every action starts with.
  template <typename T>
  UserResult Act(const std::string& control, T*& c);
  // Runs one user action through the gate, then a close that came during it.
  template <typename F>
  UserResult Gate(F&& action);
  UserResult Click(const std::string& control);
  UserResult Choose(const std::string& control);

  // After every action, in the gate: the check frame follows the sheet.
  void RecheckDesign();
  // After every other action, in the gate: a change of the sheet is a step
  // back; a new mode or a design loaded starts the history anew.
  void Record(SheetSnapshot before, bool createMode, bool editing);
  void MnuUndoClick();
  void MnuRedoClick();

  // Which handlers may start the history anew, as the gate sees it.
  enum class Fresh { No, IfChanged, Always };

  FormServices& view_;
  WindowModel m_;
  SlotState slots_;
  DataFileState data_;
  DesignCheck check_;
  bool busy_ = false;
  bool closeRequested_ = false;
  History history_;
  // Set by the handler that ran in the gate.
  Fresh fresh_ = Fresh::No;
  bool historyAction_ = false;
  // The box the user typed into in this action; the box whose edit is one
  // step still open, which further typing in it extends.
  std::string typed_, typing_;
};

}  // namespace talvrin
