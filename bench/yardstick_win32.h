// What the Windows start-up yardsticks share: a plain top-level window of
// MechTalvrin's frame (fixed border, close box, a menu bar, the client size
// at 96 dpi), centred on the work area, and its message loop.
#pragma once

#include <windows.h>

#include "core/window/window_model.h"

namespace talvrin::bench {

inline LRESULT CALLBACK YardstickProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The window of class `name`; null when it cannot be made.
inline HWND YardstickWindow(HINSTANCE instance, const wchar_t* name, const wchar_t* title,
                            HMENU menu) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = YardstickProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = name;
  if (!RegisterClassW(&window_class)) return nullptr;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&frame, style, TRUE);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return CreateWindowW(name, title, style, work.left + (work.right - work.left - width) / 2,
                       work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                       menu, instance, nullptr);
}

inline int RunYardstick(HWND window, int show) {
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace talvrin::bench
