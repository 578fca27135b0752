// A cheap fingerprint of a byte stream: its length and a 64-bit hash that
// does not depend on how the stream was cut into pieces, so that a file's
// fingerprint can be carried forward by the bytes appended to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace talvrin {

class Fingerprint {
 public:
  void Add(std::string_view bytes) {
    size_ += bytes.size();
    std::size_t i = 0;
    while (pendingSize_ > 0 && pendingSize_ < 8 && i < bytes.size())
      pending_[pendingSize_++] = bytes[i++];
    if (pendingSize_ == 8) {
      Mix(Word(pending_));
      pendingSize_ = 0;
    }
    for (; i + 8 <= bytes.size(); i += 8) Mix(Word(bytes.data() + i));
    for (; i < bytes.size(); ++i) pending_[pendingSize_++] = bytes[i];
  }
  std::uint64_t size() const { return size_; }
  bool operator==(const Fingerprint& other) const {
    return size_ == other.size_ && Final() == other.Final();
  }

 private:
  static std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  void Mix(std::uint64_t w) {
    hash_ = (hash_ ^ w) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  std::uint64_t Final() const {
    std::uint64_t h = hash_;
    for (std::size_t k = 0; k < pendingSize_; ++k)
      h = (h ^ static_cast<unsigned char>(pending_[k])) * 0x100000001B3ull;
    return h;
  }

  std::uint64_t size_ = 0;
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
  char pending_[8] = {};
  std::size_t pendingSize_ = 0;
};

}  // namespace talvrin
