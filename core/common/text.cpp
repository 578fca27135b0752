#include "core/common/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/common/utf8.h"

namespace talvrin {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

struct DecimalRead {
  bool found = false;     // at least one mantissa digit stood at the front
  std::size_t used = 0;   // bytes of the text that belong to the number
  double value = 0;       // never -0.0
  bool overflow = false;  // too large for a double; value is then 0
  bool zero = true;       // every mantissa digit is 0
};

// Reads the longest decimal number at the front of text: sign, digits, one
// point, digits, and an exponent only when a digit follows its letter.
DecimalRead ReadDecimal(std::string_view text) {
  DecimalRead read;
  std::size_t i = 0;
  const auto digit_at = [&](std::size_t k) { return k < text.size() && IsDigit(text[k]); };

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // from_chars takes neither a plus sign nor D, so the number is rebuilt in
  // the form it accepts.
  std::string number;
  const std::size_t int_begin = i;
  while (digit_at(i)) number += text[i++];
  const std::size_t int_digits = i - int_begin;
  std::size_t frac_digits = 0;
  if (i < text.size() && text[i] == '.') {
    std::size_t k = i + 1;
    while (digit_at(k)) ++k;
    frac_digits = k - i - 1;
    if (int_digits + frac_digits > 0) {
      number.append(text.substr(i, k - i));
      i = k;
    }
  }
  if (int_digits + frac_digits == 0) return read;
  read.found = true;

  // Decimal order of the leading significant digit, so that an out-of-range
  // result can be told apart as overflow or underflow.
  long long order = 0;
  bool all_zero = true;
  for (std::size_t k = 0; k < number.size(); ++k) {
    if (number[k] == '.' || number[k] == '0') continue;
    all_zero = false;
    const std::size_t point = int_digits;
    order = k < point ? static_cast<long long>(point - k) : -static_cast<long long>(k - point - 1);
    break;
  }

  if (i < text.size() && IsExponentLetter(text[i])) {
    std::size_t k = i + 1;
    bool exp_negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      exp_negative = text[k] == '-';
      ++k;
    }
    if (digit_at(k)) {
      number += 'e';
      if (exp_negative) number += '-';
      long long exponent = 0;
      while (digit_at(k)) {
        // Saturates far beyond any double's range; only the side matters.
        if (exponent < 1'000'000) exponent = exponent * 10 + (text[k] - '0');
        number += text[k++];
      }
      order += exp_negative ? -exponent : exponent;
      i = k;
    }
  }
  read.used = i;
  read.zero = all_zero;

  double value = 0;
  const std::errc error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
  if (error == std::errc::result_out_of_range) {
    read.overflow = !all_zero && order > 0;
    value = 0;
  } else if (error != std::errc()) {
    value = 0;
  }
  if (negative) value = -value;
  read.value = value == 0 ? 0.0 : value;
  return read;
}

int RadixDigit(char c, int radix) {
  int d = -1;
  if (IsDigit(c)) {
    d = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    d = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    d = c - 'a' + 10;
  }
  return d < radix ? d : -1;
}

double ReadRadix(std::string_view digits, int radix) {
  double value = 0;
  for (char c : digits) {
    const int d = RadixDigit(c, radix);
    if (d < 0) break;
    value = value * radix + d;
    if (std::isinf(value)) return 0;
  }
  return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t CharLength(std::string_view text, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(text, i);
  return length == 0 ? 1 : length;
}

// Blanks count nowhere in a leading number, wherever they stand.
std::string WithoutBlanks(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) packed += c;
  }
  return packed;
}

// The exact value of a number that ReadDecimal took in whole, rounded
// halves to even: a double would turn 1.49999999999999999999 into 1.5 and
// then round it up. A magnitude above `limit` gives limit + 1.
long long RoundDecimal(std::string_view text, long long limit) {
  std::size_t i = 0;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  std::string digits;
  long long point = 0;  // digits before the decimal point
  for (; i < text.size() && IsDigit(text[i]); ++i, ++point) digits += text[i];
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (i < text.size()) {  // the exponent; ReadDecimal has vetted its form
    const bool exp_negative = text[++i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    long long exponent = 0;
    for (; i < text.size(); ++i)
      if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - '0');
    point += exp_negative ? -exponent : exponent;
  }
  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return 0;
  digits.erase(0, lead);
  point -= static_cast<long long>(lead);

  const long long beyond = limit + 1;
  long long whole = point > 18 ? beyond : 0;
  for (long long k = 0; k < point && whole < beyond; ++k) {
    whole = whole * 10 + (k < static_cast<long long>(digits.size()) ? digits[k] - '0' : 0);
    if (whole > limit) whole = beyond;
  }
  // The fraction against one half: its first digit, then whether any follows.
  int half = -1;  // below one half
  if (whole < beyond && point >= 0 && point < static_cast<long long>(digits.size())) {
    const char first = digits[static_cast<std::size_t>(point)];
    const bool more =
        digits.find_first_not_of('0', static_cast<std::size_t>(point) + 1) != std::string::npos;
    half = first > '5' || (first == '5' && more) ? 1 : first == '5' ? 0 : -1;
  }
  if (half > 0 || (half == 0 && whole % 2 != 0)) whole = std::min(whole + 1, beyond);
  return negative ? -whole : whole;
}

bool IsRadixNumber(std::string_view packed) {
  return packed.size() >= 2 && packed[0] == '&' &&
         (packed[1] == 'H' || packed[1] == 'h' || packed[1] == 'O' || packed[1] == 'o');
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const std::string packed = WithoutBlanks(text);
  if (packed.size() >= 2 && packed[0] == '&') {
    const char kind = packed[1];
    const std::string_view digits = std::string_view(packed).substr(2);
    if (kind == 'H' || kind == 'h') return ReadRadix(digits, 16);
    if (kind == 'O' || kind == 'o') return ReadRadix(digits, 8);
  }
  const DecimalRead read = ReadDecimal(packed);
  return read.found ? read.value : 0;
}

bool LeadingNumberIsZero(std::string_view text) {
  const std::string packed = WithoutBlanks(text);
  if (IsRadixNumber(packed)) return LeadingNumber(packed) == 0;
  const DecimalRead read = ReadDecimal(packed);
  return !read.found || read.zero || read.overflow;
}

std::optional<std::int16_t> StrictInt16(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const DecimalRead read = ReadDecimal(text);
  if (!read.found || read.used != text.size()) return std::nullopt;
  const long long value = RoundDecimal(text, 32768);
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

long long LeadingInteger(std::string_view text, long long bound) {
  const std::string packed = WithoutBlanks(text);
  if (IsRadixNumber(packed))
    return static_cast<long long>(
        std::clamp(LeadingNumber(packed), -static_cast<double>(bound), static_cast<double>(bound)));
  const DecimalRead read = ReadDecimal(packed);
  if (!read.found || read.overflow) return 0;
  return std::clamp(RoundDecimal(std::string_view(packed).substr(0, read.used), bound), -bound,
                    bound);
}

std::optional<std::int16_t> RoundInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Spelled out rather than left to the floating-point rounding mode.
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
  if (rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return NumberText(static_cast<long long>(value));  // also turns -0.0 into "0"
  }
  // to_chars, unlike printf, ignores the locale the GUI may have set; this is
  // "%.15G" in the C locale.
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return std::string();
  std::string text(buffer, end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string NumberText(long long value) { return std::to_string(value); }

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) ++count;
  return count;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    const char32_t c = length ? Utf8CodePoint(text, i, length) : U'?';
    width += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
    i += length ? length : 1;
  }
  return width;
}

std::string LeftChars(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t taken = 0; taken < n && i < text.size(); ++taken) i += CharLength(text, i);
  return std::string(text.substr(0, i));
}

}  // namespace talvrin
