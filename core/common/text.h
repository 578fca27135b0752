// Number and text helpers shared by every part of the program.
// Strings are UTF-8 in memory; lengths count characters, not bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvrin {

// Reads the number a text begins with, the way a field is read wherever the
// logic needs a number: blanks, tabs and line feeds are ignored wherever they
// stand; "&H"/"&O" introduce a hexadecimal or octal integer; E or D start an
// exponent. A text that does not begin with a number gives 0, and so does a
// number too large to hold.
double LeadingNumber(std::string_view text);

// Whether LeadingNumber's value is 0, judged on the exact decimal: "1e-400"
// is not 0, although no double holds it.
bool LeadingNumberIsZero(std::string_view text);

// The whole text (spaces around it allowed) must be a decimal number; the
// exact value is rounded halves to even and must fit 16 signed bits.
std::optional<std::int16_t> StrictInt16(std::string_view text);

// LeadingNumber's number rounded halves to even on its exact decimal, as
// StrictInt16 rounds it, and held within -bound..bound: "0.50000000000000001"
// is 1 and "12abc" 12. 0 where there is no number or one too large for a
// double, as LeadingNumber gives.
long long LeadingInteger(std::string_view text, long long bound);

// Nearest integer, halves to even; empty when outside the 16-bit range or not
// a finite number.
std::optional<std::int16_t> RoundInt16(double value);

// Shortest decimal text: "11", "0", "-1", "2.5"; no blanks, no plus sign.
std::string NumberText(double value);
std::string NumberText(long long value);

// Character count and the first n characters of a UTF-8 text. A byte that
// does not start a valid sequence counts as one character of its own.
std::size_t CharCount(std::string_view text);
std::string LeftChars(std::string_view text, std::size_t n);

// Columns a text takes in a Japanese monospaced font: ASCII and half-width
// katakana one each, every other character two, as every double-byte
// character of code page 932 is drawn. A stray byte counts as one.
std::size_t DisplayWidth(std::string_view text);

}  // namespace talvrin
