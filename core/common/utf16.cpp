#include "core/common/utf16.h"

#include <cstdint>

#include "core/common/utf8.h"

namespace talvrin {

std::optional<std::wstring> Utf8ToUtf16(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) return std::nullopt;
    std::uint32_t cp = Utf8CodePoint(utf8, i, length);
    i += length;
    if (cp < 0x10000) {
      out += static_cast<wchar_t>(cp);
    } else {
      cp -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (cp >> 10));
      out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::wstring_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::uint32_t cp = static_cast<std::uint32_t>(utf16[i]) & 0xFFFF;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      const std::uint32_t low =
          i + 1 < utf16.size() ? static_cast<std::uint32_t>(utf16[i + 1]) & 0xFFFF : 0;
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace talvrin
