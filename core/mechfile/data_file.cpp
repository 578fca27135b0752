#include "core/mechfile/data_file.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "core/mechfile/file_steps.h"
#include "core/mechfile/messages.h"

namespace talvrin {
namespace {

FileFault OpenFault(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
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

FileOutcome Fault(FileFault fault, int error = 0) { return {fault, error, {}, false}; }

// A step that makes or renames an entry of the folder: being refused is the
// folder's doing. A rename refused with EPERM met a sticky folder (as /tmp
// is) and another user's file; any other refusal says EACCES.
FileOutcome FolderFault(int error, bool rename = false) {
  if (error == EPERM && rename) return Fault(FileFault::FolderReadOnly, EPERM);
  if (error == EACCES || error == EPERM) return Fault(FileFault::FolderReadOnly, EACCES);
  return Fault(FileFault::Failed, error);
}

// Flushing the file itself: a file system that cannot is told apart.
FileOutcome SyncFault(int error) {
  return Fault(error == EINVAL ? FileFault::NoFlush : FileFault::Failed, error);
}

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
  if (e == kErrorLockNotMade) return Fault(FileFault::FolderReadOnly, EACCES);
  return e ? Fault(FileFault::NoLock, e) : FileOutcome{};
}

// Only with the lock held: then no other window is writing one of them.
// Only a regular file of the user's own goes: never a link, a FIFO, a
// folder, or another user's file, whatever its name.
void RemoveStaleTemps(FileOps& ops, const std::string& folder, const std::string& target) {
  std::vector<std::string> names;
  if (Retry([&] { return ops.List(folder, names); })) return;
  const std::string dataFileName = BaseName(target);
  for (const std::string& name : names) {
    if (!IsTempName(name, dataFileName)) continue;
    const std::string path = JoinPath(folder, name);
    FileInfo info;
    if (Retry([&] { return ops.LinkInfo(path, info); }) || info.type != FileInfo::Type::Regular ||
        !info.ours)
      continue;
    Retry([&] { return ops.Remove(path); });
  }
}

// What every write begins with: the file that the path leads to, its
// folder locked, and what a killed write left there cleared away.
struct Writing {
  explicit Writing(FileOps& o) : ops(o), lock(o) {}
  FileOutcome Begin(const std::string& path) {
    FileInfo info;
    if (const int e = ResolveLinks(ops, path, target, info)) return Fault(OpenFault(e), e);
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

std::string TempPrefix(const std::string& target) { return target + ".talvrin-tmp-"; }

bool IsTempName(const std::string& name, const std::string& dataFileName) {
  const std::string prefix = TempPrefix(dataFileName);
  if (name.size() != prefix.size() + kTempRandomLength ||
      name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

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
// removed when this save created it. False when the bytes stay.
bool CutBack(FileOps& ops, FileHandle file, const std::string& target, std::uint64_t length,
             bool created) {
  if (created) {
    ops.Close(file);
    return Retry([&] { return ops.Remove(target); }) == 0;
  }
  const bool cut = Retry([&] { return ops.Truncate(file, length); }) == 0;
  Retry([&] { return ops.Sync(file); });
  ops.Close(file);
  return cut;
}

// Opens the file to append to it, creating it when there is none.
FileOutcome OpenToAppend(FileOps& ops, const std::string& target, FileHandle& file, bool& created) {
  for (int tries = 0; tries < 3; ++tries) {
    int e = Retry([&] { return ops.Open(target, OpenFor::Append, file); });
    if (e != ENOENT) return e ? Fault(OpenFault(e), e) : FileOutcome{};
    e = Retry([&] { return ops.Open(target, OpenFor::AppendNew, file); });
    created = e == 0;
    if (e != EEXIST) return e ? FolderFault(e) : FileOutcome{};  // else another program made it
  }
  return Fault(FileFault::Failed, EEXIST);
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
  if (FileOutcome opened = OpenToAppend(ops, target, file, created);
      opened.fault != FileFault::None)
    return opened;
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
  added.clear();
  if (last != '\n' && last != '\r') added = "\r\n";
  added.append(line);
  // A file the reader would refuse is never made.
  if (refused.fault == FileFault::None &&
      (info.size > kMaxDataFileSize || added.size() > kMaxDataFileSize - info.size))
    refused = Fault(FileFault::TooLarge);
  if (refused.fault != FileFault::None) {
    ops.Close(file);
    if (created) Retry([&] { return ops.Remove(target); });
    return refused;
  }

  FileOutcome failed;
  if (const int e = WriteAll(ops, file, added))
    failed = Fault(FileFault::Failed, e);
  else if (const int e2 = Retry([&] { return ops.Sync(file); }))
    failed = SyncFault(e2);
  else if (const int e3 = created ? Retry([&] { return ops.SyncFolder(folder); }) : 0;
           e3 && !FlushUnsupported(e3))
    failed = Fault(FileFault::Failed, e3);
  if (failed.fault != FileFault::None) {
    failed.leftover = !CutBack(ops, file, target, info.size, created);
    return failed;
  }
  if (const int closed = ops.Close(file)) {
    // The bytes may not have reached the disk after all.
    FileOutcome out = Fault(FileFault::Failed, closed);
    FileHandle again = kNoFile;
    if (created)
      out.leftover = Retry([&] { return ops.Remove(target); }) != 0;
    else if (Retry([&] { return ops.Open(target, OpenFor::ReadWrite, again); }))
      out.leftover = true;
    else
      out.leftover = !CutBack(ops, again, target, info.size, false);
    return out;
  }
  return {};
}

namespace {

// Writes `bytes` to a new file beside `target` and renames it over the
// target, keeping what protects `old`, the target opened. `old` is closed
// before the rename, since Windows replaces no open file.
FileOutcome ReplaceWith(FileOps& ops, const std::string& target, FileHandle& old,
                        std::string_view bytes) {
  std::string temp;
  FileHandle file = kNoFile;
  FileOutcome out;
  if (const int e = CreateTempFile(ops, target, temp, file)) {
    out = FolderFault(e);
  } else {
    int e2 = Retry([&] { return ops.CopyAccess(old, file); });
    if (!e2) e2 = WriteAll(ops, file, bytes);
    if (e2) {
      out = Fault(FileFault::Failed, e2);
    } else if (const int e3 = Retry([&] { return ops.Sync(file); })) {
      out = SyncFault(e3);
    }
    if (const int closed = ops.Close(file); out.fault == FileFault::None && closed)
      out = Fault(FileFault::Failed, closed);
  }
  ops.Close(old);  // only read from: a failing close loses nothing
  old = kNoFile;
  if (out.fault == FileFault::None)
    if (const int e = Retry([&] { return ops.Rename(temp, target); })) out = FolderFault(e, true);
  if (out.fault != FileFault::None && file != kNoFile) Retry([&] { return ops.Remove(temp); });
  return out;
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
      // A new file in its place would leave the other names with the old
      // contents, and writing in place can be cut off half done.
      if (info.links > 1) return Fault(FileFault::Linked);
      if (bytes.size() > kMaxDataFileSize) return Fault(FileFault::TooLarge);
      if (const int e = ReadUpTo(ops, file, info.size, old)) return Fault(FileFault::Failed, e);
      if (!(FingerprintOf(old) == expected)) return Fault(FileFault::Changed);
      if (FileOutcome replaced = ReplaceWith(ops, target, file, bytes);
          replaced.fault != FileFault::None)
        return replaced;
      const int e = Retry([&] { return ops.SyncFolder(folder); });
      if (!e || FlushUnsupported(e)) return {};
      // Unless the rename is on disk the new contents could vanish with a
      // power cut, so the old ones go back and the user hears that nothing
      // was saved. The file now there carries the old one's access. When
      // they cannot go back, the user hears that too.
      if (Retry([&] { return ops.Open(target, OpenFor::ReadWrite, file); }) ||
          ReplaceWith(ops, target, file, old).fault != FileFault::None)
        return Fault(FileFault::Unsettled, e);
      return Fault(FileFault::Failed, e);
    }();
  if (file != kNoFile) ops.Close(file);
  return out;
}

namespace {

// The cause of a refused write in one line, or nothing when it is not known.
std::string WriteFailureReason(const FileOutcome& outcome) {
  switch (outcome.fault) {
    case FileFault::Busy:
      return msg::kWriterBusy;
    case FileFault::NotRegular:
      return msg::kNotRegularFile;
    case FileFault::ReadOnly:
      return msg::kWriteNotAllowed;
    case FileFault::Utf8:
    case FileFault::Utf16:
      return msg::WrittenIn(outcome.fault == FileFault::Utf8 ? "UTF-8" : "UTF-16");
    case FileFault::TooLarge:
      return msg::TooLargeToWrite(kMaxDataFileSize >> 20);
    case FileFault::FolderReadOnly:
      if (outcome.error == EPERM) return msg::kOtherUsersFile;
      return msg::kFolderNotWritable;
    case FileFault::NoLock:
      if (outcome.error == ENOLCK || outcome.error == ENOTSUP || outcome.error == EOPNOTSUPP ||
          outcome.error == ENOSYS)
        return msg::kNoLocking;
      if (*kLockFileName && outcome.error == EBUSY) return msg::LockFileInUse(kLockFileName);
      // A cause of its own (too many open files, a failing disk) is told as it is.
      if (outcome.error != EACCES && outcome.error != EPERM && outcome.error != EISDIR &&
          outcome.error != 0)
        break;
      if (*kLockFileName) return msg::LockFileNotOpened(kLockFileName);
      return msg::kFolderNotLocked;
    case FileFault::NoFlush:
      return msg::kNoFlush;
    case FileFault::Linked:
      return msg::kHardLinked;
    default:
      break;
  }
  switch (outcome.error) {
    case ENOSPC:
      return msg::kDiskFull;
    case kErrorQuota:
      return msg::kQuotaReached;
    case EROFS:
      return msg::kReadOnlyFileSystem;
    case ENAMETOOLONG:
      return msg::kPathTooLong;
    case EBUSY:
      return msg::kInUseByOther;
    case kErrorMountPoint:
      return msg::kMountPoint;
    case EIO:
      return msg::kInputOutputError;
    case EXDEV:
      return msg::kAcrossFileSystems;
    case EMFILE:
    case ENFILE:
      return msg::kTooManyOpenFiles;
    case ENOMEM:
      return msg::kOutOfMemory;
    case EACCES:
    case EPERM:
      return msg::kAccessDenied;
    case ENOENT:
    case ENOTDIR:
      return msg::kNotFound;
    case EFBIG:
      return msg::kFileTooBig;
    case ENOTSUP:
      return msg::kNotSupported;
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ECONNRESET:
    case ETIMEDOUT:
      return msg::kConnectionLost;
    case 0:
      return "";
    default:
      // No line of our own: the system's words, which are not in Japanese.
      return msg::SystemError(SystemErrorWords(outcome.error));
  }
}

}  // namespace

std::string ErrorCause(int error) { return WriteFailureReason(Fault(FileFault::Failed, error)); }

std::string WriteFailureText(const FileOutcome& outcome, const std::string& consequence) {
  const std::string why = WriteFailureReason(outcome);
  return msg::WriteFailed(why, consequence);
}

}  // namespace talvrin
