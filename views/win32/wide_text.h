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

}  // namespace talvrin
