// set_clipboard.exe TEXT: puts TEXT on the Windows clipboard as Unicode text,
// for the GUI test to paste Japanese into a text box. xdotool's own typing of
// characters outside the keyboard map borrows a key code and remaps it per
// character, and under Wine a character now and then comes out dropped.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const size_t bytes = (std::wcslen(argv[1]) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return 1;
  std::memcpy(GlobalLock(memory), argv[1], bytes);
  GlobalUnlock(memory);
  // Another program can hold the clipboard for a moment.
  for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
    if (attempt == 50) return 1;
    Sleep(20);
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return placed ? 0 : 1;
}
