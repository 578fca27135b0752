// frmTalvrin's event handlers wired to the model, and the window-level
// handlers themselves: start-up, the mode switch, the menus and quitting.
#pragma once

#include <string>

#include "app/window_model.h"

namespace talvrin {

class Form {
 public:
  explicit Form(WindowServices& services);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowModel& model() { return m_; }
  const WindowModel& model() const { return m_; }

  // The window's Load event.
  void Load();

  // What a user can do at the window; each returns false where the control is
  // out of reach (hidden, disabled, of another kind, or the row is missing).
  bool UserType(const std::string& control, const std::string& text);
  bool UserPick(const std::string& control, int row);
  bool UserChoose(const std::string& control);
  bool UserClick(const std::string& control);
  void UserClose();

  // Whether a user could act on the control now.
  bool Reachable(const Control& c) const;

 private:
  void OptModeClick();
  void CmdEndClick();
  void MnuSaveClick();

  WindowModel m_;
};

}  // namespace talvrin
