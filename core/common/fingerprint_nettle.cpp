// The fingerprint's hash from Nettle, whose running state is a plain struct.
#include <nettle/sha2.h>

#include "core/common/fingerprint.h"

namespace talvrin {

struct Fingerprint::State {
  sha256_ctx context;
};

Fingerprint::Fingerprint() : state_(std::make_unique<State>()) { sha256_init(&state_->context); }
Fingerprint::~Fingerprint() = default;
Fingerprint::Fingerprint(const Fingerprint& other)
    : state_(std::make_unique<State>(*other.state_)), size_(other.size_), failed_(other.failed_) {}
Fingerprint& Fingerprint::operator=(const Fingerprint& other) {
  if (this != &other) {
    *state_ = *other.state_;
    size_ = other.size_;
    failed_ = other.failed_;
  }
  return *this;
}

void Fingerprint::Add(std::string_view bytes) {
  size_ += bytes.size();
  sha256_update(&state_->context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

Fingerprint::Digest Fingerprint::Sha256() const {
  Digest digest{};
  sha256_ctx finishing = state_->context;  // finishing resets the state it is given
  sha256_digest(&finishing, digest.size(), digest.data());
  return digest;
}

bool Fingerprint::operator==(const Fingerprint& other) const {
  return !failed_ && !other.failed_ && size_ == other.size_ && Sha256() == other.Sha256();
}

}  // namespace talvrin
