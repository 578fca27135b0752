// Code page 932 through glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/common/cp932_platform.h"

namespace talvrin::cp932_platform {
namespace {

// A converter that is opened when first needed; one that could not be opened
// is tried again on the next call rather than given up for good.
class Converter {
 public:
  Converter(const char* to, const char* from) : to_(to), from_(from) {}
  ~Converter() { Close(); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Open() {
    if (!ConverterAllowed())
      Close();
    else if (!ok())
      cd_ = iconv_open(to_, from_);
    return ok();
  }
  iconv_t get() const { return cd_; }

 private:
  bool ok() const { return cd_ != kNone; }
  void Close() {
    if (ok()) iconv_close(cd_);
    cd_ = kNone;
  }
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  const char* to_;
  const char* from_;
  iconv_t cd_ = kNone;
};

// Converts one piece onto the end of out, or flushes when piece is null.
// Without //TRANSLIT glibc stops at anything it cannot map, so EILSEQ and
// EINVAL cover unknown characters, invalid input and a cut-off last
// character. A nonzero return would mean a silent substitution; it is
// refused too (the code page's own look-alikes come back as zero).
bool ConvertPiece(iconv_t cd, const std::string_view* piece, std::string& out) {
  // iconv never writes through its input pointer, whatever its type says.
  char* in_ptr = piece ? const_cast<char*>(piece->data()) : nullptr;
  std::size_t in_left = piece ? piece->size() : 0;
  std::size_t used = out.size();
  // Enough for most text; half-width katakana (one byte to three) make the
  // buffer grow.
  const std::size_t room = in_left * 2 + 16;
  out.resize(used + room);
  for (;;) {
    char* out_ptr = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t result = piece ? iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left)
                                     : iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    const int error = errno;
    used = static_cast<std::size_t>(out_ptr - out.data());
    if (result == static_cast<std::size_t>(-1)) {
      if (error != E2BIG) return false;
      out.resize(out.size() + room);
      continue;
    }
    out.resize(used);
    return result == 0;
  }
}

// Length of the run of bytes below 0x80 at the front of text, eight at a time
// where it can.
std::size_t AsciiRun(std::string_view text) {
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// A byte below 0x80 is the same character in both encodings, and is one of
// its own when the byte before it is below 0x80 as well: code page 932 has
// no lead byte below 0x81 and no character longer than two bytes. Runs of
// such bytes are copied, and iconv gets only the pieces between them, each
// starting and ending on a character boundary; with no shift state in either
// encoding that gives the bytes, and the failures, of one pass over it all.
Cp932Error Convert(Converter& converter, std::string_view input, std::string& out) {
  if (!converter.Open()) return Cp932Error::Unavailable;
  // A converter may be left mid-way by a failed call; start afresh.
  iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);

  const auto ascii = [&](std::size_t i) { return static_cast<unsigned char>(input[i]) < 0x80; };
  out.reserve(out.size() + input.size() + input.size() / 2 + 16);
  for (std::size_t i = 0; i < input.size();) {
    const std::size_t j = i + AsciiRun(input.substr(i));
    out.append(input.substr(i, j - i));
    if (j == input.size()) break;
    i = j + 1;
    while (i < input.size() && !(ascii(i) && ascii(i - 1))) ++i;
    const std::string_view piece = input.substr(j, i - j);
    if (!ConvertPiece(converter.get(), &piece, out)) return Cp932Error::BadText;
  }
  if (!ConvertPiece(converter.get(), nullptr, out)) return Cp932Error::BadText;
  return Cp932Error::None;
}

}  // namespace

// Reading converts the file a line at a time, and opening a converter costs
// more than a line does, so each thread keeps one per direction.
Cp932Error ToCp932(std::string_view utf8, std::string& out) {
  thread_local Converter converter("CP932", "UTF-8");
  return Convert(converter, utf8, out);
}

Cp932Error ToUtf8(std::string_view bytes, std::string& out) {
  thread_local Converter converter("UTF-8", "CP932");
  return Convert(converter, bytes, out);
}

}  // namespace talvrin::cp932_platform
