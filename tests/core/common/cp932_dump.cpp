// Prints the whole conversion table of this build: every code point but the
// surrogates through Utf8ToCp932, then every one- and two-byte sequence
// through Cp932ToUtf8, one line each ("-" for refused). Two builds agree
// exactly when their dumps are the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "core/common/cp932.h"
#include "core/common/utf8.h"

namespace {

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The bytes in hex, and "<empty>" for none, so that a dropped character shows.
void AppendBytes(std::string& out, const std::string& bytes) {
  if (bytes.empty()) out += "<empty>";
  for (unsigned char b : bytes) AppendHex(out, b, 2);
}

void AppendDecoded(std::string& out, const std::string& bytes) {
  const auto text = talvrin::Cp932ToUtf8(bytes);
  AppendBytes(out, bytes);
  out += ' ';
  if (text)
    AppendBytes(out, *text);
  else
    out += '-';
  out += '\n';
}

}  // namespace

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string out;
  out.reserve(32 << 20);
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    out += "U+";
    AppendHex(out, cp, 6);
    out += ' ';
    std::string utf8;
    talvrin::AppendUtf8(utf8, cp);
    const auto bytes = talvrin::Utf8ToCp932(utf8);
    if (bytes)
      AppendBytes(out, *bytes);
    else
      out += '-';
    out += '\n';
  }
  for (int a = 0; a < 256; ++a) AppendDecoded(out, std::string(1, static_cast<char>(a)));
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      AppendDecoded(out, std::string{static_cast<char>(a), static_cast<char>(b)});
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
