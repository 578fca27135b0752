// The few file operations the data file needs, behind an interface so that
// tests can make any single step fail.
#pragma once

#include <optional>
#include <string>

namespace talvrin {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual bool IsRegularFile(const std::string& path) = 0;
  // Empty when the file cannot be opened or read.
  virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
  // Creates a new file from a mkstemp template (…XXXXXX), which it fills in;
  // -1 on failure.
  virtual int CreateTemp(std::string& pathTemplate) = 0;
  // Bytes written, or -1.
  virtual long Write(int fd, const char* data, std::size_t size) = 0;
  virtual bool Sync(int fd) = 0;
  virtual bool Close(int fd) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // Gives the new file the permission bits of the one it replaces.
  virtual void CopyMode(const std::string& from, int fd) = 0;
};

class PosixFileOps : public FileOps {
 public:
  bool IsRegularFile(const std::string& path) override;
  std::optional<std::string> ReadAll(const std::string& path) override;
  int CreateTemp(std::string& pathTemplate) override;
  long Write(int fd, const char* data, std::size_t size) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  void CopyMode(const std::string& from, int fd) override;
};

FileOps& DefaultFileOps();

// Puts `bytes` in place of the file at `path` (or creates it) through a
// temporary file in the same folder, so that on any failure the old file
// stays exactly as it was and no temporary file is left behind.
bool ReplaceFile(FileOps& ops, const std::string& path, const std::string& bytes);

}  // namespace talvrin
