// The rules of the conversion that hold on every platform; the converters
// themselves are in cp932_iconv.cpp and cp932_win32.cpp.
#include "core/common/cp932.h"

#include <atomic>
#include <cstring>

#include "core/common/cp932_platform.h"

namespace talvrin {
namespace {

std::atomic<int> refusedConverters{0};

// The tag characters U+E0000..U+E007F (F3 A0 80 80 .. F3 A0 81 BF) have no
// place in code page 932, but glibc drops them without a word; a name would
// be stored without them.
bool HoldsTagCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const void* found = std::memchr(utf8.data() + i, 0xF3, utf8.size() - i);
    if (!found) return false;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - utf8.data());
    if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0 &&
        (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0x80)
      return true;
  }
  return false;
}

std::optional<std::string> Result(Cp932Error result, std::string& out, Cp932Error& error) {
  error = result;
  if (result != Cp932Error::None) return std::nullopt;
  return std::move(out);
}

}  // namespace

namespace cp932_platform {

bool ConverterAllowed() {
  int left = refusedConverters.load();
  while (left > 0)
    if (refusedConverters.compare_exchange_weak(left, left - 1)) return false;
  return true;
}

}  // namespace cp932_platform

void RefuseCp932Converters(int count) { refusedConverters = count; }

std::optional<std::string> Utf8ToCp932(std::string_view utf8, Cp932Error& error) {
  std::string out;
  if (utf8.empty()) return Result(Cp932Error::None, out, error);
  if (HoldsTagCharacter(utf8)) return Result(Cp932Error::BadText, out, error);
  return Result(cp932_platform::ToCp932(utf8, out), out, error);
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes, Cp932Error& error) {
  std::string out;
  if (bytes.empty()) return Result(Cp932Error::None, out, error);
  return Result(cp932_platform::ToUtf8(bytes, out), out, error);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  Cp932Error error;
  return Utf8ToCp932(utf8, error);
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
  Cp932Error error;
  return Cp932ToUtf8(bytes, error);
}

}  // namespace talvrin
