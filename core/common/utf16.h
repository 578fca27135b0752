// UTF-8 and UTF-16, for the Windows API's wide-character calls. A wstring
// holds one UTF-16 code unit per element, also where wchar_t is wider.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvrin {

// Empty when the text is not valid UTF-8 (overlong forms, surrogates, code
// points beyond U+10FFFF and cut-off sequences are invalid).
std::optional<std::wstring> Utf8ToUtf16(std::string_view utf8);

// Empty when the text holds a surrogate without its partner.
std::optional<std::string> Utf16ToUtf8(std::wstring_view utf16);

}  // namespace talvrin
