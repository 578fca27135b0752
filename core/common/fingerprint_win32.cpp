// The fingerprint's hash from Windows' BCrypt. A hash handle cannot be
// copied, so a copy, and the digest of a hash that goes on, duplicate it.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include "core/common/fingerprint.h"

namespace talvrin {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// Opened once and kept for the life of the process.
BCRYPT_ALG_HANDLE Algorithm() {
  static const BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!Succeeded(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
      return BCRYPT_ALG_HANDLE{nullptr};
    return opened;
  }();
  return algorithm;
}

BCRYPT_HASH_HANDLE Duplicate(BCRYPT_HASH_HANDLE hash) {
  BCRYPT_HASH_HANDLE copy = nullptr;
  if (!hash || !Succeeded(BCryptDuplicateHash(hash, &copy, nullptr, 0, 0))) return nullptr;
  return copy;
}

}  // namespace

struct Fingerprint::State {
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~State() {
    if (hash) BCryptDestroyHash(hash);
  }
};

Fingerprint::Fingerprint() : state_(std::make_unique<State>()) {
  const BCRYPT_ALG_HANDLE algorithm = Algorithm();
  if (!algorithm ||
      !Succeeded(BCryptCreateHash(algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0)))
    state_->hash = nullptr;
  failed_ = state_->hash == nullptr;
}

Fingerprint::~Fingerprint() = default;

Fingerprint::Fingerprint(const Fingerprint& other)
    : state_(std::make_unique<State>()), size_(other.size_) {
  state_->hash = Duplicate(other.state_->hash);
  failed_ = other.failed_ || state_->hash == nullptr;
}

Fingerprint& Fingerprint::operator=(const Fingerprint& other) {
  if (this != &other) {
    const BCRYPT_HASH_HANDLE copy = Duplicate(other.state_->hash);
    if (state_->hash) BCryptDestroyHash(state_->hash);
    state_->hash = copy;
    size_ = other.size_;
    failed_ = other.failed_ || copy == nullptr;
  }
  return *this;
}

void Fingerprint::Add(std::string_view bytes) {
  size_ += bytes.size();
  while (!failed_ && !bytes.empty()) {
    const ULONG piece = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<ULONG>(bytes.size());
    PUCHAR data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    if (!Succeeded(BCryptHashData(state_->hash, data, piece, 0))) failed_ = true;
    bytes.remove_prefix(piece);
  }
}

Fingerprint::Digest Fingerprint::Sha256() const {
  Digest digest{};
  if (failed_) return digest;
  const BCRYPT_HASH_HANDLE finishing = Duplicate(state_->hash);  // finishing ends a hash
  if (!finishing) return digest;
  if (!Succeeded(BCryptFinishHash(finishing, digest.data(), static_cast<ULONG>(digest.size()), 0)))
    digest = {};
  BCryptDestroyHash(finishing);
  return digest;
}

bool Fingerprint::operator==(const Fingerprint& other) const {
  if (failed_ || other.failed_ || size_ != other.size_) return false;
  const Digest mine = Sha256(), theirs = other.Sha256();
  return mine != Digest{} && mine == theirs;
}

}  // namespace talvrin
