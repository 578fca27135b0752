// The UTF-8 rules every conversion and character count of the program shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvrin {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when none
// starts there (stray continuation byte, overlong form, surrogate, beyond
// U+10FFFF, or cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The code point of the valid sequence of `length` bytes at text[i].
char32_t Utf8CodePoint(std::string_view text, std::size_t i, std::size_t length);

// Appends a code point up to U+10FFFF (surrogates included) in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace talvrin
