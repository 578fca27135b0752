// The yardstick for the Windows window's start-up: a plain Win32 window of
// MechTalvrin's frame that makes one native control per control of the
// window model, at its place (96 dpi), with its text and its visibility, in
// the model's order, and nothing else: no Form, no tool tips, no fonts but
// the system's, no lines, no list rows. It carries MechTalvrin's manifest,
// so that its controls are the same themed common controls. Built only by
// the cross build; bench/win32_startup.sh runs it.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
// clang-format off
#include <windows.h>  // before the other Windows headers
// clang-format on
#include <commctrl.h>

#include <string>

#include "bench/yardstick_win32.h"
#include "core/common/utf16.h"
#include "core/window/window_model.h"

namespace {

using talvrin::Kind;

std::wstring W(const std::string& s) { return talvrin::Utf8ToUtf16(s).value_or(std::wstring()); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  const talvrin::WindowModel model;
  HMENU menu = CreateMenu();
  int id = 1000;
  for (const talvrin::Control* c : model.Controls()) {
    if (c->kind == Kind::Menu && c->visible && c->parent.empty())
      AppendMenuW(menu, MF_STRING, id, W(c->caption).c_str());
    // A drop-down menu, as the window's bar has it.
    if (c->kind == Kind::Submenu && c->visible) {
      HMENU popup = CreatePopupMenu();
      for (const talvrin::Control* item : model.Controls())
        if (item->kind == Kind::Menu && item->parent == c->name)
          AppendMenuW(popup, MF_STRING, 0, W(item->caption).c_str());
      AppendMenuW(menu, MF_POPUP, UINT_PTR(popup), W(c->caption).c_str());
    }
    ++id;
  }
  HWND window = talvrin::bench::YardstickWindow(instance, L"controls_window_win32",
                                                L"controls_window_win32", menu);
  if (!window) return 1;

  id = 1000;
  for (const talvrin::Control* c : model.Controls()) {
    const wchar_t* cls = nullptr;
    DWORD child = WS_CHILD | WS_CLIPSIBLINGS, ex = 0;
    std::string text = c->caption;
    switch (c->kind) {
      case Kind::TextBox:
        cls = L"EDIT";
        child |= WS_TABSTOP | ES_AUTOHSCROLL;
        ex = WS_EX_CLIENTEDGE;
        text = c->text;
        break;
      case Kind::DropDown:
        cls = L"COMBOBOX";
        child |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        break;
      case Kind::ListBox:
        cls = L"LISTBOX";
        child |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        ex = WS_EX_CLIENTEDGE;
        break;
      case Kind::Button:
        cls = L"BUTTON";
        child |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case Kind::Option:
        cls = L"BUTTON";
        child |= WS_TABSTOP | BS_RADIOBUTTON;
        break;
      case Kind::Label:
        cls = L"STATIC";
        child |= SS_LEFT | SS_NOPREFIX;
        break;
      case Kind::Frame:
        cls = L"BUTTON";
        child |= BS_GROUPBOX;
        break;
      case Kind::Panel:
        cls = L"STATIC";
        ex = WS_EX_CLIENTEDGE;
        break;
      case Kind::Line:
      case Kind::Menu:
      case Kind::Submenu:
        break;
    }
    if (cls) {
      talvrin::Geometry g = c->geometry;
      bool visible = c->visible;
      if (const talvrin::Control* box = c->parent.empty() ? nullptr : model.Find(c->parent)) {
        g.left += box->geometry.left;
        g.top += box->geometry.top;
        visible = visible && box->visible;
      }
      if (visible) child |= WS_VISIBLE;
      // A drop-down's height is its open list's too.
      const int h = c->kind == Kind::DropDown ? g.height + 12 * 16 : g.height;
      CreateWindowExW(ex, cls, W(text).c_str(), child, g.left, g.top, g.width, h, window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    }
    ++id;
  }
  return talvrin::bench::RunYardstick(window, show);
}
