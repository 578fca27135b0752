// frmTalvrin as a plain Win32 window: a view of the window model. One
// native control per control of the model; what the user does goes to the
// Form, and the model is copied back into the controls afterwards.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/form/form.h"

namespace talvrin {

class Win32Window : public FormServices {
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
  // The native control of a control of the model, made now if the window
  // has not needed it yet; null for lines and menus. A label, frame or
  // panel is painted by the window: its control is a hidden window of the
  // same text, for screen readers.
  HWND ControlWindow(const std::string& control);
  // What the window last painted of a control it paints itself (labels,
  // frames, panels, lines); null for any other control.
  struct Drawn {
    bool visible = false, enabled = true;
    std::string caption;
  };
  const Drawn* DrawnState(const std::string& control) const;
  // The font the window draws a text in: a drop-down's closed field, a list
  // box's row. The control's own font, or a narrower cut of it where the
  // text would not fit.
  HFONT TextFont(const std::string& control, const std::string& text);
  // How far a list row's text lies inside its row, on either side.
  int TextInset() const { return Scale(kTextInset); }
  // What the first frame can do without: the tool tips and the hidden
  // windows of the painted controls. Made once the first frame is on the
  // screen, or when first asked for.
  void FinishStartUp();
  // The command id of a control: its child-window id, or its menu item's.
  int ControlId(const std::string& control) const;
  // The control a native window belongs to (a drop-down's own list too).
  const Control* ControlOf(HWND hwnd) const;
  HMENU Menu() const { return menu_; }
  HWND Tooltips();
  // The colour of a brush the window gave for a drop-down's background;
  // empty for any other brush.
  Colour BrushColour(HBRUSH brush) const;

  // Set, messages go here instead of into a message box (the test driver).
  std::function<void(Icon, const std::string&)> messageSink;
  // Set, the print dialog is this instead (the test driver).
  std::function<PrintOutcome(const Page&)> printSink;
  // Set, the save dialog is this instead, and this runs once a text is on
  // the clipboard (the test driver).
  std::function<std::optional<std::string>(const std::string&)> textPathSink;
  std::function<void()> copiedSink;
  // Set, the force dialog and its print dialog are these instead.
  std::function<void(ForceDialog&)> forceDialogSink;
  std::function<PrintOutcome(const std::vector<Page>&)> pagesSink;
  // Whether closing the window ends the message loop.
  bool quitOnClose = true;

  void ShowMessage(Icon icon, const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  void CentreWindow() override;
  void CloseWindow() override;
  // Defined with the drawing code, in record_sheet_gdi.cpp.
  PrintOutcome PrintRecordSheet(const Page& page) override;
  // CF_UNICODETEXT and GetSaveFileNameW, in text_output.cpp.
  PrintOutcome CopyText(const std::string& text) override;
  std::optional<std::string> AskTextPath(const std::string& name) override;
  PrintOutcome PrintPages(const std::vector<Page>& pages) override;
  // The dialog 部隊の記録シート, made now (force_dialog_win32.cpp).
  void ShowForceDialog(ForceDialog& dialog) override;

  static constexpr int kFirstId = 1000;

 private:
  struct Binding {
    Control* control = nullptr;
    HWND hwnd = nullptr;
    HWND dropList = nullptr;  // a drop-down's list, for its colours
    int id = 0;
    int rank = 0;                    // stacking: a higher rank lies above
    bool painted = false;            // drawn by the main window
    Drawn drawn;                     // what was painted, if painted
    std::vector<std::string> items;  // rows last put into a list
    std::string tip;                 // tool tip last given
    std::wstring tipText;
    bool hasTip = false;  // the tool tips know the button
  };

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Create(Binding& b);
  void Realize(Binding& b);
  void AddTip(Binding& b);
  void Place(Binding& b);
  void FitField(Binding& b);
  void Restack(Binding& b);
  bool Shown(const Control& c) const;
  bool Enabled(const Control& c) const;
  RECT Area(const Control& c) const;
  RECT PaintedArea(const Control& c) const;
  void Layout();
  void MakeFonts();
  // Every font the window has made, released together.
  struct Fonts {
    HFONT ui = nullptr;
    std::map<double, HFONT> labels;                 // by point size
    std::map<std::pair<HFONT, int>, HFONT> narrow;  // by font and character width
  };
  static void FreeFonts(Fonts& fonts);
  void FitClient();
  RECT FrameFor(UINT dpi) const;
  void RefreshOne(Binding& b);
  void RefreshMenu();
  void Command(WPARAM wp, LPARAM lp);
  void Paint();
  void PaintControl(HDC dc, const Binding& b);
  void Measure(MEASUREITEMSTRUCT& mi);
  void DrawRow(const DRAWITEMSTRUCT& di);
  HFONT FontOf(const Control& c) const;
  HFONT Fitted(HDC dc, HFONT base, const std::wstring& text, int space);
  void SetDropWidth(Binding& b);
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
  static constexpr int kTextInset = 2;
  static constexpr UINT_PTR kFinishTimer = 1;

  Form* form_ = nullptr;
  HWND hwnd_ = nullptr;
  HWND tooltips_ = nullptr;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  int rowHeight_ = 12;  // a drop-down row: one line of the system's font
  int fieldFrame_ = 6;  // a drop-down's height over its field's item height
  Fonts fonts_;
  std::map<std::uint32_t, HBRUSH> brushes_;
  std::vector<Binding> bindings_;
  std::vector<std::wstring> shownMenu_;  // the menu bar as last built
  bool refreshing_ = false;
  bool closed_ = false;
  bool finished_ = false;  // FinishStartUp has run
};

}  // namespace talvrin
