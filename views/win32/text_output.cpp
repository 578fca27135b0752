// The text readout's way out of the Win32 window: the clipboard and the
// common save dialog. The file itself is written by the form.
// commdlg.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <cstring>
#include <optional>
#include <string>

#include "views/win32/wide_text.h"
#include "views/win32/win32_window.h"

namespace talvrin {

namespace {}  // namespace

PrintOutcome Win32Window::CopyText(const std::string& text) {
  // Windows programs end the lines of clipboard text with CR LF.
  std::wstring wide;
  for (const wchar_t c : Wide(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return {true, SystemReason(GetLastError())};
  if (void* to = GlobalLock(block)) {
    std::memcpy(to, wide.c_str(), bytes);
    GlobalUnlock(block);
  }
  PrintOutcome outcome;
  if (!OpenClipboard(hwnd_)) {
    outcome = {true, SystemReason(GetLastError())};
  } else {
    EmptyClipboard();
    // The clipboard owns the block once it took it.
    if (SetClipboardData(CF_UNICODETEXT, block))
      block = nullptr;
    else
      outcome = {true, SystemReason(GetLastError())};
    CloseClipboard();
  }
  if (block) GlobalFree(block);
  if (!outcome.failed && copiedSink) copiedSink();
  return outcome;
}

std::optional<std::string> Win32Window::AskTextPath(const std::string& name) {
  if (textPathSink) return textPathSink(name);
  std::wstring file = Wide(name);
  file.resize(32768, L'\0');
  const std::wstring folder = form_ ? Wide(form_->dataFile().folder) : std::wstring();
  static const wchar_t kFilter[] = L"テキスト (*.txt)\0*.txt\0すべてのファイル (*.*)\0*.*\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = L"テキストを保存";
  ofn.lpstrDefExt = L"txt";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetSaveFileNameW(&ofn)) return std::nullopt;
  file.resize(file.find(L'\0'));
  return Utf8(file);
}

}  // namespace talvrin
