// The file system calls the data file needs, one virtual call each, so that a
// test can make any single step fail (or end the process) and so that each
// platform brings its own. Every call returns 0 or an errno value (ENOENT,
// EINTR, EACCES, ...); retrying is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvrin {

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

struct FileInfo {
  enum class Type { Missing, Regular, Folder, Link, Other };
  Type type = Type::Missing;
  std::uint64_t size = 0;
  // False when the file is marked read-only for everyone: no write bit at all
  // (the read-only attribute on Windows). Even a user who could override it
  // must not write over a file its owner protected.
  bool writable = true;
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
  // Creates a new file from a template ending in XXXXXX, which it fills in.
  virtual int CreateTemp(std::string& pathTemplate, FileHandle& file) = 0;
  // Gives `to` the permission bits and, where allowed, the owner of `from`.
  virtual int CopyAccess(FileHandle from, FileHandle to) = 0;
  // Replaces `to` if it exists.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Makes the folder's entries (a rename, a new file) durable.
  virtual int SyncFolder(const std::string& folder) = 0;
  // The advisory lock that serialises the windows writing in one folder;
  // EWOULDBLOCK while another holds it.
  virtual int TryLock(const std::string& folder, FileHandle& lock) = 0;
  virtual void Unlock(FileHandle lock) = 0;
  virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual void Pause(int milliseconds) = 0;
};

FileOps& DefaultFileOps();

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
  int CreateTemp(std::string& pathTemplate, FileHandle& file) override;
  int CopyAccess(FileHandle from, FileHandle to) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& folder) override;
  int TryLock(const std::string& folder, FileHandle& lock) override;
  void Unlock(FileHandle lock) override;
  int List(const std::string& folder, std::vector<std::string>& names) override;
  void Pause(int milliseconds) override;
};

}  // namespace talvrin
