// Conversion between the program's UTF-8 text and code page 932, the
// encoding of the mech data file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvrin {

// Empty when the text holds a character that code page 932 cannot hold (or
// is not valid UTF-8). Look-alikes that code page 932 writes in its own form
// ("〜" as 0x8160, "−" as 0x817C, ...) are accepted.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Empty when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

}  // namespace talvrin
