#include "tests/views/win32/native_driver.h"

#include <commctrl.h>

#include "views/win32/wide_text.h"

namespace talvrin {

namespace {

std::string Row(HWND hwnd, bool combo, int i) {
  const auto length = SendMessageW(hwnd, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(i), 0);
  if (length < 0) return std::string();
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(hwnd, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return Utf8(text);
}

// What a user's choice of a row sends: the new selection, then the
// notification the control sends its parent.
void Select(HWND hwnd, bool combo, int row) {
  SendMessageW(hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(row), 0);
  const WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
  SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
               reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

std::string ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return std::string();
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  CloseClipboard();
  std::wstring lf;
  for (const wchar_t c : text)
    if (c != L'\r') lf += c;
  return Utf8(lf);
}

bool UseOwnDesktop() {
  const std::wstring name = L"talvrin-" + std::to_wstring(GetCurrentProcessId());
  // Wine shows a new desktop as a virtual desktop of the size its registry
  // names; without one, 800 x 600, too small for the window, and its display
  // set-up can fail. Windows has no such key and no such desktop.
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
      const wchar_t size[] = L"1280x1024";
      RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size),
                     sizeof size);
      RegCloseKey(key);
    }
  }
  HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop) return false;
  if (SetThreadDesktop(desktop)) return true;
  CloseDesktop(desktop);
  return false;
}

NativeDriver::NativeDriver(std::ostream& out, std::string defaultFolder)
    : Driver(out, std::move(defaultFolder)) {}

NativeDriver::~NativeDriver() {
  view_.reset();
  nativeForm_.reset();
}

Form& NativeDriver::Open(const std::string& folder) {
  UseOwnDesktop();  // without one, the window shares the default desktop
  view_ = std::make_unique<Win32Window>();
  // The driver answers every message box with OK at once, as it prints it.
  view_->messageSink = [this](Icon icon, const std::string& text) { ShowMessage(icon, text); };
  view_->quitOnClose = false;
  // The print dialog too: the driver says it opened and cancels it.
  view_->printSink = [this](const Page& page) { return PrintRecordSheet(page); };
  view_->textPathSink = [this](const std::string& name) { return AskTextPath(name); };
  // What the clipboard holds, read back, is what the transcript counts.
  view_->copiedSink = [this] { Driver::CopyText(ClipboardText()); };
  // And the force dialog: the script plays its model, as with the text view.
  view_->forceDialogSink = [this](ForceDialog& dialog) { ShowForceDialog(dialog); };
  view_->pagesSink = [this](const std::vector<Page>& pages) { return PrintPages(pages); };
  nativeForm_ = std::make_unique<Form>(*view_);
  view_->Attach(*nativeForm_);
  nativeForm_->dataFile().folder = folder;
  view_->Load();
  view_->Show(SW_SHOWNORMAL);
  Pump();
  return *nativeForm_;
}

void NativeDriver::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (view_->TranslateKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool NativeDriver::Reachable(HWND hwnd) const {
  HWND top = view_->Handle();
  if (!hwnd || !top) return false;
  for (HWND h = hwnd; h && h != top; h = GetParent(h))
    if (!(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) || !IsWindowEnabled(h)) return false;
  return IsWindowEnabled(top);
}

UserResult NativeDriver::Type(const std::string& control, const std::string& text) {
  if (!nativeForm_->model().Find<TextBoxControl>(control)) return UserResult::NoSuchControl;
  HWND edit = view_->ControlWindow(control);
  if (!Reachable(edit)) return UserResult::Refused;
  // A click into the box, then the whole text replaced: the edit control
  // tells its parent of the change (EN_CHANGE) as typing does.
  SetFocus(edit);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  Pump();
  return UserResult::Done;
}

UserResult NativeDriver::Pick(const std::string& control, int row) {
  const ListControl* list = nativeForm_->model().Find<ListControl>(control);
  if (!list) return UserResult::NoSuchControl;
  HWND hwnd = view_->ControlWindow(control);
  const bool combo = list->kind == Kind::DropDown;
  const int count = int(SendMessageW(hwnd, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  if (row < 0 || row >= count || !Reachable(hwnd)) return UserResult::Refused;
  SetFocus(hwnd);
  Select(hwnd, combo, row);
  Pump();
  return UserResult::Done;
}

UserResult NativeDriver::Choose(const std::string& control) {
  if (!nativeForm_->model().Find<OptionControl>(control)) return UserResult::NoSuchControl;
  HWND option = view_->ControlWindow(control);
  if (!Reachable(option)) return UserResult::Refused;
  SendMessageW(option, BM_CLICK, 0, 0);
  Pump();
  return UserResult::Done;
}

UserResult NativeDriver::Click(const std::string& control) {
  const CommandControl* c = nativeForm_->model().Find<CommandControl>(control);
  if (!c) return UserResult::NoSuchControl;
  if (c->kind == Kind::Menu) {
    // Only a command the menu bar shows, enabled, can be clicked.
    const int id = view_->ControlId(control);
    const UINT state = GetMenuState(view_->Menu(), UINT(id), MF_BYCOMMAND);
    if (state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED)) ||
        !IsWindowEnabled(view_->Handle()))
      return UserResult::Refused;
    SendMessageW(view_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  } else {
    HWND button = view_->ControlWindow(control);
    if (!Reachable(button)) return UserResult::Refused;
    SendMessageW(button, BM_CLICK, 0, 0);
  }
  Pump();
  return UserResult::Done;
}

UserResult NativeDriver::Press(Key key) {
  // The key goes where the keyboard goes: the focused control, or the
  // window when none has the focus; Shift held as the thread sees it.
  HWND target = GetFocus();
  if (!target || (target != view_->Handle() && !IsChild(view_->Handle(), target)))
    target = view_->Handle();
  if (!target) return UserResult::Refused;
  const bool undo = key == Key::CtrlZ, redo = key == Key::CtrlY || key == Key::CtrlShiftZ;
  const WPARAM vk = key == Key::Enter                             ? VK_RETURN
                    : key == Key::Left                            ? VK_LEFT
                    : key == Key::Right                           ? VK_RIGHT
                    : key == Key::CtrlZ || key == Key::CtrlShiftZ ? 'Z'
                    : key == Key::CtrlY                           ? 'Y'
                                                                  : VK_TAB;
  // A key of a grayed menu command does nothing: refused, as a click on it.
  bool grayed = false;
  if (undo || redo) {
    const UINT id = UINT(view_->ControlId(undo ? "mnuUndo" : "mnuRedo"));
    const UINT state = GetMenuState(view_->Menu(), id, MF_BYCOMMAND);
    grayed = state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED));
  }
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE shift = keys[VK_SHIFT], control = keys[VK_CONTROL];
  keys[VK_SHIFT] = key == Key::ShiftTab || key == Key::CtrlShiftZ ? 0x80 : 0;
  keys[VK_CONTROL] = undo || redo ? 0x80 : 0;
  SetKeyboardState(keys);
  const UINT scan = MapVirtualKeyW(UINT(vk), MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, vk, LPARAM(1 | scan << 16));
  PostMessageW(target, WM_KEYUP, vk, LPARAM(1 | scan << 16 | 3u << 30));
  Pump();
  keys[VK_SHIFT] = shift;
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
  return grayed ? UserResult::Refused : UserResult::Done;
}

void NativeDriver::Close() {
  if (view_->Handle()) SendMessageW(view_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
}

bool NativeDriver::IsOpen() const { return view_->Handle() && IsWindow(view_->Handle()); }

std::string NativeDriver::Caption() const {
  // After closing, the window is gone; its caption was the model's.
  return IsOpen() ? Utf8(WindowText(view_->Handle())) : nativeForm_->model().caption;
}

std::string NativeDriver::Focus() const {
  if (!IsOpen()) return std::string();
  const Control* c = view_->ControlOf(GetFocus());
  return c ? c->name : std::string();
}

SeenControl NativeDriver::See(const Control& c) const {
  SeenControl seen;
  if (!IsOpen()) return Driver::See(c);
  if (c.kind == Kind::Menu || c.kind == Kind::Submenu) {
    const UINT id = UINT(view_->ControlId(c.name));
    const UINT state = GetMenuState(view_->Menu(), id, MF_BYCOMMAND);
    seen.visible = state != UINT(-1);
    if (!seen.visible) {
      // Not in the bar: the command as the window would put it there.
      seen.caption = c.caption;
      seen.enabled = c.enabled;
      return seen;
    }
    seen.enabled = !(state & (MF_GRAYED | MF_DISABLED));
    wchar_t text[256] = {};
    GetMenuStringW(view_->Menu(), id, text, 256, MF_BYCOMMAND);
    // The caption, without the key the menu shows after a tab.
    std::wstring caption = text;
    seen.caption = Utf8(caption.substr(0, caption.find(L'\t')));
    return seen;
  }
  if (const Win32Window::Drawn* drawn = view_->DrawnState(c.name)) {
    // Labels, frames, the panel and the lines: what the window painted.
    seen = Driver::See(c);
    seen.visible = drawn->visible;
    seen.enabled = drawn->enabled;
    seen.caption = c.kind == Kind::Panel ? std::string() : drawn->caption;
    return seen;
  }
  HWND hwnd = view_->ControlWindow(c.name);
  if (!hwnd) return Driver::See(c);
  seen.visible = GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE;
  seen.enabled = IsWindowEnabled(hwnd);
  switch (c.kind) {
    case Kind::TextBox:
      seen.text = Utf8(WindowText(hwnd));
      break;
    case Kind::DropDown:
    case Kind::ListBox: {
      const bool combo = c.kind == Kind::DropDown;
      seen.index = int(SendMessageW(hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
      const int count = int(SendMessageW(hwnd, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) seen.items.push_back(Row(hwnd, combo, i));
      if (combo) {
        // The background is what the window paints the field with.
        HDC dc = CreateCompatibleDC(nullptr);
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(view_->Handle(), WM_CTLCOLORLISTBOX,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(hwnd)));
        DeleteDC(dc);
        seen.back = view_->BrushColour(brush);
      }
      break;
    }
    case Kind::Button: {
      seen.caption = Utf8(WindowText(hwnd));
      wchar_t tip[512] = {};
      TOOLINFOW ti{};
      ti.cbSize = sizeof ti;
      ti.hwnd = view_->Handle();
      ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
      ti.lpszText = tip;
      SendMessageW(view_->Tooltips(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
      seen.tip = Utf8(tip);
      break;
    }
    case Kind::Option:
      seen.value = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
      break;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Panel:
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      break;
  }
  return seen;
}

}  // namespace talvrin
