#include "views/win32/win32_window.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "views/win32/force_dialog_win32.h"
#include "views/win32/wide_text.h"

namespace talvrin {

namespace {

constexpr int kDropRows = 12;  // rows a drop-down list shows when open
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr const wchar_t* kClassName = L"MechTalvrinWindow";

void SetText(HWND hwnd, const std::string& text) {
  const std::wstring w = Wide(text);
  if (WindowText(hwnd) != w) SetWindowTextW(hwnd, w.c_str());
}

// The DPI calls of Windows 10; older systems have one DPI for everything.
struct DpiApi {
  UINT(WINAPI* forWindow)(HWND) = nullptr;
  BOOL(WINAPI* adjust)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL(WINAPI* metrics)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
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

COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The controls are siblings on the client area; one inside a container in
// the model takes the container's state too.
const Control* ContainerOf(const WindowModel& m, const Control& c) {
  return c.parent.empty() ? nullptr : m.Find(c.parent);
}

// Where a window of `size` starts on the span from `from` to `to`: centred;
// one larger than the span starts at its start, so that the caption of a
// window taller than the work area stays on the screen.
int Centred(LONG from, LONG to, LONG size) {
  return size >= to - from ? int(from) : int(std::lround(from + ((to - from) - size) / 2.0));
}

bool IsContainer(Kind k) { return k == Kind::Frame || k == Kind::Panel; }

// Drawn by the main window, as such forms always drew their labels and
// lines: far fewer windows to make before the first frame.
bool IsPainted(Kind k) { return IsContainer(k) || k == Kind::Label || k == Kind::Line; }

}  // namespace

Win32Window::Win32Window() = default;

Win32Window::~Win32Window() {
  form_ = nullptr;
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (menu_ && !hwnd_) DestroyMenu(menu_);
  FreeFonts(fonts_);
  for (auto& [rgb, brush] : brushes_) DeleteObject(brush);
}

int Win32Window::Scale(int logical) const { return MulDiv(logical, int(dpi_), 96); }

void Win32Window::Attach(Form& form) {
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
  // Shared: the system owns the icons and frees them.
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  // A second window finds the class registered; any other failure leaves
  // no window.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;

  WindowModel& m = form_->model();
  const int count = int(m.Controls().size());
  bindings_.reserve(m.Controls().size());
  int id = kFirstId;
  for (Control* c : m.Controls()) {
    Binding b;
    b.control = c;
    b.id = id;
    // Containers at the bottom, everything else over them in the model's
    // order, so that cboCode covers txtCode and lstWeapon lies over Picture1.
    b.rank = (IsContainer(c->kind) ? -count : 0) + (id - kFirstId);
    b.painted = IsPainted(c->kind);
    ++id;
    bindings_.push_back(std::move(b));
  }
  // The window made at its size and place, its menu bar in it: every later
  // move of a top-level window is several trips to the window system.
  dpi_ = SystemDpi();
  menu_ = CreateMenu();
  RefreshMenu();
  const RECT frame = FrameFor(dpi_);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // No WS_CLIPCHILDREN: the frames and the panel painted here lie under
  // their controls, which paint over them.
  hwnd_ = CreateWindowExW(
      0, kClassName, Wide(m.caption).c_str(), kWindowStyle, Centred(work.left, work.right, width),
      Centred(work.top, work.bottom, height), width, height, nullptr, menu_, instance, this);
  if (!hwnd_) {
    DestroyMenu(menu_);
    menu_ = nullptr;
    return;
  }
  dpi_ = WindowDpi(hwnd_);
  MakeFonts();
  // The windows of the first frame only, top of the stacking first: a new
  // window goes below its siblings. A hidden control gets its window when
  // first shown. The tab order is the model's, not the stacking order.
  std::vector<Binding*> now;
  for (Binding& b : bindings_)
    if (!b.painted && Shown(*b.control)) now.push_back(&b);
  std::sort(now.begin(), now.end(),
            [](const Binding* a, const Binding* b) { return a->rank > b->rank; });
  for (Binding* b : now) Create(*b);
  Refresh();
  FitClient();
}

bool Win32Window::Shown(const Control& c) const {
  const Control* box = ContainerOf(form_->model(), c);
  return c.visible && (!box || box->visible);
}

bool Win32Window::Enabled(const Control& c) const {
  const Control* box = ContainerOf(form_->model(), c);
  return c.enabled && (!box || box->enabled);
}

RECT Win32Window::Area(const Control& c) const {
  Geometry g = c.geometry;
  if (const Control* box = ContainerOf(form_->model(), c)) {
    g.left += box->geometry.left;
    g.top += box->geometry.top;
  }
  const int left = Scale(g.left), top = Scale(g.top);
  return RECT{left, top, left + Scale(g.width), top + Scale(g.height)};
}

HFONT Win32Window::FontOf(const Control& c) const {
  if (c.kind == Kind::Label) {
    auto it = fonts_.labels.find(static_cast<const LabelControl&>(c).font.points);
    if (it != fonts_.labels.end()) return it->second;
  }
  return fonts_.ui;
}

void Win32Window::Create(Binding& b) {
  const Control& c = *b.control;
  const wchar_t* cls = nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS, ex = 0;
  std::string text;
  switch (c.kind) {
    case Kind::TextBox:
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      ex = WS_EX_CLIENTEDGE;
      text = c.text;
      break;
    case Kind::DropDown:
      cls = L"COMBOBOX";
      // Drawn here: the field keeps the model's colour when disabled, and
      // a name too long for it is drawn narrower.
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      break;
    case Kind::ListBox:
      cls = L"LISTBOX";
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
               LBS_HASSTRINGS;
      ex = WS_EX_CLIENTEDGE;
      break;
    case Kind::Button:
      cls = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      text = c.caption;
      break;
    case Kind::Option:
      cls = L"BUTTON";
      // The model decides which one is selected.
      style |= WS_TABSTOP | BS_RADIOBUTTON | BS_NOTIFY;
      if (&c == &form_->model().optMode[0]) style |= WS_GROUP;
      text = c.caption;
      break;
    case Kind::Label:
      cls = L"STATIC";
      style |= SS_LEFT | SS_NOPREFIX;
      text = c.caption;
      break;
    case Kind::Frame:
      cls = L"BUTTON";
      style |= BS_GROUPBOX;
      text = c.caption;
      break;
    case Kind::Panel:
      cls = L"STATIC";
      style |= SS_LEFT;
      ex = WS_EX_CLIENTEDGE;
      break;
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      return;  // painted, and in the menu bar
  }
  // A painted control's window stays hidden: the main window draws it.
  if (!b.painted && Shown(c)) style |= WS_VISIBLE;
  if (!Enabled(c)) style |= WS_DISABLED;
  const RECT r = Area(c);
  int height = r.bottom - r.top;
  // The height given to a drop-down list is its open list's as well.
  if (c.kind == Kind::DropDown) height += rowHeight_ * kDropRows + 2;
  const bool quiet = refreshing_;
  refreshing_ = true;  // what a new control tells its parent is no user's doing
  b.hwnd = CreateWindowExW(ex, cls, Wide(text).c_str(), style, r.left, r.top, r.right - r.left,
                           height, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (b.hwnd) {
    SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
    if (c.kind == Kind::TextBox && !static_cast<const TextBoxControl&>(c).imeOn)
      ImmAssociateContextEx(b.hwnd, nullptr, 0);  // no input method: half-width digits only
    if (c.kind == Kind::DropDown) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      if (GetComboBoxInfo(b.hwnd, &info)) b.dropList = info.hwndList;
      // The field's frame around the item, as this system draws it: the
      // next drop-down is made at the right height at once.
      RECT field;
      GetWindowRect(b.hwnd, &field);
      const int asked = std::max(1, Scale(c.geometry.height) - fieldFrame_);
      if (field.bottom - field.top != Scale(c.geometry.height)) {
        fieldFrame_ = field.bottom - field.top - asked;
        FitField(b);
      }
    }
    if (c.kind == Kind::Button) {
      b.tip = c.tip;
      b.tipText = Wide(c.tip);
      AddTip(b);
    }
  }
  refreshing_ = quiet;
}

void Win32Window::Restack(Binding& b) {
  // Below the nearest window that lies above it in the stacking order.
  const Binding* above = nullptr;
  for (const Binding& o : bindings_)
    if (o.hwnd && &o != &b && o.rank > b.rank && (!above || o.rank < above->rank)) above = &o;
  SetWindowPos(b.hwnd, above ? above->hwnd : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Window::Realize(Binding& b) {
  if (b.hwnd || !hwnd_) return;
  Create(b);
  if (!b.hwnd) return;
  Restack(b);
  if (!b.painted) {
    const bool quiet = refreshing_;
    refreshing_ = true;
    RefreshOne(b);
    refreshing_ = quiet;
  }
}

void Win32Window::AddTip(Binding& b) {
  if (!tooltips_ || b.hasTip || !b.hwnd) return;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(b.hwnd);
  ti.lpszText = b.tipText.data();
  b.hasTip = SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

HWND Win32Window::Tooltips() {
  if (tooltips_ || !hwnd_ || closed_) return tooltips_;
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // Long tips wrap instead of running off the screen.
  SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, 400);
  for (Binding& b : bindings_)
    if (b.control->kind == Kind::Button) AddTip(b);
  return tooltips_;
}

void Win32Window::FinishStartUp() {
  if (finished_ || !hwnd_ || closed_) return;
  finished_ = true;
  Tooltips();
  for (Binding& b : bindings_)
    if (b.painted) Realize(b);
}

void Win32Window::MakeFonts() {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  bool got = false;
  if (Dpi().metrics) got = Dpi().metrics(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi_);
  if (!got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
    ncm.lfMessageFont.lfHeight = MulDiv(ncm.lfMessageFont.lfHeight, int(dpi_), int(SystemDpi()));
    got = true;
  }
  // The system's message font is its user-interface font for Japanese text.
  fonts_.ui = got ? CreateFontIndirectW(&ncm.lfMessageFont)
                  : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const Control* c : form_->model().Controls()) {
    if (c->kind != Kind::Label) continue;
    const LabelFont& f = static_cast<const LabelControl*>(c)->font;
    if (fonts_.labels.count(f.points)) continue;
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(f.points * dpi_ / 72.0));
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const std::wstring face = Wide(f.family);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    fonts_.labels[f.points] = CreateFontIndirectW(&lf);
  }
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, fonts_.ui);
  TEXTMETRICW tm{};
  if (GetTextMetricsW(screen, &tm)) rowHeight_ = std::max<int>(1, tm.tmHeight);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
}

void Win32Window::FreeFonts(Fonts& fonts) {
  if (fonts.ui && fonts.ui != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(fonts.ui);
  for (auto& [points, font] : fonts.labels) DeleteObject(font);
  for (auto& [key, font] : fonts.narrow) DeleteObject(font);
  fonts = {};
}

void Win32Window::FitField(Binding& b) {
  // The closed field is the model's height; its frame around the item
  // differs between systems: measure.
  const int field = Scale(b.control->geometry.height);
  SendMessageW(b.hwnd, CB_SETITEMHEIGHT, WPARAM(-1), field - 6);
  RECT r;
  GetWindowRect(b.hwnd, &r);
  if (r.bottom - r.top != field)
    SendMessageW(b.hwnd, CB_SETITEMHEIGHT, WPARAM(-1), field - 6 + field - (r.bottom - r.top));
}

void Win32Window::Place(Binding& b) {
  const Control& c = *b.control;
  SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  const RECT r = Area(c);
  int height = r.bottom - r.top;
  if (c.kind == Kind::DropDown) {
    SendMessageW(b.hwnd, CB_SETITEMHEIGHT, 0, rowHeight_);
    height += rowHeight_ * kDropRows + 2;
  }
  // The rows the slot lists were sized for, the em of a 9-point font at
  // 96 dpi: every slot shows without a scroll bar, whatever the font.
  if (c.kind == Kind::ListBox) SendMessageW(b.hwnd, LB_SETITEMHEIGHT, 0, Scale(kListRow));
  SetWindowPos(b.hwnd, nullptr, r.left, r.top, r.right - r.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (c.kind == Kind::DropDown) FitField(b);
}

void Win32Window::Layout() {
  for (Binding& b : bindings_)
    if (b.hwnd) Place(b);
  FitClient();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

RECT Win32Window::FrameFor(UINT dpi) const {
  RECT r{0, 0, MulDiv(kClientWidth, int(dpi), 96), MulDiv(kClientHeight, int(dpi), 96)};
  if (Dpi().adjust)
    Dpi().adjust(&r, kWindowStyle, TRUE, 0, dpi);
  else
    AdjustWindowRectEx(&r, kWindowStyle, TRUE, 0);
  return r;
}

void Win32Window::FitClient() {
  RECT client;
  GetClientRect(hwnd_, &client);
  if (client.right == Scale(kClientWidth) && client.bottom == Scale(kClientHeight)) return;
  const RECT r = FrameFor(dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar can take another height than the one assumed above.
  GetClientRect(hwnd_, &client);
  const int dx = Scale(kClientWidth) - client.right, dy = Scale(kClientHeight) - client.bottom;
  if (dx || dy)
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Load() {
  if (!form_ || !hwnd_) return;
  form_->Load();
  if (!closed_) Refresh();
}

void Win32Window::Show(int how) {
  if (!hwnd_ || closed_) return;
  ShowWindow(hwnd_, how);
  UpdateWindow(hwnd_);
  // The focus was placed while the window was hidden.
  Refresh();
  if (const Binding* b = Find(form_->model().focus); b && b->hwnd) SetFocus(b->hwnd);
  // A timer comes after every paint, once the frame is on the screen.
  if (!finished_) SetTimer(hwnd_, kFinishTimer, USER_TIMER_MINIMUM, nullptr);
}

int Win32Window::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return closed_ ? 0 : int(msg.wParam);
}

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
  } else if (msg.wParam == 'Z' && ctrl && !alt) {
    // Here rather than in an edit control, which would undo on its own.
    key = shift ? Key::CtrlShiftZ : Key::CtrlZ;
  } else if (msg.wParam == 'Y' && ctrl && !alt && !shift) {
    key = Key::CtrlY;
  }
  if (!key) return false;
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
  conversion = (conversion & ~IME_CMODE_KATAKANA) | IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
  ImmSetConversionStatus(imc, conversion, sentence);
  ImmReleaseContext(edit, imc);
}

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
  if (lp == 0) {
    if (b->control->kind == Kind::Menu && code == 0) Act([&](Form& f) { f.UserClick(name); });
    return;
  }
  HWND child = reinterpret_cast<HWND>(lp);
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
        const std::string text = Utf8(WindowText(child));
        Act([&](Form& f) { f.UserType(name, text); });
      }
      break;
    case Kind::DropDown:
      // Measured as the list opens: nothing to measure before the first
      // frame.
      if (code == CBN_DROPDOWN) SetDropWidth(*b);
      if (code == CBN_SELCHANGE) {
        const int row = int(SendMessageW(child, CB_GETCURSEL, 0, 0));
        if (row >= 0) Act([&](Form& f) { f.UserPick(name, row); });
      }
      break;
    case Kind::ListBox:
      if (code == LBN_SELCHANGE) {
        const int row = int(SendMessageW(child, LB_GETCURSEL, 0, 0));
        if (row >= 0) Act([&](Form& f) { f.UserPick(name, row); });
      }
      break;
    // A button has no double click: its second click is a click too.
    case Kind::Button:
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) Act([&](Form& f) { f.UserClick(name); });
      break;
    case Kind::Option:
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) Act([&](Form& f) { f.UserChoose(name); });
      break;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Panel:
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      break;  // nothing they send is the user's
  }
}

void Win32Window::Refresh() {
  if (!form_ || !hwnd_ || closed_ || refreshing_) return;
  refreshing_ = true;
  const WindowModel& m = form_->model();
  SetText(hwnd_, m.caption);
  for (Binding& b : bindings_) RefreshOne(b);
  RefreshMenu();
  // Hiding or disabling the focused control took the focus away natively.
  // A window not yet shown takes its focus as it is shown.
  if (!IsWindowVisible(hwnd_)) {
  } else if (const Binding* b = Find(m.focus); b && b->hwnd) {
    if (GetFocus() != b->hwnd) SetFocus(b->hwnd);
  } else if (m.open && GetFocus() && IsChild(hwnd_, GetFocus())) {
    SetFocus(hwnd_);
  }
  refreshing_ = false;
}

void Win32Window::RefreshOne(Binding& b) {
  const Control& c = *b.control;
  if (c.kind == Kind::Menu || c.kind == Kind::Submenu) return;
  const bool visible = Shown(c), enabled = Enabled(c);
  if (b.painted) {
    const Drawn now{visible, enabled, c.caption};
    if (now.visible != b.drawn.visible || now.enabled != b.drawn.enabled ||
        now.caption != b.drawn.caption) {
      b.drawn = now;
      // A window not yet shown is painted whole when it is.
      if (IsWindowVisible(hwnd_)) {
        const RECT r = PaintedArea(c);
        InvalidateRect(hwnd_, &r, TRUE);
      }
    }
    // The hidden window a screen reader reads.
    if (b.hwnd) {
      if (c.kind != Kind::Panel) SetText(b.hwnd, c.caption);
      if (bool(IsWindowEnabled(b.hwnd)) != enabled) EnableWindow(b.hwnd, enabled);
    }
    return;
  }
  if (!b.hwnd) {
    if (visible) Realize(b);  // calls back here
    return;
  }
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
      if (b.items != list.items) {
        // A list box holds its rows back by itself; a drop-down's redraw
        // switch is a trip to the window system, not needed before the
        // first frame.
        const bool hold = !combo || IsWindowVisible(h);
        if (hold) SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        if (b.items.size() == list.items.size()) {
          for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (b.items[i] == list.items[i]) continue;
            SendMessageW(h, remove, i, 0);
            SendMessageW(h, insert, i, reinterpret_cast<LPARAM>(Wide(list.items[i]).c_str()));
          }
        } else {
          SendMessageW(h, reset, 0, 0);
          for (const std::string& item : list.items)
            SendMessageW(h, add, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        if (hold) SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        if (IsWindowVisible(h)) InvalidateRect(h, nullptr, TRUE);
        b.items = list.items;
      }
      const UINT get = combo ? CB_GETCURSEL : LB_GETCURSEL;
      const UINT set = combo ? CB_SETCURSEL : LB_SETCURSEL;
      if (int(SendMessageW(h, get, 0, 0)) != list.Index())
        SendMessageW(h, set, WPARAM(list.Index()), 0);
      break;
    }
    case Kind::Button:
      SetText(h, c.caption);
      if (b.tip != c.tip) {
        b.tip = c.tip;
        b.tipText = Wide(c.tip);
        if (!b.hasTip) break;  // given when the tool tips come
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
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
    case Kind::Panel:
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      break;  // painted, or in the menu bar: handled above
  }
  if (bool(IsWindowEnabled(h)) != enabled) EnableWindow(h, enabled);
  if (bool(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != visible)
    ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::RefreshMenu() {
  // Win32 menus have no hidden items: the bar holds the shown commands, and
  // a drop-down menu its own, each with the key that also runs it.
  std::vector<std::wstring> shown;
  for (const Binding& b : bindings_) {
    const Control& c = *b.control;
    if ((c.kind != Kind::Menu && c.kind != Kind::Submenu) || !c.visible) continue;
    shown.push_back(std::to_wstring(b.id) + (c.enabled ? L"+" : L"-") + Wide(c.caption));
  }
  if (shown == shownMenu_) return;
  // Deleting a drop-down menu's item destroys its menu too.
  while (GetMenuItemCount(menu_) > 0) DeleteMenu(menu_, 0, MF_BYPOSITION);
  auto append = [this](HMENU to, const Binding& b, HMENU popup) {
    const Control& c = *b.control;
    std::wstring text = Wide(c.caption);
    if (!c.shortcuts.empty()) text += L"\t" + Wide(c.shortcuts.front());
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | (popup ? MIIM_SUBMENU : 0);
    // A drop-down menu's item has the control's id too, so that it can be
    // found as the commands are.
    item.wID = UINT(b.id);
    item.fState = c.enabled ? MFS_ENABLED : MFS_GRAYED;
    item.hSubMenu = popup;
    item.dwTypeData = text.data();
    InsertMenuItemW(to, UINT(GetMenuItemCount(to)), TRUE, &item);
  };
  for (const Binding& b : bindings_) {
    const Control& c = *b.control;
    if (!c.visible || !c.parent.empty()) continue;
    if (c.kind == Kind::Menu) append(menu_, b, nullptr);
    if (c.kind != Kind::Submenu) continue;
    HMENU popup = CreatePopupMenu();
    for (const Binding& item : bindings_)
      if (item.control->kind == Kind::Menu && item.control->visible &&
          item.control->parent == c.name)
        append(popup, item, nullptr);
    append(menu_, b, popup);
  }
  shownMenu_ = std::move(shown);
  if (!hwnd_) return;  // the bar the window is made with
  DrawMenuBar(hwnd_);
  FitClient();
}

RECT Win32Window::PaintedArea(const Control& c) const {
  if (c.kind != Kind::Line) return Area(c);
  const Geometry& g = c.geometry;
  const int thick = std::max(1, Scale(1));
  // Both end points drawn, as the form's lines always were.
  return RECT{Scale(std::min(g.left, g.x2)), Scale(std::min(g.top, g.y2)),
              Scale(std::max(g.left, g.x2)) + thick, Scale(std::max(g.top, g.y2)) + thick};
}

void Win32Window::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // Labels, frames, the panel and the lines have no window: drawn here,
  // the containers first, then the lines, then the texts over them.
  for (int layer = 0; layer < 3; ++layer) {
    for (const Binding& b : bindings_) {
      if (!b.painted || !b.drawn.visible) continue;
      const Kind k = b.control->kind;
      if ((IsContainer(k) ? 0 : k == Kind::Line ? 1 : 2) != layer) continue;
      RECT r = PaintedArea(*b.control), clip;
      if (IntersectRect(&clip, &r, &ps.rcPaint)) PaintControl(dc, b);
    }
  }
  EndPaint(hwnd_, &ps);
}

void Win32Window::PaintControl(HDC dc, const Binding& b) {
  const Control& c = *b.control;
  RECT r = PaintedArea(c);
  const COLORREF text = GetSysColor(b.drawn.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  const std::wstring caption = Wide(b.drawn.caption);
  switch (c.kind) {
    case Kind::Line: {
      const auto style = static_cast<const LineControl&>(c).style;
      const int colour = style == LineStyle::Shadow      ? COLOR_BTNSHADOW
                         : style == LineStyle::Highlight ? COLOR_BTNHIGHLIGHT
                                                         : COLOR_WINDOWTEXT;
      FillRect(dc, &r, GetSysColorBrush(colour));
      break;
    }
    case Kind::Panel:
      DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
      break;
    case Kind::Frame: {
      // A group box: an etched frame from the middle of its caption down.
      HGDIOBJ old = SelectObject(dc, FontOf(c));
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      RECT box = r;
      box.top += tm.tmHeight / 2;
      DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
      if (!caption.empty()) {
        RECT t{r.left + Scale(8), r.top, r.right - Scale(8), r.top + tm.tmHeight};
        DrawTextW(dc, caption.c_str(), int(caption.size()), &t, DT_SINGLELINE | DT_CALCRECT);
        t.left -= Scale(2);
        t.right += Scale(2);
        FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
        t.left += Scale(2);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text);
        DrawTextW(dc, caption.c_str(), int(caption.size()), &t, DT_SINGLELINE | DT_LEFT);
      }
      SelectObject(dc, old);
      break;
    }
    case Kind::Label: {
      HGDIOBJ old = SelectObject(dc, FontOf(c));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, text);
      DrawTextW(dc, caption.c_str(), int(caption.size()), &r,
                DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
      SelectObject(dc, old);
      break;
    }
    case Kind::TextBox:
    case Kind::DropDown:
    case Kind::ListBox:
    case Kind::Button:
    case Kind::Option:
    case Kind::Menu:
    case Kind::Submenu:
      break;  // windows of their own, or in the menu bar
  }
}

const Win32Window::Drawn* Win32Window::DrawnState(const std::string& control) const {
  const Binding* b = Find(control);
  return b && b->painted ? &b->drawn : nullptr;
}

void Win32Window::Measure(MEASUREITEMSTRUCT& mi) {
  const Binding* b = FindId(int(mi.CtlID));
  if (!b) return;
  if (b->control->kind == Kind::ListBox)
    mi.itemHeight = UINT(Scale(kListRow));
  else if (int(mi.itemID) == -1)
    mi.itemHeight = UINT(std::max(1, Scale(b->control->geometry.height) - fieldFrame_));
  else
    mi.itemHeight = UINT(rowHeight_);
}

HFONT Win32Window::Fitted(HDC dc, HFONT base, const std::wstring& text, int space) {
  HGDIOBJ old = SelectObject(dc, base);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  HFONT font = base;
  if (size.cx > space) {
    // Narrower characters of the same font and height, until the text fits.
    LOGFONTW lf{};
    TEXTMETRICW tm{};
    GetObjectW(base, sizeof lf, &lf);
    GetTextMetricsW(dc, &tm);
    for (int width = tm.tmAveCharWidth - 1; width >= std::max<int>(1, tm.tmAveCharWidth / 2);
         --width) {
      HFONT& narrow = fonts_.narrow[{base, width}];
      if (!narrow) {
        lf.lfWidth = width;
        narrow = CreateFontIndirectW(&lf);
      }
      font = narrow;
      SelectObject(dc, narrow);
      GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
      if (size.cx <= space) break;
    }
  }
  SelectObject(dc, old);
  return font;
}

HFONT Win32Window::TextFont(const std::string& control, const std::string& text) {
  HWND h = ControlWindow(control);
  const Binding* b = Find(control);
  if (!h || !b) return nullptr;
  HFONT base = FontOf(*b->control);
  int space = 0;
  if (b->control->kind == Kind::DropDown) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(h, &info)) return base;
    // The system draws the field's item one pixel inside its place.
    space = info.rcItem.right - info.rcItem.left - 2;
  } else if (b->control->kind == Kind::ListBox) {
    RECT client;
    GetClientRect(h, &client);
    space = client.right;
  } else {
    return base;
  }
  HDC dc = GetDC(h);
  HFONT font = Fitted(dc, base, Wide(text), space - 2 * TextInset());
  ReleaseDC(h, dc);
  return font;
}

void Win32Window::DrawRow(const DRAWITEMSTRUCT& di) {
  const Binding* b = FindId(int(di.CtlID));
  if (!b || (di.CtlType != ODT_COMBOBOX && di.CtlType != ODT_LISTBOX)) return;
  const Control& c = *b->control;
  const bool combo = di.CtlType == ODT_COMBOBOX;
  std::wstring text;
  if (int(di.itemID) >= 0) {
    const auto length =
        SendMessageW(di.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, di.itemID, 0);
    if (length > 0) {
      text.resize(std::size_t(length) + 1);
      const auto got = SendMessageW(di.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, di.itemID,
                                    reinterpret_cast<LPARAM>(text.data()));
      text.resize(got > 0 ? std::size_t(got) : 0);
    }
  }
  const bool field = combo && (di.itemState & ODS_COMBOBOXEDIT);
  const bool disabled = di.itemState & ODS_DISABLED;
  // The field of a drop-down with a colour of its own keeps it in every
  // state; a selected row is highlighted.
  const bool highlight = (di.itemState & ODS_SELECTED) && !disabled && !(field && c.back);
  HBRUSH back = highlight           ? GetSysColorBrush(COLOR_HIGHLIGHT)
                : c.back            ? BrushFor(*c.back)
                : disabled && field ? GetSysColorBrush(COLOR_BTNFACE)
                                    : GetSysColorBrush(COLOR_WINDOW);
  RECT r = di.rcItem;
  FillRect(di.hDC, &r, back);
  if (!text.empty()) {
    RECT t{r.left + TextInset(), r.top, r.right - TextInset(), r.bottom};
    HGDIOBJ old = SelectObject(di.hDC, Fitted(di.hDC, FontOf(c), text, t.right - t.left));
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, GetSysColor(disabled    ? COLOR_GRAYTEXT
                                     : highlight ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_WINDOWTEXT));
    DrawTextW(di.hDC, text.c_str(), int(text.size()), &t,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    SelectObject(di.hDC, old);
  }
  if ((di.itemState & ODS_FOCUS) && !(di.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(di.hDC, &r);
}

void Win32Window::SetDropWidth(Binding& b) {
  // The open list as wide as its widest row, and the scroll bar beside it.
  const auto& list = static_cast<const ListControl&>(*b.control);
  HDC dc = CreateCompatibleDC(nullptr);  // measures without the window system
  HGDIOBJ old = SelectObject(dc, FontOf(*b.control));
  int widest = 0;
  for (const std::string& item : list.items) {
    const std::wstring w = Wide(item);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), int(w.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  const int bar = list.Count() > kDropRows ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int width = widest + 2 * TextInset() + bar + 2 * GetSystemMetrics(SM_CXBORDER);
  SendMessageW(b.hwnd, CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

HBRUSH Win32Window::BrushFor(std::uint32_t rgb) {
  auto it = brushes_.find(rgb);
  if (it == brushes_.end()) it = brushes_.emplace(rgb, CreateSolidBrush(Rgb(rgb))).first;
  return it->second;
}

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
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->form_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->OnMessage(hwnd, msg, wp, lp);
}

LRESULT Win32Window::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      Command(wp, lp);
      return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:  // a disabled drop-down's field
    case WM_CTLCOLOREDIT: {
      HWND child = reinterpret_cast<HWND>(lp);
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
    case WM_MEASUREITEM:
      Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
      return TRUE;
    case WM_DRAWITEM:
      DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_TIMER:
      if (wp != kFinishTimer) break;
      KillTimer(hwnd, kFinishTimer);
      FinishStartUp();
      return 0;
    case WM_CLOSE:
      // The close box: the form ends the program.
      if (form_->model().open)
        form_->UserClose();
      else
        CloseWindow();
      return 0;
    case WM_DESTROY:
      closed_ = true;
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
      info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, 2 * (r.right - r.left));
      info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, 2 * (r.bottom - r.top));
      return 0;
    }
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wp);
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // The controls take the new fonts before the old ones go.
      Fonts old = std::exchange(fonts_, {});
      MakeFonts();
      Layout();
      FreeFonts(old);
      return 0;
    }
    default:
      break;
  }
  // The message's own window: hwnd_ is already gone at WM_NCDESTROY.
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void Win32Window::ShowForceDialog(ForceDialog& dialog) {
  Refresh();
  // The window is held while the dialog is open, shown or played.
  EnableWindow(hwnd_, FALSE);
  if (forceDialogSink)
    forceDialogSink(dialog);
  else
    RunForceDialog(hwnd_, dialog, fonts_.ui, dpi_);
  EnableWindow(hwnd_, TRUE);
}

void Win32Window::ShowMessage(Icon icon, const std::string& text) {
  if (messageSink) {
    messageSink(icon, text);
    return;
  }
  // The window behind the box shows what the handler has done so far; at
  // start-up the box comes before the window.
  Refresh();
  HWND owner = hwnd_ && IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
  MessageBoxW(owner, Wide(text).c_str(), Wide(kMessageTitle).c_str(),
              MB_OK | IconFor(icon) | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

void Win32Window::MoveFocus(const std::string&) {
  // The model holds the new focus; the handler may just have shown or
  // enabled the control that takes it.
  Refresh();
}

void Win32Window::CentreWindow() {
  if (!hwnd_) return;
  RECT w;
  GetWindowRect(hwnd_, &w);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi)) return;
  const RECT& a = mi.rcWork;
  const int left = Centred(a.left, a.right, w.right - w.left);
  const int top = Centred(a.top, a.bottom, w.bottom - w.top);
  if (left != w.left || top != w.top)
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::CloseWindow() {
  if (hwnd_ && !closed_) DestroyWindow(hwnd_);
  closed_ = true;
}

HWND Win32Window::ControlWindow(const std::string& control) {
  Binding* b = Find(control);
  if (!b) return nullptr;
  if (!b->hwnd) Realize(*b);
  return b->hwnd;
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
  return const_cast<Win32Window*>(this)->Find(name);
}

Win32Window::Binding* Win32Window::FindId(int id) {
  const int i = id - kFirstId;
  return i >= 0 && i < int(bindings_.size()) ? &bindings_[std::size_t(i)] : nullptr;
}

Win32Window::Binding* Win32Window::FindHwnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (Binding& b : bindings_)
    if (b.hwnd == hwnd || b.dropList == hwnd) return &b;
  return nullptr;
}

const Win32Window::Binding* Win32Window::FindHwnd(HWND hwnd) const {
  return const_cast<Win32Window*>(this)->FindHwnd(hwnd);
}

}  // namespace talvrin
