#include "core/mechfile/file_steps.h"

#include <random>

#include "core/mechfile/data_file.h"

namespace talvrin {

int ResolveLinks(FileOps& ops, const std::string& path, std::string& target, FileInfo& info) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (const int e = Retry([&] { return ops.LinkInfo(p, info); })) return e;
    if (info.type != FileInfo::Type::Link) {
      target = std::move(p);
      return 0;
    }
    std::string next;
    if (const int e = Retry([&] { return ops.ReadLink(p, next); })) return e;
    p = IsAbsolute(next) ? next : JoinPath(FolderOf(p), next);
  }
  return ELOOP;
}

bool FlushUnsupported(int error) {
  return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

int WriteAll(FileOps& ops, FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t done = 0;
    if (const int e = Retry([&] { return ops.Write(file, bytes.data(), bytes.size(), done); }))
      return e;
    if (done == 0) return ENOSPC;
    bytes.remove_prefix(done);
  }
  return 0;
}

int CreateTempFile(FileOps& ops, const std::string& target, std::string& temp, FileHandle& file) {
  static constexpr char kTempLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof kTempLetters - 2);
  int e = EEXIST;
  for (int attempt = 0; attempt < 100 && e == EEXIST; ++attempt) {
    temp = TempPrefix(target);
    for (std::size_t i = 0; i < kTempRandomLength; ++i) temp += kTempLetters[pick(random)];
    e = Retry([&] { return ops.CreateTemp(temp, file); });
  }
  return e;
}

}  // namespace talvrin
