// talvrin-drive: a text view of the window for tests. It plays a user at the
// window from commands on standard input and prints what a user would see.
// Beside the window's controls: `sheet PATH` writes the record sheet as SVG;
// `force PATH ROW[:GUNNERY:PILOTING[:NAME]] ...` the force of those stored
// designs (rows as cboCode lists them) as PATH-1.svg, PATH-2.svg, ... in
// print order, and `show Force` its units, tons, BV and adjusted BV.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form/force.h"
#include "core/form/form.h"

namespace talvrin {

// What a user sees of one control at the window: the text view reads it from
// the model, a native view from its own controls.
struct SeenControl {
  std::string text;  // text box
  int index = -1;    // lists
  std::vector<std::string> items;
  std::string caption, tip;
  bool value = false;  // option buttons
  bool enabled = true, visible = true;
  Colour back;  // drop-down lists
};

class Driver : public FormServices {
 public:
  explicit Driver(std::ostream& out, std::string defaultFolder);
  ~Driver() override;

  // Runs every command of `in`; the exit status: 0, or 1 after an error line.
  int Run(std::istream& in);
  // One command line; false once the window has closed.
  bool Execute(const std::string& line);

  // The form, once started; tests reach into it to set up faults.
  Form* form() { return form_; }

  void ShowMessage(Icon icon, const std::string& text) override;
  void MoveFocus(const std::string&) override {}  // the model holds the focus
  void CentreWindow() override {}
  void CloseWindow() override {}
  // The print dialog, answered with Cancel at once; a line says it opened.
  PrintOutcome PrintRecordSheet(const Page& page) override;
  // The clipboard takes the text; a line counts its lines.
  PrintOutcome CopyText(const std::string& text) override;
  // The save dialog, answered with Cancel at once; a line names the file it
  // offered. `text PATH` saves instead.
  std::optional<std::string> AskTextPath(const std::string& name) override;
  // Plays the dialog with the script's next commands until it is closed or
  // the script ends; a command no control of it takes goes to the window,
  // which the open dialog holds.
  void ShowForceDialog(ForceDialog& dialog) override;
  PrintOutcome PrintPages(const std::vector<Page>& pages) override;

 protected:
  // The window this driver plays at: opened with its Load event run. The
  // text view has the Form alone; a native view builds its window too.
  virtual Form& Open(const std::string& folder);
  // What a user does and sees there. The text view hands each action to the
  // Form and reads the model; the control is one of the model's.
  virtual UserResult Type(const std::string& control, const std::string& text);
  virtual UserResult Pick(const std::string& control, int row);
  virtual UserResult Choose(const std::string& control);
  virtual UserResult Click(const std::string& control);
  // A key pressed where the focus is.
  virtual UserResult Press(Key key);
  virtual void Close();
  virtual bool IsOpen() const;
  virtual std::string Caption() const;
  // The control with the input focus, empty for none.
  virtual std::string Focus() const;
  virtual SeenControl See(const Control& c) const;

 private:
  void Show(const std::string& name);
  void Items(const std::string& name);
  void Error(const std::string& line);
  // `force PATH ROW[:GUNNERY:PILOTING[:NAME]] ...`: the force's pages as
  // PATH-1.svg, PATH-2.svg, ...
  void WriteForce(const std::string& args, const std::string& line);

  std::ostream& out_;
  std::string folder_;
  std::unique_ptr<Form> ownForm_;
  Form* form_ = nullptr;
  bool failed_ = false;
  std::unique_ptr<Force> force_;  // the last force written
  std::istream* in_ = nullptr;    // the script, while Run reads it
  // One command at the open dialog; false when it is none of the dialog's.
  bool DialogCommand(ForceDialog& dialog, const std::string& line);
};

// A driver's whole run as a program: the script from standard input, the
// transcript to standard output. The exit status is Run's, or 2 with a
// message naming `program` when either stream failed.
int RunOnStandardStreams(Driver& driver, const char* program);

// Quotes a text the way the driver prints it.
std::string DriverQuote(const std::string& text);

}  // namespace talvrin
