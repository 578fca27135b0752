// Conversion between the program's UTF-8 text and code page 932, the
// encoding of the mech data file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvrin {

// Why a conversion gave nothing.
enum class Cp932Error {
  None,
  // The text holds what the other encoding cannot hold, or is not valid.
  BadText,
  // The system could not give a converter this time; a later call tries again.
  Unavailable,
};

// Empty when the text holds a character that code page 932 cannot hold (or
// is not valid UTF-8). Look-alikes that code page 932 writes in its own form
// ("〜" as 0x8160, "−" as 0x817C, ...) are accepted.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Utf8ToCp932(std::string_view utf8, Cp932Error& error);

// Empty when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);
std::optional<std::string> Cp932ToUtf8(std::string_view bytes, Cp932Error& error);

// For tests: the next `count` attempts to get a converter fail, as on a
// system without the code page.
void RefuseCp932Converters(int count);

}  // namespace talvrin
