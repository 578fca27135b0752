#include "mechfile/data_file.h"

#include <cerrno>
#include <utility>
#include <vector>

namespace talvrin {
namespace {

// An interrupted call is tried again; the bound only guards against a file
// system that never stops reporting it.
template <class Call>
int Retry(Call call) {
  int error = 0;
  for (int tries = 0; tries < 100; ++tries) {
    error = call();
    if (error != EINTR) break;
  }
  return error;
}

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::string FolderOf(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1])) --end;
  if (end == 0) return ".";
#ifdef _WIN32
  if (end == 3 && path[1] == ':') return path.substr(0, 3);  // a drive's root
#endif
  while (end > 1 && IsSeparator(path[end - 1])) --end;  // a root keeps its separator
  return path.substr(0, end);
}

bool IsAbsolute(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':') return true;
#endif
  return !path.empty() && IsSeparator(path[0]);
}

// The path of the file that a link (or a chain of links) leads to, whether
// or not that file exists yet.
int ResolveLinks(FileOps& ops, const std::string& path, std::string& target) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    FileInfo info;
    if (const int e = Retry([&] { return ops.LinkInfo(p, info); })) return e;
    if (info.type != FileInfo::Type::Link) {
      target = std::move(p);
      return 0;
    }
    std::string next;
    if (const int e = Retry([&] { return ops.ReadLink(p, next); })) return e;
    p = IsAbsolute(next) ? next : FolderOf(p) + "/" + next;
  }
  return ELOOP;
}

FileFault OpenFault(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return FileFault::ReadOnly;
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case ELOOP:
      return FileFault::NotRegular;
    default:
      return FileFault::Failed;
  }
}

FileOutcome Fault(FileFault fault, int error = 0) { return {fault, error, {}}; }

// What the open file is: a regular file, and one that may be written when
// `toWrite`; otherwise the fault that refuses it.
FileOutcome CheckOpenFile(FileOps& ops, FileHandle file, FileInfo& info, bool toWrite);

Fingerprint FingerprintOf(std::string_view bytes) {
  Fingerprint f;
  f.Add(bytes);
  return f;
}

FileFault EncodingFault(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF") return FileFault::Utf8;
  if (start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF") return FileFault::Utf16;
  return FileFault::None;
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

// Reads up to `size` bytes from the current position; fewer when the file
// was cut short meanwhile.
int ReadUpTo(FileOps& ops, FileHandle file, std::uint64_t size, std::string& bytes) {
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t total = 0;
  while (total < bytes.size()) {
    std::size_t got = 0;
    if (const int e =
            Retry([&] { return ops.Read(file, bytes.data() + total, bytes.size() - total, got); }))
      return e;
    if (got == 0) break;
    total += got;
  }
  bytes.resize(total);
  return 0;
}

// Holds the folder's lock for as long as it lives.
class FolderLock {
 public:
  explicit FolderLock(FileOps& ops) : ops_(ops) {}
  ~FolderLock() {
    if (lock_ != kNoFile) ops_.Unlock(lock_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  int Acquire(const std::string& folder) {
    constexpr int kPoll = 20;
    for (int waited = 0;; waited += kPoll) {
      const int e = ops_.TryLock(folder, lock_);
      if (e != EWOULDBLOCK && e != EAGAIN && e != EINTR) return e;
      lock_ = kNoFile;
      if (waited >= kLockWaitMs) return EWOULDBLOCK;
      ops_.Pause(kPoll);
    }
  }

 private:
  FileOps& ops_;
  FileHandle lock_ = kNoFile;
};

FileOutcome Lock(FolderLock& lock, const std::string& folder) {
  const int e = lock.Acquire(folder);
  if (e == EWOULDBLOCK) return Fault(FileFault::Busy);
  return e ? Fault(FileFault::Failed, e) : FileOutcome{};
}

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string BaseName(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return path.substr(start);
}

// Only with the lock held: then no other window is writing one of them.
void RemoveStaleTemps(FileOps& ops, const std::string& folder, const std::string& target) {
  std::vector<std::string> names;
  if (Retry([&] { return ops.List(folder, names); })) return;
  const std::string prefix = TempPrefix(BaseName(target));
  for (const std::string& name : names) {
    if (IsTempName(name, prefix)) Retry([&] { return ops.Remove(folder + "/" + name); });
  }
}

// What every write begins with: the file that the path leads to, its
// folder locked, and what a killed write left there cleared away.
struct Writing {
  explicit Writing(FileOps& o) : ops(o), lock(o) {}
  FileOutcome Begin(const std::string& path) {
    if (const int e = ResolveLinks(ops, path, target)) return Fault(OpenFault(e), e);
    folder = FolderOf(target);
    if (FileOutcome locked = Lock(lock, folder); locked.fault != FileFault::None) return locked;
    RemoveStaleTemps(ops, folder, target);
    return {};
  }
  FileOps& ops;
  FolderLock lock;
  std::string target, folder;
};

}  // namespace

namespace {

FileOutcome CheckOpenFile(FileOps& ops, FileHandle file, FileInfo& info, bool toWrite) {
  if (const int e = Retry([&] { return ops.Info(file, info); })) return Fault(FileFault::Failed, e);
  if (info.type != FileInfo::Type::Regular) return Fault(FileFault::NotRegular);
  if (toWrite && !info.writable) return Fault(FileFault::ReadOnly);
  return {};
}

}  // namespace

std::string TempPrefix(const std::string& target) { return target + ".talvrin-"; }

FileOutcome ReadDataFile(FileOps& ops, const std::string& path) {
  FileHandle file = kNoFile;
  if (const int e = Retry([&] { return ops.Open(path, OpenFor::Read, file); })) {
    // A missing folder on the way is no file either.
    if (e == ENOENT || e == ENOTDIR) return Fault(FileFault::Missing);
    return Fault(e == ENXIO || e == ENODEV ? FileFault::NotRegular : FileFault::Failed, e);
  }
  FileInfo info;
  FileOutcome out = CheckOpenFile(ops, file, info, false);
  if (out.fault == FileFault::None)
    out = [&]() -> FileOutcome {
      if (info.size > kMaxDataFileSize) return Fault(FileFault::TooLarge);
      FileOutcome read;
      if (const int e = ReadUpTo(ops, file, info.size, read.bytes))
        return Fault(FileFault::Failed, e);
      if (const FileFault encoding = EncodingFault(read.bytes); encoding != FileFault::None)
        return Fault(encoding);
      return read;
    }();
  ops.Close(file);  // nothing was written, so a failing close loses nothing
  return out;
}

namespace {

// Takes a failed append back out of the file: cut to its old length, or
// removed when this save created it.
void CutBack(FileOps& ops, FileHandle file, const std::string& target, std::uint64_t length,
             bool created) {
  if (created) {
    ops.Close(file);
    Retry([&] { return ops.Remove(target); });
    return;
  }
  Retry([&] { return ops.Truncate(file, length); });
  Retry([&] { return ops.Sync(file); });
  ops.Close(file);
}

// Opens the file to append to it, creating it when there is none.
int OpenToAppend(FileOps& ops, const std::string& target, FileHandle& file, bool& created) {
  for (int tries = 0; tries < 3; ++tries) {
    int e = Retry([&] { return ops.Open(target, OpenFor::Append, file); });
    if (e != ENOENT) return e;
    e = Retry([&] { return ops.Open(target, OpenFor::AppendNew, file); });
    created = e == 0;
    if (e != EEXIST) return e;  // else another program created it just now
  }
  return EEXIST;
}

}  // namespace

FileOutcome AppendToDataFile(FileOps& ops, const std::string& path, std::string_view line,
                             std::string& added) {
  Writing w(ops);
  if (FileOutcome begun = w.Begin(path); begun.fault != FileFault::None) return begun;
  const std::string& target = w.target;
  const std::string& folder = w.folder;

  FileHandle file = kNoFile;
  bool created = false;
  if (const int e = OpenToAppend(ops, target, file, created)) return Fault(OpenFault(e), e);
  FileInfo info;
  FileOutcome refused = CheckOpenFile(ops, file, info, true);

  // What the file begins and ends with: another encoding is never written
  // to, and a last line without its line end gets one first.
  std::string start(3, '\0');
  char last = '\n';
  if (refused.fault == FileFault::None && info.size > 0) {
    std::size_t got = 0;
    if (const int e = Retry([&] { return ops.ReadAt(file, 0, start.data(), start.size(), got); }))
      refused = Fault(FileFault::Failed, e);
    else if (const FileFault encoding = EncodingFault(start.substr(0, got));
             encoding != FileFault::None)
      refused = Fault(encoding);
    else if (const int e2 = Retry([&] { return ops.ReadAt(file, info.size - 1, &last, 1, got); }))
      refused = Fault(FileFault::Failed, e2);
  }
  if (refused.fault != FileFault::None) {
    ops.Close(file);
    if (created) Retry([&] { return ops.Remove(target); });
    return refused;
  }

  added.clear();
  if (last != '\n' && last != '\r') added = "\r\n";
  added.append(line);
  int e = WriteAll(ops, file, added);
  if (!e) e = Retry([&] { return ops.Sync(file); });
  if (!e && created) e = Retry([&] { return ops.SyncFolder(folder); });
  if (e) {
    CutBack(ops, file, target, info.size, created);
    return Fault(FileFault::Failed, e);
  }
  if (const int closed = ops.Close(file)) {
    // The bytes may not have reached the disk after all.
    FileHandle again = kNoFile;
    if (created)
      Retry([&] { return ops.Remove(target); });
    else if (!Retry([&] { return ops.Open(target, OpenFor::ReadWrite, again); }))
      CutBack(ops, again, target, info.size, false);
    return Fault(FileFault::Failed, closed);
  }
  return {};
}

namespace {

// Writes `bytes` to a new file beside `target` and renames it over the
// target, keeping the permissions and owner of `old`, the target opened.
// `old` is closed before the rename, since Windows replaces no open file.
int ReplaceWith(FileOps& ops, const std::string& target, FileHandle& old, std::string_view bytes) {
  std::string temp = TempPrefix(target) + "XXXXXX";
  FileHandle file = kNoFile;
  int e = Retry([&] { return ops.CreateTemp(temp, file); });
  if (!e) {
    e = Retry([&] { return ops.CopyAccess(old, file); });
    if (!e) e = WriteAll(ops, file, bytes);
    if (!e) e = Retry([&] { return ops.Sync(file); });
    if (const int closed = ops.Close(file); !e) e = closed;
  }
  ops.Close(old);  // only read from: a failing close loses nothing
  old = kNoFile;
  if (!e) e = Retry([&] { return ops.Rename(temp, target); });
  if (e && file != kNoFile) Retry([&] { return ops.Remove(temp); });
  return e;
}

}  // namespace

FileOutcome RewriteDataFile(FileOps& ops, const std::string& path, const Fingerprint& expected,
                            std::string_view bytes) {
  Writing w(ops);
  if (FileOutcome begun = w.Begin(path); begun.fault != FileFault::None) return begun;
  const std::string& target = w.target;
  const std::string& folder = w.folder;

  // Opening for writing is the test of whether the user may write it.
  FileHandle file = kNoFile;
  if (const int e = Retry([&] { return ops.Open(target, OpenFor::ReadWrite, file); })) {
    if (e == ENOENT || e == ENOTDIR) return Fault(FileFault::Changed);
    return Fault(OpenFault(e), e);
  }
  FileInfo info;
  std::string old;
  FileOutcome out = CheckOpenFile(ops, file, info, true);
  if (out.fault == FileFault::None)
    out = [&]() -> FileOutcome {
      if (info.size != expected.size()) return Fault(FileFault::Changed);
      if (const int e = ReadUpTo(ops, file, info.size, old)) return Fault(FileFault::Failed, e);
      if (!(FingerprintOf(old) == expected)) return Fault(FileFault::Changed);
      if (const int e = ReplaceWith(ops, target, file, bytes)) return Fault(FileFault::Failed, e);
      if (const int e = Retry([&] { return ops.SyncFolder(folder); })) {
        // Unless the rename is on disk the new contents could vanish with a
        // power cut, so the old ones go back and the user hears that nothing
        // was saved. The file now there carries the old one's access.
        if (!Retry([&] { return ops.Open(target, OpenFor::ReadWrite, file); }))
          ReplaceWith(ops, target, file, old);
        return Fault(FileFault::Failed, e);
      }
      return {};
    }();
  if (file != kNoFile) ops.Close(file);
  return out;
}

}  // namespace talvrin
