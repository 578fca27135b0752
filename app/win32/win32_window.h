// frmTalvrin as a plain Win32 window: a view of the window model. One
// native control per control of the model; what the user does goes to the
// Form, and the model is copied back into the controls afterwards.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/form/form.h"

namespace talvrin {

class Win32Window : public WindowServices {
 public:
  Win32Window();
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, with every control of the form; once,
  // before Load.
  void Attach(Form& form);
  // The window's Load event, then the controls brought up to date.
  void Load();
  void Show(int how);
  // The message loop, until the window has closed; the exit code.
  int Run();
  // Keys the window handles before the control that has them: Tab,
  // Shift+Tab, Enter and the Left and Right arrows go to the Form. True when
  // the key was taken.
  bool TranslateKey(const MSG& msg);
  // Copies the model into every control whose state differs from it.
  void Refresh();

  HWND Handle() const { return hwnd_; }
  bool Closed() const { return closed_; }
  // The native control of a control of the model; null for lines and menus.
  HWND ControlWindow(const std::string& control) const;
  // The command id of a control: its child-window id, or its menu item's.
  int ControlId(const std::string& control) const;
  // The control a native window belongs to (a drop-down's own list too).
  const Control* ControlOf(HWND hwnd) const;
  HMENU Menu() const { return menu_; }
  HWND Tooltips() const { return tooltips_; }
  // The colour of a brush the window gave for a drop-down's background;
  // empty for any other brush.
  Colour BrushColour(HBRUSH brush) const;

  // Set, messages go here instead of into a message box (the test driver).
  std::function<void(Icon, const std::string&)> messageSink;
  // Set, the print dialog is this instead (the test driver).
  std::function<PrintOutcome(const Page&)> printSink;
  // Whether closing the window ends the message loop.
  bool quitOnClose = true;

  void ShowMessage(Icon icon, const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  void CentreWindow() override;
  void CloseWindow() override;
  // Defined with the drawing code, in record_sheet_gdi.cpp.
  PrintOutcome PrintRecordSheet(const Page& page) override;

  static constexpr int kFirstId = 1000;

 private:
  struct Binding {
    Control* control = nullptr;
    HWND hwnd = nullptr;
    HWND dropList = nullptr;  // a drop-down's list, for its colours
    int id = 0;
    std::vector<std::string> items;  // rows last put into a list
    std::string tip;                 // tool tip last given
    std::wstring tipText;
  };

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Create(Binding& b);
  void Layout();
  void MakeFonts();
  void FreeFonts();
  void FitClient();
  void RefreshOne(Binding& b);
  void RefreshMenu();
  void Command(WPARAM wp, LPARAM lp);
  void Paint();
  void OpenInputMethod(HWND edit);
  HBRUSH BrushFor(std::uint32_t rgb);
  template <typename F>
  void Act(F&& userAction);
  Binding* Find(const std::string& name);
  const Binding* Find(const std::string& name) const;
  Binding* FindId(int id);
  Binding* FindHwnd(HWND hwnd);
  const Binding* FindHwnd(HWND hwnd) const;
  int Scale(int logical) const;
  static constexpr int kListRow = 12;

  Form* form_ = nullptr;
  HWND hwnd_ = nullptr;
  HWND tooltips_ = nullptr;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  HFONT uiFont_ = nullptr;
  std::map<double, HFONT> labelFonts_;  // by point size
  std::map<std::uint32_t, HBRUSH> brushes_;
  std::vector<Binding> bindings_;
  std::vector<std::wstring> shownMenu_;  // the menu bar as last built
  bool refreshing_ = false;
  bool closed_ = false;
};

}  // namespace talvrin
