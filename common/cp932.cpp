#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace talvrin {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Without //TRANSLIT glibc stops at anything it cannot map, so EILSEQ and
// EINVAL cover unknown characters, invalid input and a cut-off last
// character. A nonzero return would mean a silent substitution; it is
// refused too (the code page's own look-alikes come back as zero).
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
  if (input.empty()) return std::string();
  Converter converter(to, from);
  if (!converter.ok()) return std::nullopt;

  std::string in(input);  // iconv takes a non-const input pointer
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  // Enough for most text; half-width katakana (one byte to three) make the
  // buffer grow.
  std::string out(in.size() * 2 + 16, '\0');
  std::size_t used = 0;
  bool flushing = false;
  for (;;) {
    char* out_ptr = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t result = flushing
                                   ? iconv(converter.get(), nullptr, nullptr, &out_ptr, &out_left)
                                   : iconv(converter.get(), &in_ptr, &in_left, &out_ptr, &out_left);
    const int error = errno;
    used = static_cast<std::size_t>(out_ptr - out.data());
    if (result == static_cast<std::size_t>(-1)) {
      if (error != E2BIG) return std::nullopt;
      out.resize(out.size() * 2);
      continue;
    }
    if (result != 0) return std::nullopt;
    if (flushing) break;
    flushing = true;
  }
  out.resize(used);
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
  return Convert("UTF-8", "CP932", bytes);
}

}  // namespace talvrin
