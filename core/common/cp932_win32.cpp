// Code page 932 through the Windows API, giving the bytes and the refusals of
// the glibc build (tests/windows compares the two tables in full).
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>

#include "core/common/cp932_platform.h"
#include "core/common/utf16.h"

namespace talvrin::cp932_platform {
namespace {

constexpr UINT kCodePage = 932;

bool Available() { return ConverterAllowed() && IsValidCodePage(kCodePage); }

// Windows refuses these look-alikes that glibc writes in the code page's own
// form; each is written as the character Windows gives those bytes.
wchar_t Twin(wchar_t c) {
  switch (c) {
    case 0x00A5:
      return L'\\';  // ¥ 5C
    case 0x203E:
      return L'~';  // ‾ 7E
    case 0x00A2:
      return 0xFFE0;  // ¢ 8191
    case 0x00A3:
      return 0xFFE1;  // £ 8192
    case 0x00AC:
      return 0xFFE2;  // ¬ 81CA
    case 0x2014:
      return 0x2015;  // — 815C
    case 0x2016:
      return 0x2225;  // ‖ 8161
    case 0x2212:
      return 0xFF0D;  // − 817C
    case 0x301C:
      return 0xFF5E;  // 〜 8160
    default:
      return c;
  }
}

// Windows writes these, glibc has no bytes for them.
bool RefusedByGlibc(wchar_t c) { return c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3); }

// Single bytes Windows reads as characters of their own and glibc refuses.
bool RefusedSingleByte(unsigned char b) {
  return b == 0x80 || b == 0xA0 || b == 0xFD || b == 0xFE || b == 0xFF;
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

Cp932Error ToCp932(std::string_view utf8, std::string& out) {
  auto wide = Utf8ToUtf16(utf8);
  if (!wide) return Cp932Error::BadText;
  for (wchar_t& c : *wide) {
    if (RefusedByGlibc(c)) return Cp932Error::BadText;
    c = Twin(c);
  }
  if (!Available()) return Cp932Error::Unavailable;
  // At most two bytes for each UTF-16 unit.
  const std::size_t used = out.size();
  out.resize(used + wide->size() * 2);
  // Without WC_NO_BEST_FIT_CHARS "é" would silently become "e"; whatever has
  // no bytes of its own comes out as the default character, and is refused.
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide->data(),
                                    static_cast<int>(wide->size()), out.data() + used,
                                    static_cast<int>(wide->size() * 2), nullptr, &usedDefault);
  if (n <= 0) return Cp932Error::Unavailable;
  if (usedDefault) return Cp932Error::BadText;
  out.resize(used + static_cast<std::size_t>(n));
  return Cp932Error::None;
}

Cp932Error ToUtf8(std::string_view bytes, std::string& out) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (IsLeadByte(b)) {
      if (++i == bytes.size()) return Cp932Error::BadText;  // cut off
    } else if (RefusedSingleByte(b)) {
      return Cp932Error::BadText;
    }
  }
  if (!Available()) return Cp932Error::Unavailable;
  // Never more UTF-16 units than bytes.
  std::wstring wide(bytes.size(), L'\0');
  const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  if (n <= 0)
    return GetLastError() == ERROR_NO_UNICODE_TRANSLATION ? Cp932Error::BadText
                                                          : Cp932Error::Unavailable;
  wide.resize(static_cast<std::size_t>(n));
  auto utf8 = Utf16ToUtf8(wide);
  if (!utf8) return Cp932Error::BadText;
  out += *utf8;
  return Cp932Error::None;
}

}  // namespace talvrin::cp932_platform
