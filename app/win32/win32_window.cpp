/*
 * Presents a form's model as a real Win32 window and feeds what the user does there back to the
 * form. Attach pairs the model's controls with child windows through bindings_; Load and Show come
 * after it, then Run pumps messages. Native input arrives through TranslateKey or Command, goes to
 * one of the form's User functions, mostly by way of Act, and Refresh then copies the changed
 * model back onto the windows. Two flags guard this circle: refreshing_ drops the notifications
 * that Refresh itself provokes, and closed_ stops work on a window that is gone. Geometry is kept
 * at 96 dpi and scaled on use, so a change of resolution only needs new fonts and a new layout.
 */
#include "app/win32/win32_window.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/utf16.h"

namespace talvrin {

namespace {

constexpr int kDropRows = 12;  // rows a drop-down list shows when open
// No sizing border and no minimise or maximise box, so the user cannot resize the window.
// FitClient computes the outer size from this same style; the two must agree or the client area
// comes out wrong.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr const wchar_t* kClassName = L"MechTalvrinWindow";

// Text that cannot be converted becomes empty. The result is a temporary: its c_str() lasts only
// to the end of the full expression, which is enough for a SendMessageW call that contains it.
std::wstring W(const std::string& s) { return Utf8ToUtf16(s).value_or(std::wstring()); }

std::string U(const std::wstring& s) { return Utf16ToUtf8(s).value_or(std::string()); }

std::wstring WindowText(HWND hwnd) {
  // One more than the length, because GetWindowTextW counts the terminating null in the buffer
  // size. The length may be an overestimate, so the text is then cut to the characters really
  // copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

// Writes only on a difference. Setting an edit field's text moves its caret to the start and
// raises EN_CHANGE, so writing back what the user has just typed would disturb the typing.
void SetText(HWND hwnd, const std::string& text) {
  const std::wstring w = W(text);
  if (WindowText(hwnd) != w) SetWindowTextW(hwnd, w.c_str());
}

// The DPI calls of Windows 10; older systems have one DPI for everything.
struct DpiApi {
  UINT(WINAPI* forWindow)(HWND) = nullptr;
  BOOL(WINAPI* adjust)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL(WINAPI* metrics)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
  // Looks the functions up at run time, since linking to them directly would keep the program from
  // starting where user32 lacks them. A pointer left null tells the caller to take the older path.
  DpiApi() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    forWindow = reinterpret_cast<decltype(forWindow)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    adjust = reinterpret_cast<decltype(adjust)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
    metrics = reinterpret_cast<decltype(metrics)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SystemParametersInfoForDpi")));
  }
};

const DpiApi& Dpi() {
  static const DpiApi api;
  return api;
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? UINT(dpi) : 96;
}

// GetDpiForWindow returns 0 for a window it does not accept; that case, like a missing function,
// falls back to the system's DPI.
UINT WindowDpi(HWND hwnd) {
  if (Dpi().forWindow)
    if (const UINT dpi = Dpi().forWindow(hwnd)) return dpi;
  return SystemDpi();
}

UINT IconFor(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return MB_ICONERROR;
    case Icon::Warning:
      return MB_ICONWARNING;
    case Icon::Information:
      break;
  }
  return MB_ICONINFORMATION;
}

// A COLORREF holds red in its lowest byte, the reverse of the model's order: 0xFF8000 becomes
// 0x000080FF.
COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The controls are siblings on the client area; one inside a container in
// the model takes the container's state too.
const Control* ContainerOf(const WindowModel& m, const Control& c) {
  // Looks one level up only; the state or offset of a container's own container is not added in.
  return c.parent.empty() ? nullptr : m.Find(c.parent);
}

}  // namespace

Win32Window::Win32Window() = default;

// Form and user data are cleared before DestroyWindow, so that the messages it sends go to
// DefWindowProcW and not into a half-destroyed object. A menu attached to a window is destroyed
// with it, hence the separate DestroyMenu only when there is no window. Fonts and brushes go last,
// after the controls that use them.
Win32Window::~Win32Window() {
  form_ = nullptr;
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (menu_ && !hwnd_) DestroyMenu(menu_);
  FreeFonts();
  for (auto& [rgb, brush] : brushes_) DeleteObject(brush);
}

// Turns 96-dpi units into pixels, rounded to the nearest: at 144 dpi, 10 gives 15 and 7 gives 11
// (from 10.5).
int Win32Window::Scale(int logical) const { return MulDiv(logical, int(dpi_), 96); }

void Win32Window::Attach(Form& form) {
  // Set before the window is created, because Proc passes messages to Handle only when form_ is
  // there. The form must outlive its use here: the bindings point straight at its controls.
  form_ = &form;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32Window::Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  RegisterClassExW(&wc);  // a second window finds the class registered

  WindowModel& m = form_->model();
  // No WS_CLIPCHILDREN: a group box paints only under a parent without it.
  hwnd_ =
      CreateWindowExW(0, kClassName, W(m.caption).c_str(), kWindowStyle, CW_USEDEFAULT,
                      CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr, nullptr, instance, this);
  if (!hwnd_) return;
  // The DPI can be asked only of an existing window, so the window is created at a provisional,
  // unscaled size. Layout gives it the real one through FitClient.
  dpi_ = WindowDpi(hwnd_);
  // Starts as an empty bar; RefreshMenu fills it.
  menu_ = CreateMenu();
  SetMenu(hwnd_, menu_);

  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
  // Long tips wrap instead of running off the screen.
  SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, 400);

  bindings_.reserve(m.Controls().size());
  // Ids run on without gaps in the order of bindings_, and FindId turns an id into an index by
  // subtraction. Reordering or removing bindings later would send commands to the wrong control.
  int id = kFirstId;
  for (Control* c : m.Controls()) {
    Binding b;
    b.control = c;
    b.id = id++;
    bindings_.push_back(std::move(b));
  }
  // Needs dpi_, and must come before Layout, which hands the fonts to the controls.
  MakeFonts();
  // Containers first, everything else over them; each control above the
  // one made before it, so that cboCode covers txtCode and lstWeapon lies
  // over Picture1. The tab order is the model's, not this stacking order.
  for (Binding& b : bindings_)
    if (b.control->kind == Kind::Frame || b.control->kind == Kind::Panel) Create(b);
  for (Binding& b : bindings_)
    if (b.control->kind != Kind::Frame && b.control->kind != Kind::Panel) Create(b);
  Layout();
  Refresh();
}

// Makes the native window hidden, without text and of zero size; Layout places it, and RefreshOne
// fills and shows it. Lines and menu commands keep a null hwnd, which is why the other functions
// test it before use.
void Win32Window::Create(Binding& b) {
  const Control& c = *b.control;
  const wchar_t* cls = nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS, ex = 0;
  switch (c.kind) {
    case Kind::TextBox:
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      ex = WS_EX_CLIENTEDGE;
      break;
    case Kind::DropDown:
      cls = L"COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case Kind::ListBox:
      cls = L"LISTBOX";
      // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height Layout asks for; otherwise
      // Windows would shrink it to a whole number of rows. LBS_NOTIFY is what makes it report
      // selection changes to Command.
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      ex = WS_EX_CLIENTEDGE;
      break;
    case Kind::Button:
      cls = L"BUTTON";
      // Without BS_NOTIFY a button sends no BN_SETFOCUS, and the model would not learn that the
      // focus had moved to it.
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      break;
    case Kind::Option:
      cls = L"BUTTON";
      // The model decides which one is selected.
      style |= WS_TABSTOP | BS_RADIOBUTTON | BS_NOTIFY;
      // Marks where the group of option buttons begins, by the address of the model's first
      // option.
      if (&c == &form_->model().optMode[0]) style |= WS_GROUP;
      break;
    case Kind::Label:
      cls = L"STATIC";
      style |= SS_LEFT | SS_NOPREFIX;
      break;
    case Kind::Frame:
      cls = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case Kind::Panel:
      cls = L"STATIC";
      style |= SS_LEFT;
      ex = WS_EX_CLIENTEDGE;
      break;
    case Kind::Line:
    case Kind::Menu:
      return;  // painted, and in the menu bar
  }
  // For a child window the menu argument carries the control's id, which comes back in the low
  // word of WM_COMMAND's wParam.
  b.hwnd = CreateWindowExW(ex, cls, L"", style, 0, 0, 0, 0, hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (!b.hwnd) return;
  // Raises the control over those made before it, the stacking that Attach relies on. With
  // WS_CLIPSIBLINGS, the lower ones do not paint over it.
  SetWindowPos(b.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (c.kind == Kind::TextBox && !static_cast<const TextBoxControl&>(c).imeOn)
    ImmAssociateContextEx(b.hwnd, nullptr, 0);  // no input method: half-width digits only
  if (c.kind == Kind::DropDown) {
    // The open list of a drop-down is a window of its own. Its handle is kept so that FindHwnd can
    // lead from it back to the control, which the colouring in Handle needs.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(b.hwnd, &info)) b.dropList = info.hwndList;
  }
  if (c.kind == Kind::Button) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // The tool is named by its window handle, and the tooltip subclasses the button to see the
    // mouse by itself; the message loop need not relay anything.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(b.hwnd);
    b.tipText = W(c.tip);
    b.tip = c.tip;
    ti.lpszText = b.tipText.data();
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

// Creates the fonts for the current dpi_. It overwrites uiFont_ without freeing it, so a caller
// that runs it again must keep the old handle first, as the WM_DPICHANGED case does.
void Win32Window::MakeFonts() {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  bool got = false;
  if (Dpi().metrics) got = Dpi().metrics(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi_);
  if (!got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
    // These metrics are for the system's DPI and are brought to the window's: a height of -12 at
    // 96 dpi becomes -18 at 144.
    ncm.lfMessageFont.lfHeight = MulDiv(ncm.lfMessageFont.lfHeight, int(dpi_), int(SystemDpi()));
    got = true;
  }
  // The system's message font is its user-interface font for Japanese text.
  uiFont_ = got ? CreateFontIndirectW(&ncm.lfMessageFont)
                : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const Control* c : form_->model().Controls()) {
    if (c->kind != Kind::Label) continue;
    const LabelFont& f = static_cast<const LabelControl*>(c)->font;
    // Fonts are kept by point size alone, so the first label of a size sets the face and weight
    // for others of that size. It also means that sizes already in the map are not made anew.
    if (labelFonts_.count(f.points)) continue;
    LOGFONTW lf{};
    // A negative height asks for the size of the characters without the line's inner leading. A
    // point is 1/72 inch: at 96 dpi, 9 points give -12 and 11.25 give -15.
    lf.lfHeight = -static_cast<LONG>(std::lround(f.points * dpi_ / 72.0));
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const std::wstring face = W(f.family);
    // Copies at most one character less than the field holds; lf was zeroed, so a longer name is
    // cut and still ends in a null.
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    labelFonts_[f.points] = CreateFontIndirectW(&lf);
  }
}

void Win32Window::FreeFonts() {
  // The stock font belongs to the system and is not deleted. Handle and map are reset, so a second
  // call does nothing more.
  if (uiFont_ && uiFont_ != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(uiFont_);
  uiFont_ = nullptr;
  for (auto& [points, font] : labelFonts_) DeleteObject(font);
  labelFonts_.clear();
}

void Win32Window::Layout() {
  const WindowModel& m = form_->model();
  for (Binding& b : bindings_) {
    if (!b.hwnd) continue;
    const Control& c = *b.control;
    Geometry g = c.geometry;
    // Geometry inside a container is relative to it, but the windows all lie on the client area,
    // so the container's place is added before scaling. A left of 8 in a container at 100 gives
    // 108, or 162 pixels at 144 dpi.
    if (const Control* box = ContainerOf(m, c)) {
      g.left += box->geometry.left;
      g.top += box->geometry.top;
    }
    HFONT font = uiFont_;
    if (c.kind == Kind::Label) font = labelFonts_[static_cast<const LabelControl&>(c).font.points];
    // The font goes first, since list rows can take their height from it and the row heights are
    // read or set below. FALSE leaves the redraw to the InvalidateRect at the end.
    SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int height = Scale(g.height);
    if (c.kind == Kind::DropDown) {
      // The closed field is the model's height; the height given to a
      // drop-down list is its open list's as well.
      const int field = Scale(g.height);
      const int row = int(SendMessageW(b.hwnd, CB_GETITEMHEIGHT, 0, 0));
      // With a field of 20 pixels and rows of 16, this gives 20 + 12 * 16 + 2 = 214. The lower
      // bound of 1 covers a failed query, which returns -1.
      height = field + std::max(row, 1) * kDropRows + 2;
      SetWindowPos(b.hwnd, nullptr, Scale(g.left), Scale(g.top), Scale(g.width), height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // The field's frame around the item differs between systems: measure.
      SendMessageW(b.hwnd, CB_SETITEMHEIGHT, WPARAM(-1), field - 6);
      RECT r;
      GetWindowRect(b.hwnd, &r);
      // Corrects the first guess by the error measured. With a wanted field of 21 the guess is 15;
      // if the control then measures 23, the new item height is 15 + 21 - 23 = 13. The index -1
      // means the closed field, not a row.
      if (r.bottom - r.top != field)
        SendMessageW(b.hwnd, CB_SETITEMHEIGHT, WPARAM(-1), field - 6 + field - (r.bottom - r.top));
      continue;
    }
    // The rows the slot lists were sized for, the em of a 9-point font at
    // 96 dpi: every slot shows without a scroll bar, whatever the font.
    if (c.kind == Kind::ListBox) SendMessageW(b.hwnd, LB_SETITEMHEIGHT, 0, Scale(kListRow));
    SetWindowPos(b.hwnd, nullptr, Scale(g.left), Scale(g.top), Scale(g.width), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FitClient();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Sizes the window from the inside out: the scaled client area is fixed, and the frame and menu
// bar are added around it. The window stays where it is.
void Win32Window::FitClient() {
  RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  if (Dpi().adjust)
    Dpi().adjust(&r, kWindowStyle, TRUE, 0, dpi_);
  else
    AdjustWindowRectEx(&r, kWindowStyle, TRUE, 0);
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar can take another height than the one assumed above.
  RECT client;
  GetClientRect(hwnd_, &client);
  // What the client area still lacks after the first sizing. If the menu wraps onto a second line
  // and takes 20 pixels more than assumed, dy is 20 and the window grows by that much.
  const int dx = Scale(kClientWidth) - client.right, dy = Scale(kClientHeight) - client.bottom;
  if (dx || dy)
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Load() {
  if (!form_ || !hwnd_) return;
  form_->Load();
  // Asked after the form's handler has run, because a handler can call CloseWindow.
  if (!closed_) Refresh();
}

void Win32Window::Show(int how) {
  if (!hwnd_ || closed_) return;
  ShowWindow(hwnd_, how);
  UpdateWindow(hwnd_);
  // The focus was placed while the window was hidden.
  Refresh();
  if (const Binding* b = Find(form_->model().focus); b && b->hwnd) SetFocus(b->hwnd);
}

int Win32Window::Run() {
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure; comparing with > 0 ends the loop on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return closed_ ? 0 : int(msg.wParam);
}

// Offers Tab, Enter and the left and right arrows to the form before the control sees them. True
// means the key is used up and Run must not dispatch it; that includes a key the form refuses.
// Only NoSuchControl lets it through.
bool Win32Window::TranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !hwnd_ || closed_ || !form_) return false;
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  std::optional<Key> key;
  if (msg.wParam == VK_TAB && !ctrl && !alt) {
    // An open drop-down list keeps its keys.
    for (const Binding& b : bindings_)
      if (b.control->kind == Kind::DropDown && SendMessageW(b.hwnd, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    key = shift ? Key::ShiftTab : Key::Tab;
  } else if (msg.wParam == VK_RETURN && !ctrl && !alt && !shift) {
    key = Key::Enter;
  } else if ((msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) && !ctrl && !alt && !shift) {
    key = msg.wParam == VK_LEFT ? Key::Left : Key::Right;
  }
  if (!key) return false;
  // The starting value also stands when Act does not call the form, and the key then counts as
  // used up.
  UserResult result = UserResult::Refused;
  Act([&](Form& f) { result = f.UserKey(*key); });
  // Enter outside a button, an arrow outside the options: the control's own.
  return result != UserResult::NoSuchControl;
}

void Win32Window::OpenInputMethod(HWND edit) {
  // Hiragana: the Japanese input method open, native full-width characters.
  HIMC imc = ImmGetContext(edit);
  if (!imc) return;
  ImmSetOpenStatus(imc, TRUE);
  DWORD conversion = 0, sentence = 0;
  ImmGetConversionStatus(imc, &conversion, &sentence);
  // Changes only the three character-set bits and keeps the user's other settings. Half-width
  // katakana, 0x3, becomes full-width hiragana, 0x9.
  conversion = (conversion & ~IME_CMODE_KATAKANA) | IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
  ImmSetConversionStatus(imc, conversion, sentence);
  ImmReleaseContext(edit, imc);
}

// The gate for user actions. It ignores notifications that come while Refresh is writing to the
// controls, such as the EN_CHANGE after SetWindowTextW. Afterwards Refresh brings the window back
// in line with the model, also where the form turned the action down. closed_ is tested twice, as
// the action itself may close the window.
template <typename F>
void Win32Window::Act(F&& userAction) {
  if (!form_ || refreshing_ || closed_) return;
  userAction(*form_);
  if (!closed_) Refresh();
}

void Win32Window::Command(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  Binding* b = FindId(id);
  if (!b) return;
  const std::string name = b->control->name;
  // A zero lParam means the command comes from the menu, not from a control; its code is then 0,
  // while an accelerator would give 1.
  if (lp == 0) {
    if (b->control->kind == Kind::Menu && code == 0) Act([&](Form& f) { f.UserClick(name); });
    return;
  }
  HWND child = reinterpret_cast<HWND>(lp);
  // Notification codes have a meaning only together with the kind of control: 4 is focus gained
  // for a list box but focus lost for a combo box. So the kind picks the constant to compare with.
  const bool focusEvent = code == (b->control->kind == Kind::TextBox    ? EN_SETFOCUS
                                   : b->control->kind == Kind::DropDown ? CBN_SETFOCUS
                                   : b->control->kind == Kind::ListBox  ? LBN_SETFOCUS
                                                                        : BN_SETFOCUS);
  if (focusEvent) {
    if (b->control->kind == Kind::TextBox && static_cast<TextBoxControl*>(b->control)->imeOn)
      OpenInputMethod(child);
    // The user moved the focus (a click, a key); the model follows.
    if (form_ && !refreshing_ && !closed_) form_->UserFocus(name);
    return;
  }
  switch (b->control->kind) {
    case Kind::TextBox:
      if (code == EN_CHANGE) {
        const std::string text = U(WindowText(child));
        Act([&](Form& f) { f.UserType(name, text); });
      }
      break;
    case Kind::DropDown:
      if (code == CBN_SELCHANGE) {
        const int row = int(SendMessageW(child, CB_GETCURSEL, 0, 0));
        // A row of -1 means nothing is selected, and no pick is reported.
        if (row >= 0) Act([&](Form& f) { f.UserPick(name, row); });
      }
      break;
    case Kind::ListBox:
      if (code == LBN_SELCHANGE) {
        const int row = int(SendMessageW(child, LB_GETCURSEL, 0, 0));
        if (row >= 0) Act([&](Form& f) { f.UserPick(name, row); });
      }
      break;
    case Kind::Button:
      if (code == BN_CLICKED) Act([&](Form& f) { f.UserClick(name); });
      break;
    case Kind::Option:
      if (code == BN_CLICKED) Act([&](Form& f) { f.UserChoose(name); });
      break;
    default:
      break;
  }
}

// Brings the window in line with the model. The calls below send messages that arrive in Handle
// before they return, so refreshing_ must be set around them and a nested call does nothing.
// Controls come before the focus, because a disabled window cannot take it. Texts and states are
// written only where they differ, which keeps repeated calls free of flicker.
void Win32Window::Refresh() {
  if (!form_ || !hwnd_ || closed_ || refreshing_) return;
  refreshing_ = true;
  const WindowModel& m = form_->model();
  SetText(hwnd_, m.caption);
  for (Binding& b : bindings_) RefreshOne(b);
  RefreshMenu();
  // Hiding or disabling the focused control took the focus away natively.
  if (const Binding* b = Find(m.focus); b && b->hwnd) {
    if (GetFocus() != b->hwnd) SetFocus(b->hwnd);
  } else if (m.open && GetFocus() && IsChild(hwnd_, GetFocus())) {
    // The model has no focused control with a window, so the main window takes the keys instead of
    // a child that the model does not consider focused.
    SetFocus(hwnd_);
  }
  refreshing_ = false;
}

void Win32Window::RefreshOne(Binding& b) {
  if (!b.hwnd) return;
  const Control& c = *b.control;
  HWND h = b.hwnd;
  switch (c.kind) {
    case Kind::TextBox:
      SetText(h, c.text);
      break;
    case Kind::DropDown:
    case Kind::ListBox: {
      const auto& list = static_cast<const ListControl&>(c);
      const bool combo = c.kind == Kind::DropDown;
      const UINT reset = combo ? CB_RESETCONTENT : LB_RESETCONTENT;
      const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
      const UINT insert = combo ? CB_INSERTSTRING : LB_INSERTSTRING;
      const UINT remove = combo ? CB_DELETESTRING : LB_DELETESTRING;
      // b.items remembers the rows the native list was last given, so an unchanged list costs one
      // comparison and no messages.
      if (b.items != list.items) {
        SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        // With the same number of rows only the changed ones are replaced, which spares the list a
        // full reset and the loss of its scroll position. Going from A, B, C to A, X, C deletes
        // and inserts at row 1 alone.
        if (b.items.size() == list.items.size()) {
          for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (b.items[i] == list.items[i]) continue;
            SendMessageW(h, remove, i, 0);
            SendMessageW(h, insert, i, reinterpret_cast<LPARAM>(W(list.items[i]).c_str()));
          }
        } else {
          SendMessageW(h, reset, 0, 0);
          for (const std::string& item : list.items)
            SendMessageW(h, add, 0, reinterpret_cast<LPARAM>(W(item).c_str()));
        }
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(h, nullptr, TRUE);
        b.items = list.items;
      }
      const UINT get = combo ? CB_GETCURSEL : LB_GETCURSEL;
      const UINT set = combo ? CB_SETCURSEL : LB_SETCURSEL;
      // Runs after the rows, since deleting or resetting them can drop the native selection. Both
      // sides use -1 for no selection, and setting it raises no change notification.
      if (int(SendMessageW(h, get, 0, 0)) != list.Index())
        SendMessageW(h, set, WPARAM(list.Index()), 0);
      break;
    }
    case Kind::Button:
      SetText(h, c.caption);
      if (b.tip != c.tip) {
        b.tip = c.tip;
        b.tipText = W(c.tip);
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        // hwnd and uId together identify the tool and must match what Create registered.
        ti.hwnd = hwnd_;
        ti.uId = reinterpret_cast<UINT_PTR>(h);
        ti.lpszText = b.tipText.data();
        SendMessageW(tooltips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
      }
      break;
    case Kind::Option: {
      SetText(h, c.caption);
      const WPARAM check = static_cast<const OptionControl&>(c).value ? BST_CHECKED : BST_UNCHECKED;
      if (WPARAM(SendMessageW(h, BM_GETCHECK, 0, 0)) != check)
        SendMessageW(h, BM_SETCHECK, check, 0);
      break;
    }
    case Kind::Label:
    case Kind::Frame:
      SetText(h, c.caption);
      break;
    default:
      break;
  }
  bool visible = c.visible, enabled = c.enabled;
  if (const Control* box = ContainerOf(form_->model(), c)) {
    visible = visible && box->visible;
    enabled = enabled && box->enabled;
  }
  if (bool(IsWindowEnabled(h)) != enabled) EnableWindow(h, enabled);
  // Reads the control's own style bit. IsWindowVisible would also be false whenever the main
  // window is hidden, as it is before Show. SW_SHOWNA shows the control without activating it.
  if (bool(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != visible)
    ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::RefreshMenu() {
  // Win32 menus have no hidden items: the bar holds the shown commands.
  std::vector<std::wstring> shown;
  std::vector<const Binding*> commands;
  for (const Binding& b : bindings_) {
    const Control& c = *b.control;
    if (c.kind != Kind::Menu || !c.visible) continue;
    // A signature of what the bar shows for this command: id 105, enabled, with the caption Save
    // gives 105+Save. The menu is rebuilt only when the list of signatures changes.
    shown.push_back(std::to_wstring(b.id) + (c.enabled ? L"+" : L"-") + W(c.caption));
    commands.push_back(&b);
  }
  if (shown == shownMenu_) return;
  while (GetMenuItemCount(menu_) > 0) RemoveMenu(menu_, 0, MF_BYPOSITION);
  for (const Binding* b : commands)
    AppendMenuW(menu_, MF_STRING | (b->control->enabled ? MF_ENABLED : MF_GRAYED), UINT_PTR(b->id),
                W(b->control->caption).c_str());
  shownMenu_ = std::move(shown);
  DrawMenuBar(hwnd_);
  // More or fewer commands can change the height of the bar, which would otherwise be taken from
  // the client area.
  FitClient();
}

// Draws the model's lines, which have no windows of their own. BeginPaint also marks the area as
// painted; without it Windows would keep sending WM_PAINT.
void Win32Window::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const int thick = std::max(1, Scale(1));
  for (const Control* c : form_->model().Controls()) {
    if (c->kind != Kind::Line || !c->visible) continue;
    const auto* l = static_cast<const LineControl*>(c);
    const int colour = l->style == LineStyle::Shadow      ? COLOR_BTNSHADOW
                       : l->style == LineStyle::Highlight ? COLOR_BTNHIGHLIGHT
                                                          : COLOR_WINDOWTEXT;
    const Geometry& g = l->geometry;
    // Both end points drawn, as the form's lines always were.
    RECT r{Scale(std::min(g.left, g.x2)), Scale(std::min(g.top, g.y2)), 0, 0};
    // FillRect leaves out the right and bottom edges, so the thickness is added to both. A line
    // from (10, 20) to (50, 20) at 96 dpi fills 10 to 51 by 20 to 21. Filling a rectangle suits
    // only horizontal and vertical lines.
    r.right = Scale(std::max(g.left, g.x2)) + thick;
    r.bottom = Scale(std::max(g.top, g.y2)) + thick;
    FillRect(dc, &r, GetSysColorBrush(colour));
  }
  EndPaint(hwnd_, &ps);
}

// One brush per colour, kept until the destructor. Windows paints with it after the message
// handler has returned and does not free it, so it cannot be a local object.
HBRUSH Win32Window::BrushFor(std::uint32_t rgb) {
  auto it = brushes_.find(rgb);
  if (it == brushes_.end()) it = brushes_.emplace(rgb, CreateSolidBrush(Rgb(rgb))).first;
  return it->second;
}

// Answers only for brushes made by BrushFor; others give an empty colour. The value is read back
// from GDI and turned into 0xRRGGBB order, so it tells what the brush really paints.
Colour Win32Window::BrushColour(HBRUSH brush) const {
  for (const auto& [rgb, own] : brushes_) {
    if (own != brush) continue;
    LOGBRUSH lb{};
    if (!GetObjectW(brush, sizeof lb, &lb)) return std::nullopt;
    return std::uint32_t(GetRValue(lb.lbColor)) << 16 | std::uint32_t(GetGValue(lb.lbColor)) << 8 |
           GetBValue(lb.lbColor);
  }
  return std::nullopt;
}

LRESULT CALLBACK Win32Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE brings the object passed to CreateWindowExW. Messages sent before it find no
  // object and take the default path. hwnd_ is stored here because Handle can run before
  // CreateWindowExW returns.
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->form_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

LRESULT Win32Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      Command(wp, lp);
      return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: {
      HWND child = reinterpret_cast<HWND>(lp);
      // The message may name the drop-down or its open list; FindHwnd accepts both. The background
      // behind the letters and the returned brush need the same colour, or the text would stand in
      // differently coloured boxes.
      const Binding* b = FindHwnd(child);
      if (b && b->control->kind == Kind::DropDown && b->control->back) {
        const std::uint32_t rgb = *b->control->back;
        SetBkColor(reinterpret_cast<HDC>(wp), Rgb(rgb));
        return reinterpret_cast<LRESULT>(BrushFor(rgb));
      }
      break;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CLOSE:
      // The close box: the form ends the program.
      if (form_->model().open)
        form_->UserClose();
      else
        CloseWindow();
      // Returning here keeps DefWindowProcW from destroying the window by itself; whether it
      // closes is up to the form.
      return 0;
    case WM_DESTROY:
      closed_ = true;
      // Posts the WM_QUIT that ends Run. With quitOnClose off, the thread's message loop outlives
      // the window.
      if (quitOnClose) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      hwnd_ = nullptr;
      menu_ = nullptr;  // destroyed with the window
      break;
    case WM_GETMINMAXINFO: {
      // At a high resolution on a small screen the window may be taller
      // than the screen; its client area keeps the layout's size even so.
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
      AdjustWindowRectEx(&r, kWindowStyle, TRUE, 0);
      // Raises the system's limit to twice the unscaled window size where that is larger, and
      // never lowers it.
      info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, 2 * (r.right - r.left));
      info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, 2 * (r.bottom - r.top));
      return 0;
    }
    case WM_DPICHANGED: {
      // Must be stored first, as Scale and MakeFonts read it. The rectangle Windows suggests
      // settles the position; its size is then adjusted by FitClient through Layout.
      dpi_ = HIWORD(wp);
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // The controls take the new fonts before the old ones go.
      const HFONT oldUi = uiFont_;
      std::map<double, HFONT> oldLabels;
      // Emptying the map is what makes MakeFonts create the labels' fonts again, since it skips
      // sizes it finds there.
      oldLabels.swap(labelFonts_);
      MakeFonts();
      Layout();
      if (oldUi && oldUi != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(oldUi);
      for (auto& [points, font] : oldLabels) DeleteObject(font);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void Win32Window::ShowMessage(Icon icon, const std::string& text) {
  // When a sink is set it receives the message and no box appears, so the call does not wait for a
  // user.
  if (messageSink) {
    messageSink(icon, text);
    return;
  }
  // The window behind the box shows what the handler has done so far; at
  // start-up the box comes before the window.
  Refresh();
  // A hidden window is not used as owner. Without an owner, MB_TASKMODAL takes over the blocking
  // of this thread's other windows.
  HWND owner = hwnd_ && IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
  MessageBoxW(owner, W(text).c_str(), W(kMessageTitle).c_str(),
              MB_OK | IconFor(icon) | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

void Win32Window::MoveFocus(const std::string&) {
  // The model holds the new focus; the handler may just have shown or
  // enabled the control that takes it.
  Refresh();
}

// Centres within the work area, which leaves out the taskbar, of the monitor the window is on. The
// area's own origin counts: on a monitor starting at 1920 and 1920 wide, a window of 601 gets 1920
// + 659.5, rounded to 2580.
void Win32Window::CentreWindow() {
  if (!hwnd_) return;
  RECT w;
  GetWindowRect(hwnd_, &w);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi)) return;
  const RECT& a = mi.rcWork;
  const double top = a.top + ((a.bottom - a.top) - (w.bottom - w.top)) / 2.0;
  const double left = a.left + ((a.right - a.left) - (w.right - w.left)) / 2.0;
  SetWindowPos(hwnd_, nullptr, int(std::lround(left)), int(std::lround(top)), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::CloseWindow() {
  if (hwnd_ && !closed_) DestroyWindow(hwnd_);
  // DestroyWindow has normally set this already through WM_DESTROY; the line covers the case where
  // there was no window to destroy.
  closed_ = true;
}

// Null for an unknown name, and also for lines and menu commands, which have no window. ControlId
// still gives an id for those.
HWND Win32Window::ControlWindow(const std::string& control) const {
  const Binding* b = Find(control);
  return b ? b->hwnd : nullptr;
}

int Win32Window::ControlId(const std::string& control) const {
  const Binding* b = Find(control);
  return b ? b->id : 0;
}

const Control* Win32Window::ControlOf(HWND hwnd) const {
  const Binding* b = FindHwnd(hwnd);
  return b ? b->control : nullptr;
}

Win32Window::Binding* Win32Window::Find(const std::string& name) {
  for (Binding& b : bindings_)
    if (b.control->name == name) return &b;
  return nullptr;
}

const Win32Window::Binding* Win32Window::Find(const std::string& name) const {
  // Shares the search with the non-const overload, which changes nothing in the object.
  return const_cast<Win32Window*>(this)->Find(name);
}

Win32Window::Binding* Win32Window::FindId(int id) {
  const int i = id - kFirstId;
  return i >= 0 && i < int(bindings_.size()) ? &bindings_[std::size_t(i)] : nullptr;
}

Win32Window::Binding* Win32Window::FindHwnd(HWND hwnd) {
  // Needed because lines and menus have a null hwnd and dropList is null for controls without an
  // open list; a null handle would match one of them.
  if (!hwnd) return nullptr;
  for (Binding& b : bindings_)
    if (b.hwnd == hwnd || b.dropList == hwnd) return &b;
  return nullptr;
}

const Win32Window::Binding* Win32Window::FindHwnd(HWND hwnd) const {
  return const_cast<Win32Window*>(this)->FindHwnd(hwnd);
}

}  // namespace talvrin
