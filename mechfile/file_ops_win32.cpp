// The file operations of file_ops.h on Windows. UTF-8 paths become UTF-16 at
// this one boundary (the narrow calls go through the ANSI code page, where a
// folder named "設計" is never found), and every handle is binary: nothing
// stops at 0x1A or turns CR LF into LF.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <set>

#include "common/utf16.h"
#include "mechfile/file_ops.h"

namespace talvrin {
namespace {

HANDLE H(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle F(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

int LastError() { return ErrnoOf(GetLastError()); }

// A path that is not UTF-8 cannot name any file.
bool Wide(const std::string& path, std::wstring& wide) {
  auto converted = Utf8ToUtf16(path);
  if (!converted || converted->empty()) return false;
  wide = std::move(*converted);
  return true;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Handles opened to append: each of their writes goes at the end of the
// file, as O_APPEND does. They also need the right to cut a failed append
// back off, which an append-only handle lacks.
std::mutex appendMutex;
std::set<HANDLE> appendHandles;

bool IsAppend(HANDLE handle) {
  std::lock_guard<std::mutex> hold(appendMutex);
  return appendHandles.count(handle) != 0;
}

FileInfo InfoOf(DWORD attributes, std::uint64_t size) {
  FileInfo info;
  info.type =
      (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileInfo::Type::Folder : FileInfo::Type::Regular;
  info.size = size;
  info.writable = !(attributes & FILE_ATTRIBUTE_READONLY);
  return info;
}

// Keeps an offset read from moving the position that Read continues from.
class KeepPosition {
 public:
  explicit KeepPosition(HANDLE handle) : handle_(handle) {
    LARGE_INTEGER zero{};
    kept_ = SetFilePointerEx(handle_, zero, &position_, FILE_CURRENT) != 0;
  }
  ~KeepPosition() {
    if (kept_) SetFilePointerEx(handle_, position_, nullptr, FILE_BEGIN);
  }
  KeepPosition(const KeepPosition&) = delete;
  KeepPosition& operator=(const KeepPosition&) = delete;

 private:
  HANDLE handle_;
  LARGE_INTEGER position_{};
  bool kept_;
};

DWORD Piece(std::size_t size) { return size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size); }

}  // namespace

int SystemFileOps::Open(const std::string& path, OpenFor how, FileHandle& file) {
  std::wstring wide;
  if (!Wide(path, wide)) return ENOENT;
  DWORD access = GENERIC_READ, disposition = OPEN_EXISTING;
  switch (how) {
    case OpenFor::Read:
      break;
    case OpenFor::ReadWrite:
    case OpenFor::Append:
      access |= GENERIC_WRITE;
      break;
    case OpenFor::AppendNew:
      access |= GENERIC_WRITE;
      disposition = CREATE_NEW;
      break;
  }
  // Backup semantics let a folder open for reading, so that it is told
  // apart from a missing file as on Linux.
  const DWORD flags =
      FILE_ATTRIBUTE_NORMAL | (how == OpenFor::Read ? FILE_FLAG_BACKUP_SEMANTICS : 0);
  const HANDLE handle =
      CreateFileW(wide.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
      // Writing to a folder is refused as access denied; say what it is.
      const DWORD attributes = GetFileAttributesW(wide.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
    }
    return ErrnoOf(error);
  }
  if (how == OpenFor::Append || how == OpenFor::AppendNew) {
    std::lock_guard<std::mutex> hold(appendMutex);
    appendHandles.insert(handle);
  }
  file = F(handle);
  return 0;
}

int SystemFileOps::Info(FileHandle file, FileInfo& info) {
  BY_HANDLE_FILE_INFORMATION about{};
  if (!GetFileInformationByHandle(H(file), &about)) {
    // Consoles, pipes and devices have no such information.
    if (GetFileType(H(file)) != FILE_TYPE_DISK) {
      info = {};
      info.type = FileInfo::Type::Other;
      return 0;
    }
    return LastError();
  }
  info = InfoOf(about.dwFileAttributes,
                (static_cast<std::uint64_t>(about.nFileSizeHigh) << 32) | about.nFileSizeLow);
  if (GetFileType(H(file)) != FILE_TYPE_DISK) info.type = FileInfo::Type::Other;
  return 0;
}

// Windows opens follow links themselves, and making one needs rights that a
// user of this program seldom has; a path is taken as what it names.
int SystemFileOps::LinkInfo(const std::string& path, FileInfo& info) {
  std::wstring wide;
  info = {};
  if (!Wide(path, wide)) return 0;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
    const int error = LastError();
    return error == ENOENT ? 0 : error;
  }
  info = InfoOf(data.dwFileAttributes,
                (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  return 0;
}

int SystemFileOps::ReadLink(const std::string&, std::string&) { return EINVAL; }

int SystemFileOps::Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) {
  DWORD n = 0;
  if (!ReadFile(H(file), buffer, Piece(size), &n, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF)
      n = 0;
    else
      return LastError();
  }
  got = n;
  return 0;
}

int SystemFileOps::ReadAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
                          std::size_t& got) {
  KeepPosition keep(H(file));
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD n = 0;
  if (!ReadFile(H(file), buffer, Piece(size), &n, &at)) {
    if (GetLastError() != ERROR_HANDLE_EOF) return LastError();
    n = 0;
  }
  got = n;
  return 0;
}

int SystemFileOps::Write(FileHandle file, const char* data, std::size_t size, std::size_t& done) {
  OVERLAPPED atEnd{};
  atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;  // the end of the file, whatever it is now
  DWORD n = 0;
  if (!WriteFile(H(file), data, Piece(size), &n, IsAppend(H(file)) ? &atEnd : nullptr))
    return LastError();
  done = n;
  return 0;
}

int SystemFileOps::Sync(FileHandle file) { return FlushFileBuffers(H(file)) ? 0 : LastError(); }

int SystemFileOps::Truncate(FileHandle file, std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return SetFileInformationByHandle(H(file), FileEndOfFileInfo, &end, sizeof end) ? 0 : LastError();
}

int SystemFileOps::Close(FileHandle file) {
  {
    std::lock_guard<std::mutex> hold(appendMutex);
    appendHandles.erase(H(file));
  }
  return CloseHandle(H(file)) ? 0 : LastError();
}

// Fills the trailing X's with random letters and creates the file only when
// nothing has that name yet, as mkstemp does.
int SystemFileOps::CreateTemp(std::string& pathTemplate, FileHandle& file) {
  const std::size_t xs = pathTemplate.size() - pathTemplate.find_last_not_of('X') - 1;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = pathTemplate;
    for (std::size_t i = name.size() - xs; i < name.size(); ++i) name[i] = kLetters[pick(random)];
    std::wstring wide;
    if (!Wide(name, wide)) return EINVAL;
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      pathTemplate = std::move(name);
      file = F(handle);
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return LastError();
  }
  return EEXIST;
}

// A new file takes the folder's permissions, as any editor's save leaves it;
// a read-only file was refused before anything was written.
int SystemFileOps::CopyAccess(FileHandle, FileHandle) { return 0; }

// msvcrt's rename refuses to replace a file, so every second save would
// fail. Virus scanners and indexers hold a new file open for a moment, so a
// sharing violation is tried again for a while.
int SystemFileOps::Rename(const std::string& from, const std::string& to) {
  std::wstring source, target;
  if (!Wide(from, source) || !Wide(to, target)) return EINVAL;
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 0;
    const DWORD error = GetLastError();
    if (attempt == 20 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
                          error != ERROR_LOCK_VIOLATION))
      return ErrnoOf(error);
    Sleep(50);
  }
}

int SystemFileOps::Remove(const std::string& path) {
  std::wstring wide;
  if (!Wide(path, wide)) return ENOENT;
  return DeleteFileW(wide.c_str()) ? 0 : LastError();
}

// The rename was written through, and the file system journals its folder
// entries; there is no call that flushes a folder.
int SystemFileOps::SyncFolder(const std::string&) { return 0; }

// A folder cannot carry a lock on Windows, so a hidden file in it does; it
// stays there, since deleting a lock file lets two windows lock two files.
int SystemFileOps::TryLock(const std::string& folder, FileHandle& lock) {
  std::wstring wide;
  if (!Wide(folder + "\\MechTalvrin.lock", wide)) return EINVAL;
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                      : ErrnoOf(error);
  }
  lock = F(handle);
  return 0;
}

void SystemFileOps::Unlock(FileHandle lock) {
  OVERLAPPED whole{};
  UnlockFileEx(H(lock), 0, 1, 0, &whole);
  CloseHandle(H(lock));
}

int SystemFileOps::List(const std::string& folder, std::vector<std::string>& names) {
  std::wstring wide;
  if (!Wide(folder + "\\*", wide)) return ENOENT;
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  names.clear();
  if (search == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastError();  // an empty folder
  do {
    if (auto name = Utf16ToUtf8(found.cFileName)) names.push_back(std::move(*name));
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : ErrnoOf(error);
}

void SystemFileOps::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

FileOps& DefaultFileOps() {
  static SystemFileOps ops;
  return ops;
}

}  // namespace talvrin
