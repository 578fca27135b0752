// talvrin-drive-win32: the driver's command language played at the real
// Win32 window. Each action is the window messages a user's input sends to
// the native control; each answer is read back from the native controls.
#pragma once

#include <memory>
#include <string>

#include "views/driver/driver.h"
#include "views/win32/win32_window.h"

namespace talvrin {

// Moves this thread to a desktop of its own, before it has any window; true
// when it did. For the test programs: under Wine two processes' windows on
// one desktop take the focus from each other, and the default desktop may
// have been started without a display.
bool UseOwnDesktop();

// The clipboard's Unicode text, its lines ended by LF as the model's are.
std::string ClipboardText();

class NativeDriver : public Driver {
 public:
  NativeDriver(std::ostream& out, std::string defaultFolder);
  ~NativeDriver() override;

 protected:
  Form& Open(const std::string& folder) override;
  UserResult Type(const std::string& control, const std::string& text) override;
  UserResult Pick(const std::string& control, int row) override;
  UserResult Choose(const std::string& control) override;
  UserResult Click(const std::string& control) override;
  UserResult Press(Key key) override;
  void Close() override;
  bool IsOpen() const override;
  std::string Caption() const override;
  std::string Focus() const override;
  SeenControl See(const Control& c) const override;

 private:
  // Whether a user could reach the native control: it and every window
  // above it shown and enabled.
  bool Reachable(HWND hwnd) const;
  // Lets the window handle what its own handlers posted.
  void Pump();

  std::unique_ptr<Win32Window> view_;
  std::unique_ptr<Form> nativeForm_;
};

}  // namespace talvrin
