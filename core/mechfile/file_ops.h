// The file system calls the data file needs, one virtual call each, so that a
// test can make any single step fail (or end the process) and so that each
// platform brings its own. Every call returns 0 or an errno value (ENOENT,
// EINTR, EACCES, ...) or one of the codes below; retrying is the caller's
// business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvrin {

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Causes that have no errno value of their own on every platform. EBUSY
// always means that another program holds the file open.
enum : int {
  kErrorQuota = 0x10000,  // the user's disk quota is used up (EDQUOT)
  kErrorMountPoint,       // a rename met a mount point (Linux's EBUSY of rename)
  kErrorLockNotMade,      // the folder refused to create the lock file (Windows)
  // Plus a Windows error code that has no errno value.
  kErrorWindows = 0x20000,
};

struct FileInfo {
  enum class Type { Missing, Regular, Folder, Link, Other };
  Type type = Type::Missing;
  std::uint64_t size = 0;
  // False when the file is marked read-only for everyone: no write bit at all
  // (the read-only attribute on Windows). Even a user who could override it
  // must not write over a file its owner protected.
  bool writable = true;
  std::uint32_t links = 1;  // names the file has (hard links)
  bool ours = true;         // the user running the program owns it (Windows: LinkInfo says)
};

// What tells two names of one file apart from two files: the device and
// the file's number on it.
struct FileId {
  std::uint64_t device = 0, number = 0;
  bool operator==(const FileId&) const = default;
};

enum class OpenFor {
  Read,       // without blocking, so that a FIFO swapped in cannot hang us
  ReadWrite,  // for checking what a rewrite will replace
  Append,     // an existing file, read and write, every write at the end
  AppendNew,  // the same, creating the file; fails when something is there
};

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Follows links.
  virtual int Open(const std::string& path, OpenFor how, FileHandle& file) = 0;
  virtual int Info(FileHandle file, FileInfo& info) = 0;
  // Does not follow a link; Type::Missing (and 0) when nothing is there.
  virtual int LinkInfo(const std::string& path, FileInfo& info) = 0;
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // At most `size` bytes from the current position; `got` 0 at the end.
  virtual int Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) = 0;
  virtual int ReadAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
                     std::size_t& got) = 0;
  // Writes some of the bytes (at the end, for a file opened to append).
  virtual int Write(FileHandle file, const char* data, std::size_t size, std::size_t& done) = 0;
  virtual int Sync(FileHandle file) = 0;
  virtual int Truncate(FileHandle file, std::uint64_t size) = 0;
  // The handle is released even when an error is returned.
  virtual int Close(FileHandle file) = 0;
  // Creates a new file, read and written by the user only; EEXIST when
  // anything is at the path.
  virtual int CreateTemp(const std::string& path, FileHandle& file) = 0;
  // Gives `to` what protects `from`: the permission bits, the group and,
  // where allowed, the owner; on Windows the attributes and the security.
  virtual int CopyAccess(FileHandle from, FileHandle to) = 0;
  // Replaces `to` if it exists.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Makes the folder's entries (a rename, a new file) durable.
  virtual int SyncFolder(const std::string& folder) = 0;
  // The advisory lock that serialises the windows writing in one folder;
  // EWOULDBLOCK while another holds it. kLockFileName says what carries it.
  virtual int TryLock(const std::string& folder, FileHandle& lock) = 0;
  virtual void Unlock(FileHandle lock) = 0;
  virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual void Pause(int milliseconds) = 0;
  // Follows links; ENOENT when nothing is there. Opens no file's contents,
  // so a FIFO cannot hang it.
  virtual int Identity(const std::string& path, FileId& id) = 0;
  // Gives a file made by CreateTemp what any new file of the user's gets:
  // on POSIX 0666 less the umask; on Windows it has the folder's already.
  virtual int GiveNewFileAccess(FileHandle file) = 0;
};

// The platform's own operations.
class SystemFileOps : public FileOps {
 public:
  int Open(const std::string& path, OpenFor how, FileHandle& file) override;
  int Info(FileHandle file, FileInfo& info) override;
  int LinkInfo(const std::string& path, FileInfo& info) override;
  int ReadLink(const std::string& path, std::string& target) override;
  int Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) override;
  int ReadAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
             std::size_t& got) override;
  int Write(FileHandle file, const char* data, std::size_t size, std::size_t& done) override;
  int Sync(FileHandle file) override;
  int Truncate(FileHandle file, std::uint64_t size) override;
  int Close(FileHandle file) override;
  int CreateTemp(const std::string& path, FileHandle& file) override;
  int CopyAccess(FileHandle from, FileHandle to) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& folder) override;
  int TryLock(const std::string& folder, FileHandle& lock) override;
  void Unlock(FileHandle lock) override;
  int List(const std::string& folder, std::vector<std::string>& names) override;
  void Pause(int milliseconds) override;
  int Identity(const std::string& path, FileId& id) override;
  int GiveNewFileAccess(FileHandle file) override;
};

inline FileOps& DefaultFileOps() {
  static SystemFileOps ops;
  return ops;
}

// The file beside the data file that carries the lock where a folder cannot
// be locked; empty where the folder itself carries it.
extern const char* const kLockFileName;

// Paths in the platform's own form: its separators, its roots.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder a path names a file in ("." for a bare name); a root keeps
// its separator.
std::string FolderOf(const std::string& path);
std::string BaseName(const std::string& path);
bool IsAbsolute(const std::string& path);

// The system's own words for an error and its name, for a cause that has
// no line of its own: "Input/output error (EIO)".
std::string SystemErrorWords(int error);

}  // namespace talvrin
