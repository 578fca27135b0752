#include <string>

#include "core/common/utf16.h"
#include "core/form/program_folder.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>

namespace talvrin {

// The wide call: the narrow one goes through the ANSI code page, in which a
// folder named "設計" has no name.
std::string ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return ".";
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const std::size_t slash = buffer.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return ".";
  // A drive root keeps its separator: "C:\".
  buffer.resize(slash == 2 && buffer[1] == L':' ? slash + 1 : slash);
  const auto folder = Utf16ToUtf8(buffer);
  return folder ? *folder : ".";
}

}  // namespace talvrin
