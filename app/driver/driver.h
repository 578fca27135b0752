// talvrin-drive: a text view of the window for tests. It plays a user at the
// window from commands on standard input and prints what a user would see.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/form/form.h"

namespace talvrin {

class Driver : public WindowServices {
 public:
  explicit Driver(std::ostream& out, std::string defaultFolder);
  ~Driver() override;

  // Runs every command of `in`; the exit status: 0, or 1 after an error line.
  int Run(std::istream& in);
  // One command line; false once the window has closed.
  bool Execute(const std::string& line);

  // The form, once started; tests reach into it to set up faults.
  Form* form() { return form_.get(); }

  void ShowMessage(Icon icon, const std::string& text) override;
  void MoveFocus(const std::string&) override {}  // the model holds the focus
  void CentreWindow() override {}
  void CloseWindow() override {}

 private:
  void Show(const std::string& name);
  void Items(const std::string& name);
  void Error(const std::string& line);

  std::ostream& out_;
  std::string folder_;
  std::unique_ptr<Form> form_;
  bool failed_ = false;
};

// Quotes a text the way the driver prints it.
std::string DriverQuote(const std::string& text);

}  // namespace talvrin
