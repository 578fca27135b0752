// The fingerprint of a byte stream: its length and its SHA-256, which does
// not depend on how the stream was cut into pieces, so that a file's
// fingerprint can be carried forward by the bytes appended to it. A hash
// that no edit can be made to keep: what an update checks the file against
// must not be fooled by a crafted change of the same size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace talvrin {

class Fingerprint {
 public:
  using Digest = std::array<unsigned char, 32>;

  Fingerprint();
  ~Fingerprint();
  Fingerprint(const Fingerprint& other);
  Fingerprint& operator=(const Fingerprint& other);

  void Add(std::string_view bytes);
  std::uint64_t size() const { return size_; }
  // The SHA-256 of the bytes added so far; adding may go on after it.
  // All zeros when the platform's hash failed, which no comparison passes.
  Digest Sha256() const;
  bool operator==(const Fingerprint& other) const;

 private:
  // The platform's running hash (core/common/fingerprint_*.cpp).
  struct State;
  std::unique_ptr<State> state_;
  std::uint64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace talvrin
