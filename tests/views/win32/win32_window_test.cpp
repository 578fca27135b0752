// The Win32 window as Windows sees it: every property read back from the
// native windows, never from the model.
// clang-format off
#include "tests/views/win32/native_driver.h"  // windows.h, before the other Windows headers
// clang-format on
#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/common/text.h"
#include "core/common/utf16.h"
#include "core/recordsheet/readout.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/slot_table.h"

namespace talvrin {
namespace {

std::string U(const wchar_t* s) { return Utf16ToUtf8(s).value_or("<bad UTF-16>"); }

std::string ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return U(name);
}

// A rectangle relative to the client area of the main window.
RECT InClient(HWND top, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  std::wstring folder =
      std::wstring(base) + L"talvrin-win32-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool ownDesktop = UseOwnDesktop();
    (void)ownDesktop;
    view.messageSink = [this](Icon, const std::string& text) { messages.push_back(text); };
    view.quitOnClose = false;
    view.Attach(form);
    ASSERT_NE(view.Handle(), nullptr);
    // No data file there: the start-up message, update mode unavailable.
    form.dataFile().folder = Utf16ToUtf8(TempFolder()).value();
    view.Load();
    view.Show(SW_SHOWNORMAL);
    Pump();
  }

  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (view.TranslateKey(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  // A key as the message loop gets it from the focused control.
  void Key(WPARAM key) {
    MSG msg{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    if (!view.TranslateKey(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Pump();
  }

  // The same with Ctrl held, and Shift when `shift`.
  void KeyWithCtrl(WPARAM key, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL], shifted = keys[VK_SHIFT];
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    Key(key);
    keys[VK_CONTROL] = control;
    keys[VK_SHIFT] = shifted;
    SetKeyboardState(keys);
  }

  std::string Focused() {
    const Control* c = view.ControlOf(GetFocus());
    return c ? c->name : "none";
  }

  HWND H(const std::string& name) { return view.ControlWindow(name); }
  int Scale(int v) { return MulDiv(v, dpi, 96); }

  // As Windows tells a per-monitor aware window moved to a screen of `to`
  // dots per inch, suggesting a frame of that size.
  void TellNewResolution(UINT to, int width, int height) {
    RECT now;
    GetWindowRect(view.Handle(), &now);
    RECT suggested{now.left, now.top, now.left + width, now.top + height};
    SendMessageW(view.Handle(), WM_DPICHANGED, MAKEWPARAM(to, to),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
  }

  Win32Window view;
  Form form{view};
  std::vector<std::string> messages;
  int dpi = 96;
};

TEST_F(Win32WindowTest, FrameIsFixedCentredAndOfTheClientSize) {
  HWND top = view.Handle();
  const LONG_PTR style = GetWindowLongPtrW(top, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  // A group box paints only under a parent that does not clip its children.
  EXPECT_FALSE(style & WS_CLIPCHILDREN);
  wchar_t caption[128] = {};
  GetWindowTextW(top, caption, 128);
  EXPECT_EQ(U(caption), "BattleTech MechTalvrin Ver" TALVRIN_VERSION);
  RECT client;
  GetClientRect(top, &client);
  EXPECT_EQ(client.right, Scale(728));
  EXPECT_EQ(client.bottom, Scale(656));

  RECT w;
  GetWindowRect(top, &w);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(top, MONITOR_DEFAULTTOPRIMARY), &mi);
  EXPECT_NEAR(w.left - mi.rcWork.left, mi.rcWork.right - w.right, 1);
  EXPECT_NEAR(w.top - mi.rcWork.top, mi.rcWork.bottom - w.bottom, 1);
  // The missing data file was reported before the window was shown.
  ASSERT_EQ(messages.size(), 1u);
}

TEST_F(Win32WindowTest, EveryControlIsANativeControlOfItsKindAtItsPlace) {
  HWND top = view.Handle();
  const WindowModel& m = form.model();
  int checked = 0;
  for (const Control* c : m.Controls()) {
    SCOPED_TRACE(c->name);
    HWND h = H(c->name);
    if (c->kind == Kind::Line || c->kind == Kind::Menu || c->kind == Kind::Submenu) {
      EXPECT_EQ(h, nullptr);
      continue;
    }
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetParent(h), top);
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    const LONG_PTR type = style & BS_TYPEMASK;
    switch (c->kind) {
      case Kind::TextBox:
        EXPECT_EQ(ClassOf(h), "Edit");
        break;
      case Kind::DropDown:
        EXPECT_EQ(ClassOf(h), "ComboBox");
        EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
        break;
      case Kind::ListBox:
        EXPECT_EQ(ClassOf(h), "ListBox");
        EXPECT_TRUE(style & LBS_NOTIFY);
        break;
      case Kind::Button:
        EXPECT_EQ(ClassOf(h), "Button");
        EXPECT_EQ(type, BS_PUSHBUTTON);
        break;
      case Kind::Option:
        EXPECT_EQ(ClassOf(h), "Button");
        EXPECT_EQ(type, BS_RADIOBUTTON);
        break;
      case Kind::Frame:
        EXPECT_EQ(ClassOf(h), "Button");
        EXPECT_EQ(type, BS_GROUPBOX);
        break;
      case Kind::Label:
      case Kind::Panel:
        EXPECT_EQ(ClassOf(h), "Static");
        break;
      case Kind::Line:
      case Kind::Menu:
      case Kind::Submenu:
        break;
    }
    Geometry g = c->geometry;
    if (!c->parent.empty()) {
      g.left += m.Find(c->parent)->geometry.left;
      g.top += m.Find(c->parent)->geometry.top;
    }
    const RECT r = InClient(top, h);
    EXPECT_EQ(r.left, Scale(g.left));
    EXPECT_EQ(r.top, Scale(g.top));
    EXPECT_EQ(r.right - r.left, Scale(g.width));
    EXPECT_EQ(r.bottom - r.top, Scale(g.height));
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// Whether `upper` lies above `lower` among the client area's windows.
bool Above(HWND upper, HWND lower) {
  for (HWND h = GetWindow(lower, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
    if (h == upper) return true;
  return false;
}

TEST_F(Win32WindowTest, OverlappingControlsStackAsTheFormDoes) {
  EXPECT_TRUE(Above(H("cboCode"), H("txtCode")));
  EXPECT_TRUE(Above(H("cboName"), H("txtName")));
  EXPECT_TRUE(Above(H("cmdUpdate"), H("cmdSave")));
  EXPECT_TRUE(Above(H("lstWeapon"), H("Picture1")));
  EXPECT_TRUE(Above(H("lblData(37)"), H("Picture1")));
  for (int s = 0; s < kSections; ++s)
    EXPECT_TRUE(Above(H("lstBody(" + std::to_string(s) + ")"), H("Frame1")));
}

TEST_F(Win32WindowTest, LabelsUseTheBoldJapaneseFontAtTheirSize) {
  const struct {
    const char* label;
    int height;  // character height in pixels at 96 dpi
  } cases[] = {{"lblData(0)", 15},  {"lblData(16)", 15}, {"lblData(18)", 15},
               {"lblData(34)", 12}, {"lblData(37)", 12}, {"lblData(43)", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto font = reinterpret_cast<HFONT>(SendMessageW(H(c.label), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
    EXPECT_EQ(U(lf.lfFaceName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(-lf.lfHeight, Scale(c.height));
  }
  // Other controls have the system's font, not the labels'.
  auto font = reinterpret_cast<HFONT>(SendMessageW(H("cmdSave"), WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
  EXPECT_NE(U(lf.lfFaceName), "ＭＳ Ｐゴシック");
}

// The slot lists were sized for one row per em: every slot of a section
// shows at once, with no scroll bar, at 100 % and at 150 %.
TEST_F(Win32WindowTest, EverySlotShowsWithoutAScrollBar) {
  auto expectAllRows = [&] {
    for (int i = 0; i < kSections; ++i) {
      SCOPED_TRACE(i);
      HWND list = H("lstBody(" + std::to_string(i) + ")");
      const int rows = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
      ASSERT_TRUE(rows == 6 || rows == 12) << rows;
      RECT client;
      GetClientRect(list, &client);
      EXPECT_LE(rows * int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)), client.bottom);
      SCROLLBARINFO bar{};
      bar.cbSize = sizeof bar;
      ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
      EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    }
  };
  expectAllRows();
  TellNewResolution(144, 1100, 1050);
  SCOPED_TRACE("150 %");
  expectAllRows();
}

// Whether this system gives a new edit control an input method context:
// Wine gives none when its desktop was started without a display.
bool SystemHasInputMethod(HWND parent) {
  HWND probe = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  HIMC imc = ImmGetContext(probe);
  if (imc) ImmReleaseContext(probe, imc);
  DestroyWindow(probe);
  return imc != nullptr;
}

TEST_F(Win32WindowTest, OnlyTheNameTakesJapaneseInput) {
  if (!SystemHasInputMethod(view.Handle()))
    GTEST_SKIP() << "no input method here (a Wine desktop started without a display)";
  for (const Control* c : form.model().Controls()) {
    if (c->kind != Kind::TextBox || c->name == "txtName") continue;
    SCOPED_TRACE(c->name);
    HIMC imc = ImmGetContext(H(c->name));
    EXPECT_EQ(imc, nullptr);
    if (imc) ImmReleaseContext(H(c->name), imc);
  }
  HWND name = H("txtName");
  SetFocus(name);
  Pump();
  HIMC imc = ImmGetContext(name);
  ASSERT_NE(imc, nullptr);
  EXPECT_TRUE(ImmGetOpenStatus(imc));
  DWORD conversion = 0, sentence = 0;
  ASSERT_TRUE(ImmGetConversionStatus(imc, &conversion, &sentence));
  EXPECT_EQ(conversion & (IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_KATAKANA),
            DWORD(IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE));
  ImmReleaseContext(name, imc);
}

TEST_F(Win32WindowTest, TabFollowsTheModelsOrderAndEnterClicksAButton) {
  EXPECT_EQ(Focused(), "txtCode");
  // The disabled jump and heat boxes are passed over.
  for (const char* next : {"txtName", "cboWeight", "txtMP1", "txtMP2", "txtMData(0)"}) {
    Key(VK_TAB);
    EXPECT_EQ(Focused(), next);
    EXPECT_EQ(form.model().focus, next);
  }
  // Tab runs on past the last control in the order to the first.
  SetFocus(H("cmdRead"));  // hidden: the focus stays where it was
  SetFocus(H("optMode(0)"));
  Pump();
  for (int i = 0; i < 3 && Focused() != "txtCode"; ++i) Key(VK_TAB);
  EXPECT_EQ(Focused(), "txtCode");

  SetFocus(H("cmdHeatAdd"));
  Pump();
  Key(VK_RETURN);
  wchar_t heat[16] = {};
  GetWindowTextW(H("txtHeat"), heat, 16);
  EXPECT_EQ(U(heat), "11");
  EXPECT_EQ(Focused(), "cmdHeatAdd");
}

// The menu bar's commands in order, "-" after a disabled one.
std::vector<std::string> MenuBar(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    items.push_back(U(text) + (state & MF_GRAYED ? "-" : ""));
  }
  return items;
}

// The drop-down menu of that caption on the bar.
HMENU SubMenu(HMENU bar, const std::string& caption) {
  const std::vector<std::string> items = MenuBar(bar);
  const auto at = std::find(items.begin(), items.end(), caption);
  return at == items.end() ? nullptr : GetSubMenu(bar, int(at - items.begin()));
}

// The dialog 部隊の記録シート as native controls over the window, which it
// holds while it is open; without a data file it says why in itself.
struct SeenDialog {
  bool found = false, ownerEnabled = true, printEnabled = true;
  int rows = -1;
  std::string status;
};
SeenDialog seenDialog;

void CALLBACK LookAtDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND d = FindWindowW(L"MechTalvrinForce", nullptr);
  if (!d) return;
  KillTimer(nullptr, timer);
  seenDialog.found = true;
  seenDialog.ownerEnabled = IsWindowEnabled(GetWindow(d, GW_OWNER));
  wchar_t text[128] = {};
  GetWindowTextW(GetDlgItem(d, 101), text, 128);
  seenDialog.status = U(text);
  seenDialog.rows = int(SendMessageW(GetDlgItem(d, 100), LVM_GETITEMCOUNT, 0, 0));
  for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    GetWindowTextW(c, text, 128);
    if (U(text) == "印刷…") seenDialog.printEnabled = IsWindowEnabled(c);
  }
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

TEST_F(Win32WindowTest, TheForceDialogIsNativeAndHoldsTheWindow) {
  messages.clear();
  SetTimer(nullptr, 0, 20, LookAtDialog);
  SendMessageW(view.Handle(), WM_COMMAND, MAKEWPARAM(view.ControlId("mnuForce"), 0), 0);
  Pump();
  EXPECT_TRUE(seenDialog.found);
  EXPECT_FALSE(seenDialog.ownerEnabled);
  EXPECT_EQ(seenDialog.status, "メックデータファイルが存在しません。");
  EXPECT_EQ(seenDialog.rows, 0);
  EXPECT_FALSE(seenDialog.printEnabled);
  EXPECT_TRUE(messages.empty());  // said in the dialog, not in a box
  EXPECT_TRUE(IsWindowEnabled(view.Handle()));
  EXPECT_FALSE(FindWindowW(L"MechTalvrinForce", nullptr));
  EXPECT_FALSE(form.Busy());
}

TEST_F(Win32WindowTest, MenuBarShowsTheModesCommands) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(MenuBar(view.Menu()), (Items{"保存", "終了", "編集", "出力"}));
  // What the program prints: the record sheet as the button, a force.
  auto output = [&] {
    HMENU bar = view.Menu();
    return MenuBar(GetSubMenu(bar, GetMenuItemCount(bar) - 1));
  };
  EXPECT_EQ(output(),
            (Items{"記録シート…", "部隊の記録シート…", "テキストをコピー", "テキストを保存…"}));
  // Update mode needs a data file; the model opens it here as a reload would.
  form.model().optMode[1].enabled = true;
  view.Refresh();
  SendMessageW(H("optMode(1)"), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(SendMessageW(H("optMode(1)"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(H("optMode(0)"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(MenuBar(view.Menu()), (Items{"保存", "終了", "選択", "再読込", "編集", "出力"}));
  // No record sheet while a stored design is being chosen, as the button.
  EXPECT_EQ(output(),
            (Items{"記録シート…-", "部隊の記録シート…", "テキストをコピー-", "テキストを保存…-"}));
  form.model().mnuRead.enabled = false;
  view.Refresh();
  EXPECT_EQ(MenuBar(view.Menu()), (Items{"保存", "終了", "選択", "再読込-", "編集", "出力"}));
  // The client area keeps its size whatever the menu bar holds.
  RECT client;
  GetClientRect(view.Handle(), &client);
  EXPECT_EQ(client.bottom, Scale(656));
}

TEST_F(Win32WindowTest, TheEditMenuTakesTheSheetBackAlsoFromAnEditControl) {
  using Items = std::vector<std::string>;
  // The bar is built anew as it changes: its menu 編集 as it is now.
  auto edit = [&] { return MenuBar(SubMenu(view.Menu(), "編集")); };
  EXPECT_EQ(edit(), (Items{"元に戻す\tCtrl+Z-", "やり直し\tCtrl+Y-"}));
  // Typed as the keyboard types: each character into the focused box.
  auto type = [&](const char* box, const wchar_t* text) {
    SetFocus(H(box));
    Pump();
    for (const wchar_t* c = text; *c; ++c) SendMessageW(H(box), WM_CHAR, WPARAM(*c), 1);
    Pump();
  };
  type("txtMP1", L"4");
  type("txtMP2", L"68");
  EXPECT_EQ(edit(), (Items{"元に戻す\tCtrl+Z", "やり直し\tCtrl+Y-"}));
  // In the first box, which has an undo of its own: the sheet's acts.
  SetFocus(H("txtMP1"));
  Pump();
  auto shown = [&] {
    wchar_t walk[16] = {}, run[16] = {};
    GetWindowTextW(H("txtMP1"), walk, 16);
    GetWindowTextW(H("txtMP2"), run, 16);
    const std::string window = U(walk) + "," + U(run);
    EXPECT_EQ(window, form.model().txtMP1.text + "," + form.model().txtMP2.text);
    return window;
  };
  struct Press {
    WPARAM key;
    bool shift;
    const char* after;
  };
  for (const Press& p : {Press{'Z', false, "4,"}, Press{'Z', false, ","}, Press{'Z', false, ","},
                         Press{'Y', false, "4,"}, Press{'Z', true, "4,68"}}) {
    SCOPED_TRACE(p.after);
    KeyWithCtrl(p.key, p.shift);
    EXPECT_EQ(shown(), p.after);
  }
  EXPECT_EQ(edit(), (Items{"元に戻す\tCtrl+Z", "やり直し\tCtrl+Y-"}));
  // The menu's command does the same.
  SendMessageW(view.Handle(), WM_COMMAND, MAKEWPARAM(view.ControlId("mnuUndo"), 0), 0);
  Pump();
  EXPECT_EQ(shown(), "4,");
  EXPECT_EQ(edit(), (Items{"元に戻す\tCtrl+Z", "やり直し\tCtrl+Y"}));
  // Another mode: nothing to take back across it. (Update mode needs a data
  // file; the model opens it here as a reload would.)
  form.model().optMode[1].enabled = true;
  view.Refresh();
  SendMessageW(H("optMode(1)"), BM_CLICK, 0, 0);
  Pump();
  ASSERT_FALSE(form.model().CreateMode());
  EXPECT_EQ(edit(), (Items{"元に戻す\tCtrl+Z-", "やり直し\tCtrl+Y-"}));
  KeyWithCtrl('Y', false);
  EXPECT_EQ(shown(), "4,");
}

TEST_F(Win32WindowTest, TheOutputMenuCopiesTheReadoutAsUnicodeText) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(MenuBar(SubMenu(view.Menu(), "出力")),
            (Items{"記録シート…", "部隊の記録シート…", "テキストをコピー", "テキストを保存…"}));
  SendMessageW(H("txtCode"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"WSP-1A"));
  Pump();
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  messages.clear();  // the start's
  SendMessageW(view.Handle(), WM_COMMAND, MAKEWPARAM(view.ControlId("mnuCopyText"), 0), 0);
  Pump();
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring copied;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    copied = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  // Each line ended by CR LF, as Windows programs paste it.
  EXPECT_EQ(U(copied.c_str()), ReadoutText(form.model(), form.Check(), "\r\n"));
  EXPECT_NE(U(copied.c_str()).find("WSP-1A"), std::string::npos);
}

TEST_F(Win32WindowTest, ANewScreenResolutionScalesTheWholeLayout) {
  // As Windows tells a per-monitor aware window moved to a 150 % screen.
  dpi = 144;
  TellNewResolution(dpi, 1100, 1050);
  RECT client;
  GetClientRect(view.Handle(), &client);
  EXPECT_EQ(client.right, Scale(728));
  EXPECT_EQ(client.bottom, Scale(656));
  for (const char* name : {"txtMData(10)", "cmdEnd", "lstBody(6)", "cboAmmo", "lblData(0)"}) {
    SCOPED_TRACE(name);
    const Geometry& g = form.model().Find(name)->geometry;
    const Control* c = form.model().Find(name);
    const int left = g.left + (c->parent.empty() ? 0 : form.model().Find(c->parent)->geometry.left);
    const RECT r = InClient(view.Handle(), H(name));
    EXPECT_EQ(r.left, Scale(left));
    EXPECT_EQ(r.right - r.left, Scale(g.width));
    EXPECT_EQ(r.bottom - r.top, Scale(g.height));
  }
  auto font = reinterpret_cast<HFONT>(SendMessageW(H("lblData(0)"), WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
  EXPECT_EQ(-lf.lfHeight, 23);  // 11.25 pt at 144 dpi
}

// A click as the user makes it: the pointer to the control's centre, the
// left button pressed and let go, through the system's input queue.
void ClickAt(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = LONG((x * 65535LL + width / 2) / (width - 1));
    i.mi.dy = LONG((y * 65535LL + height / 2) / (height - 1));
    i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(3, in, sizeof(INPUT));
}

// A button has no double click: ten clicks 0.2 s apart, five double clicks
// to the system, are ten clicks.
TEST_F(Win32WindowTest, EveryClickOfADoubleClickCounts) {
  HWND heat = H("txtHeat");
  wchar_t text[16] = {};
  GetWindowTextW(heat, text, 16);
  ASSERT_EQ(U(text), "10");
  SetForegroundWindow(view.Handle());
  for (int i = 0; i < 10; ++i) {
    ClickAt(H("cmdHeatAdd"));
    const DWORD until = GetTickCount() + 200;
    while (GetTickCount() < until) {
      Pump();
      Sleep(10);
    }
  }
  Pump();
  GetWindowTextW(heat, text, 16);
  EXPECT_EQ(U(text), "20");
}

// Every text a list can hold fits its control, measured with the font the
// window draws it in, at 100, 125 and 150 %: the closed field of a
// drop-down shows the whole name and its open list is as wide as its
// widest row; every slot text shows whole in its section's list.
TEST_F(Win32WindowTest, EveryListTextFitsItsControl) {
  // The slot texts: each slot's label with every short name, rear mounts
  // with "(R)" where the section has them, and the fixed parts.
  std::vector<std::string> shortNames{kHalfTonMgName};
  for (const CatalogueItem& item : kCatalogue) shortNames.push_back(item.shortName);
  std::vector<std::string> slotTexts[kSections];
  for (int s = 0; s < kSections; ++s) {
    bool rear = false;
    for (const MountLocation& l : kMountLocations) rear = rear || (l.section == s && l.rear);
    for (const std::string& fixed : InitialSlotTexts(s)) {
      slotTexts[s].push_back(fixed);
      const std::string prefix = LeftChars(fixed, std::size_t(PrefixLength(s)));
      for (const std::string& name : shortNames) {
        slotTexts[s].push_back(prefix + name);
        if (rear) slotTexts[s].push_back(prefix + name + "(R)");
      }
    }
  }
  auto extent = [](HWND h, HFONT font, const std::string& text) {
    const std::wstring w = Utf8ToUtf16(text).value();
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), int(w.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return int(size.cx);
  };
  auto check = [&] {
    const int inset = view.TextInset();
    // The system's user-interface font is proportional, as on Windows.
    HWND weapon = H("cboWeapon");
    auto own = reinterpret_cast<HFONT>(SendMessageW(weapon, WM_GETFONT, 0, 0));
    HDC dc = GetDC(weapon);
    HGDIOBJ old = SelectObject(dc, own);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(weapon, dc);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a monospaced font";
    for (const char* name : {"cboWeapon", "cboEquip", "cboWeight", "cboAmmo"}) {
      SCOPED_TRACE(name);
      HWND h = H(name);
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      ASSERT_TRUE(GetComboBoxInfo(h, &info));
      // The item is drawn a pixel inside the field's item area.
      const int field = info.rcItem.right - info.rcItem.left - 2 - 2 * inset;
      auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
      const int rows = int(SendMessageW(h, CB_GETCOUNT, 0, 0));
      ASSERT_GT(rows, 1);
      int widest = 0;
      for (int i = 0; i < rows; ++i) {
        wchar_t row[128] = {};
        SendMessageW(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(row));
        const std::string text = U(row);
        SCOPED_TRACE(text);
        EXPECT_LE(extent(h, view.TextFont(name, text), text), field);
        widest = std::max(widest, extent(h, font, text));
      }
      // The open list on the screen.
      SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
      Pump();
      RECT open;
      GetWindowRect(info.hwndList, &open);
      SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
      Pump();
      const int bar = rows > 12 ? GetSystemMetrics(SM_CXVSCROLL) : 0;
      EXPECT_GE(open.right - open.left, widest + 2 * inset + bar + 2);
    }
    for (int s = 0; s < kSections; ++s) {
      const std::string name = "lstBody(" + std::to_string(s) + ")";
      SCOPED_TRACE(name);
      HWND h = H(name);
      RECT client;
      GetClientRect(h, &client);
      for (const std::string& text : slotTexts[s]) {
        SCOPED_TRACE(text);
        EXPECT_LE(extent(h, view.TextFont(name, text), text), client.right - 2 * inset);
      }
    }
  };
  check();
  for (UINT newDpi : {120u, 144u}) {
    SCOPED_TRACE(newDpi);
    dpi = int(newDpi);
    TellNewResolution(newDpi, Scale(760), Scale(720));
    check();
  }
}

// At 150 % on a 1280 x 1024 screen the window is taller than the work area:
// it starts at the work area's top, its caption on the screen, and stays
// centred across.
TEST_F(Win32WindowTest, TheWindowStaysOnTheWorkArea) {
  dpi = 144;
  TellNewResolution(dpi, 1100, 1050);
  view.CentreWindow();  // as the form's Load does
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(view.Handle(), MONITOR_DEFAULTTOPRIMARY), &mi);
  const RECT& a = mi.rcWork;
  ASSERT_EQ(a.right - a.left, 1280);
  RECT w;
  GetWindowRect(view.Handle(), &w);
  ASSERT_GT(w.bottom - w.top, a.bottom - a.top) << "the case needs a window taller than the screen";
  EXPECT_EQ(w.top, a.top);
  EXPECT_GE(w.left, a.left);
  EXPECT_LE(w.right, a.right);
  EXPECT_NEAR(w.left - a.left, a.right - w.right, 1);
}

// The colour on the screen of a drop-down's closed field, away from its
// text: the pixels at the far end of its item and on its edge.
std::vector<COLORREF> FieldPixels(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  const RECT& r = info.rcItem;
  RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC dc = GetDC(combo);
  std::vector<COLORREF> pixels;
  for (POINT p : {POINT{r.right - 3, (r.top + r.bottom) / 2}, POINT{r.right - 2, r.top + 1},
                  POINT{r.right - 2, r.bottom - 2}, POINT{r.left, r.top},
                  POINT{(r.left + r.right) / 2, r.bottom - 1}})
    pixels.push_back(GetPixel(dc, p.x, p.y) & 0xFFFFFF);
  ReleaseDC(combo, dc);
  return pixels;
}

// The code and name lists are light grey while locked and light cyan when
// they can be chosen: on the screen, whatever the system paints a
// disabled drop-down with.
TEST_F(Win32WindowTest, TheLockedListsShowTheModelsColour) {
  WindowModel& m = form.model();
  for (DropDownControl* list : {&m.cboCode, &m.cboName}) {
    list->items = {"TST-1", "改型"};
    list->SetIndex(0);
    list->visible = true;
  }
  const struct {
    bool enabled;
    std::uint32_t back;
    COLORREF pixel;
  } cases[] = {{false, kLightGrey, RGB(0xE0, 0xE0, 0xE0)},
               {true, kLightCyan, RGB(0xC0, 0xFF, 0xFF)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enabled ? "enabled" : "locked");
    for (DropDownControl* list : {&m.cboCode, &m.cboName}) {
      list->enabled = c.enabled;
      list->back = c.back;
    }
    view.Refresh();
    Pump();
    for (const char* name : {"cboCode", "cboName"}) {
      SCOPED_TRACE(name);
      ASSERT_EQ(bool(IsWindowEnabled(H(name))), c.enabled);
      for (COLORREF p : FieldPixels(H(name))) EXPECT_EQ(p, c.pixel) << std::hex << p;
    }
  }
}

// Pixels of the client area unlike its background, inside a rectangle of
// the model's geometry.
int InkIn(HWND top, RECT r) {
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(top);
  const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != face) ++ink;
  ReleaseDC(top, dc);
  return ink;
}

// The labels, frames, the panel and the lines have no window on the screen:
// the main window paints them, and stops when the model hides them.
TEST_F(Win32WindowTest, ThePaintedControlsAreOnTheScreen) {
  HWND top = view.Handle();
  WindowModel& m = form.model();
  const struct {
    Control* control;
    RECT area;                                     // where its ink lies, client pixels at 96 dpi
  } cases[] = {{&m.lblData[0], {8, 8, 89, 25}},    // メック名称
               {&m.Frame1, {380, 40, 430, 56}},    // its caption 装備欄
               {&m.Frame1, {376, 100, 378, 400}},  // its left edge
               {&m.Picture1, {8, 560, 10, 640}},   // the panel's left edge
               {&m.Line[1], {359, 40, 362, 60}}};  // a rule of the weight box
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->name);
    EXPECT_FALSE(H(c.control->name) && IsWindowVisible(H(c.control->name)));
    EXPECT_GT(InkIn(top, c.area), 3);
    c.control->visible = false;
    view.Refresh();
    EXPECT_EQ(InkIn(top, c.area), 0);
    ASSERT_NE(view.DrawnState(c.control->name), nullptr);
    EXPECT_FALSE(view.DrawnState(c.control->name)->visible);
    c.control->visible = true;
    view.Refresh();
    EXPECT_GT(InkIn(top, c.area), 3);
  }
  // A new caption is painted.
  const int before = InkIn(top, {8, 8, 89, 25});
  m.lblData[0].caption = "名";
  view.Refresh();
  EXPECT_LT(InkIn(top, {8, 8, 89, 25}), before);
  EXPECT_EQ(view.DrawnState("lblData(0)")->caption, "名");
}

TEST_F(Win32WindowTest, TheCloseBoxEndsTheWindow) {
  SendMessageW(view.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_TRUE(view.Closed());
  EXPECT_EQ(view.Handle(), nullptr);
  EXPECT_FALSE(form.model().open);
}

// What a box of the window's own thread is: the message box's dialog class
// and its caption.
bool IsMessageBox(HWND hwnd) {
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  return IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770" && U(title) == kMessageTitle;
}

std::vector<HWND> MessageBoxes() {
  std::vector<HWND> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) {
        if (IsMessageBox(hwnd)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// While the save's real message box is open, another program clicks cmdSave
// (BM_CLICK) and asks the window to close (a posted WM_CLOSE): the click is
// refused, and the window closes once the save has ended.
struct DuringTheBox {
  HWND main = nullptr, save = nullptr, first = nullptr;
  const WindowModel* model = nullptr;
  int step = 0, nested = 0;
  bool openAfterClose = false;
};
DuringTheBox* during = nullptr;

void CALLBACK WhileTheBoxIsOpen(HWND, UINT, UINT_PTR, DWORD) {
  DuringTheBox& d = *during;
  for (HWND box : MessageBoxes()) {
    if (!d.first) d.first = box;
    if (box == d.first) continue;
    // A second box: the click ran a second handler inside the first.
    ++d.nested;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  if (!d.first || !IsWindow(d.first)) return;
  if (d.step == 0) {
    d.step = 1;
    PostMessageW(d.main, WM_CLOSE, 0, 0);
    SendMessageW(d.save, BM_CLICK, 0, 0);
  } else if (d.step == 1) {
    // The posted close has been handled by now: the window waits.
    d.step = 2;
    d.openAfterClose = IsWindow(d.main) && d.model->open;
    PostMessageW(d.first, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(Win32WindowTest, AClickAndACloseDuringAMessageBoxWaitForTheHandler) {
  const std::wstring file = Utf8ToUtf16(form.dataFile().folder).value() + L"\\ZORE.txt";
  auto type = [&](const std::string& name, const wchar_t* text) {
    SetFocus(H(name));
    SendMessageW(H(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    Pump();
  };
  type("txtCode", L"GATE-1");
  type("txtName", L"N");
  type("txtMP1", L"5");
  type("txtMP2", L"8");
  for (int i = 0; i < kLocations; ++i) type("txtMData(" + std::to_string(i) + ")", L"1");
  view.messageSink = nullptr;  // the real message box
  DuringTheBox d;
  d.main = view.Handle();
  d.save = H("cmdSave");
  d.model = &form.model();
  during = &d;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &WhileTheBoxIsOpen);
  SendMessageW(d.save, BM_CLICK, 0, 0);
  Pump();
  KillTimer(nullptr, timer);
  during = nullptr;

  EXPECT_EQ(d.step, 2);
  EXPECT_EQ(d.nested, 0);
  EXPECT_TRUE(d.openAfterClose);
  EXPECT_TRUE(view.Closed());
  EXPECT_FALSE(form.model().open);
  std::string bytes;
  if (FILE* f = _wfopen(file.c_str(), L"rb")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    fclose(f);
  }
  DeleteFileW(file.c_str());  // the other tests start without a data file
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1) << bytes;
  EXPECT_EQ(bytes.rfind("\"GATE-1,", 0), 0u) << bytes;
}

}  // namespace
}  // namespace talvrin
