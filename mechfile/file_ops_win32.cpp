// The file operations of file_ops.h on Windows: UTF-8 paths become UTF-16 for
// the wide calls (narrow ones go through the ANSI code page), and every file
// is opened in binary mode (text mode stops at 0x1A and turns CR LF into LF).
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <random>

#include "common/utf16.h"
#include "mechfile/file_ops.h"

namespace talvrin {

// The same steps as in file_ops.cpp, which holds the POSIX calls as well.
bool ReplaceFile(FileOps& ops, const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmpXXXXXX";
  const int fd = ops.CreateTemp(temp);
  if (fd < 0) return false;
  ops.CopyMode(path, fd);
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const long n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  ok = ok && ops.Sync(fd);
  ok = ops.Close(fd) && ok;
  ok = ok && ops.Rename(temp, path);
  if (!ok) ops.Remove(temp);
  return ok;
}

}  // namespace talvrin

// Only after ReplaceFile, which windows.h defines as a macro.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>

namespace talvrin {
namespace {

std::wstring Wide(const std::string& path) {
  auto wide = Utf8ToUtf16(path);
  return wide ? *wide : std::wstring();  // no file has an empty name
}

}  // namespace

bool PosixFileOps::IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> PosixFileOps::ReadAll(const std::string& path) {
  int fd = -1;
  if (_wsopen_s(&fd, Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
    return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const int n = _read(fd, buffer, sizeof buffer);
    if (n < 0) {
      _close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  _close(fd);
  return bytes;
}

// Fills the trailing X's with random letters and creates the file only if
// it does not exist yet, as mkstemp does.
int PosixFileOps::CreateTemp(std::string& pathTemplate) {
  const std::size_t xs = pathTemplate.size() - pathTemplate.find_last_not_of('X') - 1;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = pathTemplate;
    for (std::size_t i = name.size() - xs; i < name.size(); ++i) name[i] = kLetters[pick(random)];
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, Wide(name).c_str(),
                                    _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error == 0) {
      pathTemplate = name;
      return fd;
    }
    if (error != EEXIST) return -1;
  }
  return -1;
}

long PosixFileOps::Write(int fd, const char* data, std::size_t size) {
  // _write takes an unsigned int count.
  const unsigned int piece = size > (1u << 30) ? (1u << 30) : static_cast<unsigned int>(size);
  return _write(fd, data, piece);
}

bool PosixFileOps::Sync(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

bool PosixFileOps::Close(int fd) { return _close(fd) == 0; }

// msvcrt's rename refuses to replace a file. Virus scanners and indexers hold
// a new file open for a moment, so a sharing violation is tried again.
bool PosixFileOps::Rename(const std::string& from, const std::string& to) {
  const std::wstring source = Wide(from), target = Wide(to);
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if (attempt == 10 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
                          error != ERROR_LOCK_VIOLATION))
      return false;
    Sleep(50);
  }
}

bool PosixFileOps::Remove(const std::string& path) { return DeleteFileW(Wide(path).c_str()); }

// Windows files have no permission bits to carry over; a read-only file
// refuses to be replaced.
void PosixFileOps::CopyMode(const std::string&, int) {}

FileOps& DefaultFileOps() {
  static PosixFileOps ops;
  return ops;
}

}  // namespace talvrin
