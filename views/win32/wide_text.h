// The model's UTF-8 text and the Windows API's UTF-16, for the window and
// the programs that drive it.
#pragma once

#include <windows.h>

#include <string>

#include "core/common/utf16.h"

namespace talvrin {

// Text that does not convert (no valid UTF-8 or UTF-16) comes out empty.
inline std::wstring Wide(const std::string& s) { return Utf8ToUtf16(s).value_or(std::wstring()); }

inline std::string Utf8(const std::wstring& s) { return Utf16ToUtf8(s).value_or(std::string()); }

inline std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

// The system's words for an error code, or its number where it has none.
inline std::string SystemReason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = n && text ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) reason.pop_back();
  if (reason.empty()) reason = L"エラー " + std::to_wstring(code);
  return Utf8(reason);
}

}  // namespace talvrin
