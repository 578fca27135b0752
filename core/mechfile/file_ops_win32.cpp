// The file operations of file_ops.h on Windows. UTF-8 paths become UTF-16 at
// this one boundary (the narrow calls go through the ANSI code page, where a
// folder named "設計" is never found), and every handle is binary: nothing
// stops at 0x1A or turns CR LF into LF.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library may have it already
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "core/common/utf16.h"
#include "core/mechfile/file_ops.h"

namespace talvrin {
namespace {

HANDLE H(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle F(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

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
    case kDiskQuotaExceeded:
      return kErrorQuota;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOTSUP;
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
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
      return EIO;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_UNREACHABLE:
      return ENETDOWN;
    case ERROR_SEM_TIMEOUT:
      return ETIMEDOUT;
    default:
      // Told in the system's own words (SystemErrorWords).
      return static_cast<int>(kErrorWindows + error);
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

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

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

// Whether the user running the program owns the file. A file system
// without owners (FAT) leaves every file to whoever uses it.
bool OwnedByUser(const std::wstring& path) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                            nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  bool ours = owner == nullptr;
  HANDLE token = nullptr;
  if (!ours && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
      ours = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) != 0;
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return ours;
}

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
  info.links = about.nNumberOfLinks;
  if (GetFileType(H(file)) != FILE_TYPE_DISK) info.type = FileInfo::Type::Other;
  return 0;
}

// A symbolic link or a junction is a link; other reparse points (a cloud
// file's placeholder, say) are the files they stand for.
int SystemFileOps::LinkInfo(const std::string& path, FileInfo& info) {
  std::wstring wide;
  info = {};
  if (!Wide(path, wide)) return 0;
  WIN32_FIND_DATAW data{};
  const HANDLE search =
      FindFirstFileExW(wide.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const int error = LastError();
    if (error == ENOENT) return 0;
    // A drive's root is no entry of any folder.
    WIN32_FILE_ATTRIBUTE_DATA root{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &root)) return error;
    info = InfoOf(root.dwFileAttributes, 0);
    return 0;
  }
  FindClose(search);
  info = InfoOf(data.dwFileAttributes,
                (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
       data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT))
    info.type = FileInfo::Type::Link;
  if (info.type == FileInfo::Type::Regular) info.ours = OwnedByUser(wide);
  return 0;
}

// The final path of what the link leads to, as the system resolves it; a
// link to nothing cannot be resolved.
int SystemFileOps::ReadLink(const std::string& path, std::string& target) {
  std::wstring wide;
  if (!Wide(path, wide)) return ENOENT;
  const HANDLE handle = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  std::wstring final(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n >= final.size()) {
    final.resize(n + 1);
    n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  const int error = n == 0 || n >= final.size() ? LastError() : 0;
  CloseHandle(handle);
  if (error) return error;
  final.resize(n);
  auto utf8 = Utf16ToUtf8(final);
  if (!utf8) return EINVAL;
  target = std::move(*utf8);
  return 0;
}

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

// Opened with the right to change its security, which CopyAccess gives it.
int SystemFileOps::CreateTemp(const std::string& path, FileHandle& file) {
  std::wstring wide;
  if (!Wide(path, wide)) return EINVAL;
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
                                    kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file = F(handle);
  return 0;
}

// A file made without a security descriptor of its own inherits the
// folder's, as every new file there does.
int SystemFileOps::GiveNewFileAccess(FileHandle) { return 0; }

// The attributes a user sets on a file (hidden, system, archive, not
// indexed) and its access list, inherited or its own. A read-only file was
// refused before anything was written. A file system without access lists
// (FAT) has none to keep.
int SystemFileOps::CopyAccess(FileHandle from, FileHandle to) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(H(from), FileBasicInfo, &basic, sizeof basic))
    return LastError();
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  FILE_BASIC_INFO attributes{};  // times of 0 stay as they are
  attributes.FileAttributes = basic.FileAttributes & kKept;
  if (attributes.FileAttributes == 0) attributes.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(H(to), FileBasicInfo, &attributes, sizeof attributes))
    return LastError();

  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(H(from), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                      nullptr, &descriptor) != ERROR_SUCCESS)
    return 0;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION which =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
  const DWORD result =
      dacl ? SetSecurityInfo(H(to), SE_FILE_OBJECT, which, nullptr, nullptr, dacl, nullptr)
           : ERROR_SUCCESS;
  LocalFree(descriptor);
  return result == ERROR_SUCCESS ? 0 : ErrnoOf(result);
}

namespace {

// A program that opened the file without sharing its deletion (an editor
// that shares reading and writing only) makes a replacing rename fail as
// access denied.
bool HeldWithoutDelete(const std::wstring& path) {
  const HANDLE probe = CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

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
      return error == ERROR_ACCESS_DENIED && HeldWithoutDelete(target) ? EBUSY : ErrnoOf(error);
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

const char* const kLockFileName = "MechTalvrin.lock";

// A folder cannot carry a lock on Windows, so a hidden file in it does; it
// stays there, since deleting a lock file lets two windows lock two files.
// A lock needs no right to write, so a read-only lock file (a folder copied
// back from a CD) is opened for reading. When there is none to open, the
// folder refused to create it (a program under C:\Program Files).
int SystemFileOps::TryLock(const std::string& folder, FileHandle& lock) {
  std::wstring wide;
  if (!Wide(JoinPath(folder, kLockFileName), wide)) return EINVAL;
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (error == ERROR_ACCESS_DENIED) {
    handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD second = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (second == ERROR_FILE_NOT_FOUND) return kErrorLockNotMade;
    if (second == ERROR_SHARING_VIOLATION) error = second;  // read-only, and held
  }
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return EISDIR;
    return ErrnoOf(error);
  }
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
  if (!Wide(JoinPath(folder, "*"), wide)) return ENOENT;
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

// No access asked for: the handle only names the file, even one another
// program holds, and a folder too.
int SystemFileOps::Identity(const std::string& path, FileId& id) {
  std::wstring wide;
  if (!Wide(path, wide)) return ENOENT;
  const HANDLE handle = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  BY_HANDLE_FILE_INFORMATION info{};
  const int result = GetFileInformationByHandle(handle, &info) ? 0 : LastError();
  CloseHandle(handle);
  if (!result)
    id = {info.dwVolumeSerialNumber,
          std::uint64_t(info.nFileIndexHigh) << 32 | std::uint64_t(info.nFileIndexLow)};
  return result;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // "\\?\" paths take no "/".
  return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

std::string FolderOf(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1])) --end;
  if (end == 0) return ".";
  const std::size_t withSeparator = end;
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  // A drive's root ("C:\\", "\\?\C:\\") and the current drive's keep theirs.
  if (end == 0 || path[end - 1] == ':') return path.substr(0, withSeparator);
  return path.substr(0, end);
}

std::string BaseName(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return path.substr(start);
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path[0]));
}

// A Windows error in the words of the system's language; an errno value,
// of which only a few have no line of their own, by its name.
std::string SystemErrorWords(int error) {
  if (error >= kErrorWindows) {
    const DWORD code = static_cast<DWORD>(error - kErrorWindows);
    wchar_t* words = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring text = n && words ? std::wstring(words, n) : std::wstring();
    if (words) LocalFree(words);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
      text.pop_back();
    const auto utf8 = Utf16ToUtf8(text);
    return (utf8 && !utf8->empty() ? *utf8 : std::string("Unknown error")) + "（Windows " +
           std::to_string(code) + "）";
  }
  const char* name = error == EEXIST   ? "EEXIST"
                     : error == EINVAL ? "EINVAL"
                     : error == ELOOP  ? "ELOOP"
                                       : nullptr;
  return std::string(std::strerror(error)) + "（" +
         (name ? std::string(name) : "errno " + std::to_string(error)) + "）";
}

}  // namespace talvrin
