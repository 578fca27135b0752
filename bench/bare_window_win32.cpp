// The yardstick for the Windows start-up time: a plain Win32 window of
// MechTalvrin's frame (fixed border, close box, a menu bar of four plain
// commands, client area 728 x 656 at 96 dpi, centred on the work area) and
// nothing in it. With the argument "text" it is text_window_win32: the same
// window with one label in the labels' font, ＭＳ Ｐゴシック bold 9 pt, which
// tells what the first Japanese font costs. Built only by the cross build;
// bench/win32_startup.sh runs it.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cwchar>

#include "bench/yardstick_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  HMENU menu = CreateMenu();
  const wchar_t* captions[] = {L"保存", L"終了", L"選択", L"再読込"};
  for (int i = 0; i < 4; ++i) AppendMenuW(menu, MF_STRING, 100 + i, captions[i]);
  const bool text = std::wcsstr(GetCommandLineW(), L" text") != nullptr;
  HWND window = talvrin::bench::YardstickWindow(
      instance, L"bare_window_win32", text ? L"text_window_win32" : L"bare_window_win32", menu);
  if (!window) return 1;
  if (text) {
    HDC screen = GetDC(nullptr);
    const int points9 = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    HFONT font = CreateFontW(points9, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"ＭＳ Ｐゴシック");
    HWND label = CreateWindowW(L"STATIC", L"メック名称", WS_CHILD | WS_VISIBLE, 8, 8, 81, 17,
                               window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return talvrin::bench::RunYardstick(window, show);
}
