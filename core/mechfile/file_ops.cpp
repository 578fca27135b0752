#include "core/mechfile/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace talvrin {
namespace {

int Fd(FileHandle file) { return static_cast<int>(file); }

int Error() {
  if (errno == EDQUOT) return kErrorQuota;
  return errno ? errno : EIO;
}

FileInfo FromStat(const struct stat& st) {
  FileInfo info;
  info.type = S_ISREG(st.st_mode)   ? FileInfo::Type::Regular
              : S_ISDIR(st.st_mode) ? FileInfo::Type::Folder
              : S_ISLNK(st.st_mode) ? FileInfo::Type::Link
                                    : FileInfo::Type::Other;
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  info.links = static_cast<std::uint32_t>(st.st_nlink);
  info.ours = st.st_uid == ::geteuid();
  return info;
}

// Reads what `call` fills into `buffer`, growing it while the size changes
// under it; -1 with errno set on a failure.
template <class Call>
ssize_t Fill(std::vector<char>& buffer, Call call) {
  for (int tries = 0; tries < 10; ++tries) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return -1;
    buffer.resize(static_cast<std::size_t>(size) + 1);
    const ssize_t got = call(buffer.data(), buffer.size());
    if (got >= 0) return got;
    if (errno != ERANGE) return -1;
  }
  errno = ERANGE;
  return -1;
}

bool StartsWith(const char* name, const char* prefix) {
  return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

constexpr char kAccessList[] = "system.posix_acl_access";

// The extended attributes, among them the POSIX access list, which grants
// users and groups beyond the owner's. One the file system does not take is
// left behind, as is a security.* or trusted.* one that only the system may
// set (its own label goes on a new file anyway); losing any other would
// change who may read or write the file, so it fails the copy.
int CopyAttributes(int from, int to) {
  std::vector<char> names;
  const ssize_t listed =
      Fill(names, [&](char* buffer, std::size_t size) { return ::flistxattr(from, buffer, size); });
  if (listed < 0) return errno == ENOTSUP ? 0 : Error();
  bool hadAccessList = false;
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + listed;
       name += std::strlen(name) + 1) {
    const ssize_t size = Fill(value, [&](char* buffer, std::size_t room) {
      return ::fgetxattr(from, name, buffer, room);
    });
    if (size < 0) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return Error();
    }
    hadAccessList = hadAccessList || std::strcmp(name, kAccessList) == 0;
    if (::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0) == 0) continue;
    if (errno == ENOTSUP) continue;
    if ((errno == EPERM || errno == EACCES) &&
        (StartsWith(name, "security.") || StartsWith(name, "trusted.")))
      continue;
    return Error();
  }
  // A list the folder's default gave the new file is not the old file's.
  if (!hadAccessList && ::fremovexattr(to, kAccessList) != 0 && errno != ENODATA &&
      errno != ENOTSUP)
    return Error();
  return 0;
}

}  // namespace

int SystemFileOps::Open(const std::string& path, OpenFor how, FileHandle& file) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (how) {
    case OpenFor::Read:
      flags |= O_RDONLY;
      break;
    case OpenFor::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenFor::Append:
      flags |= O_RDWR | O_APPEND;
      break;
    case OpenFor::AppendNew:
      flags |= O_RDWR | O_APPEND | O_CREAT | O_EXCL;
      break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return Error();
  // Only the open had to be non-blocking; reads and writes of a regular file
  // ignore the flag, and nothing else is read or written.
  file = fd;
  return 0;
}

int SystemFileOps::Info(FileHandle file, FileInfo& info) {
  struct stat st {};
  if (::fstat(Fd(file), &st) != 0) return Error();
  info = FromStat(st);
  return 0;
}

int SystemFileOps::LinkInfo(const std::string& path, FileInfo& info) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return Error();
    info = {};
    return 0;
  }
  info = FromStat(st);
  return 0;
}

int SystemFileOps::ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return Error();
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return 0;
    }
    buffer.resize(buffer.size() * 2);
  }
}

int SystemFileOps::Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) {
  const ssize_t n = ::read(Fd(file), buffer, size);
  if (n < 0) return Error();
  got = static_cast<std::size_t>(n);
  return 0;
}

int SystemFileOps::ReadAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
                          std::size_t& got) {
  const ssize_t n = ::pread(Fd(file), buffer, size, static_cast<off_t>(offset));
  if (n < 0) return Error();
  got = static_cast<std::size_t>(n);
  return 0;
}

int SystemFileOps::Write(FileHandle file, const char* data, std::size_t size, std::size_t& done) {
  const ssize_t n = ::write(Fd(file), data, size);
  if (n < 0) return Error();
  done = static_cast<std::size_t>(n);
  return 0;
}

int SystemFileOps::Sync(FileHandle file) { return ::fsync(Fd(file)) == 0 ? 0 : Error(); }

int SystemFileOps::Truncate(FileHandle file, std::uint64_t size) {
  return ::ftruncate(Fd(file), static_cast<off_t>(size)) == 0 ? 0 : Error();
}

int SystemFileOps::Close(FileHandle file) { return ::close(Fd(file)) == 0 ? 0 : Error(); }

int SystemFileOps::CreateTemp(const std::string& path, FileHandle& file) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Error();
  file = fd;
  return 0;
}

int SystemFileOps::GiveNewFileAccess(FileHandle file) {
  // The program runs one thread, so nothing creates a file while the mask
  // is read this way.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::fchmod(Fd(file), 0666 & ~mask) == 0 ? 0 : Error();
}

int SystemFileOps::CopyAccess(FileHandle from, FileHandle to) {
  struct stat st {};
  if (::fstat(Fd(from), &st) != 0) return Error();
  // Only the owner's own process or root may hand a file to someone else;
  // otherwise the new file becomes ours, as any editor's save would leave
  // it, but keeps the group, which a member of it may give: the owner then
  // still writes it through the group. The mode comes last, since a change
  // of owner clears the set-id bits; with an access list its group bits
  // are the list's mask, which they then keep.
  if (::fchown(Fd(to), st.st_uid, st.st_gid) != 0) {
    if (errno != EPERM) return Error();
    if (::fchown(Fd(to), static_cast<uid_t>(-1), st.st_gid) != 0 && errno != EPERM) return Error();
  }
  if (const int e = CopyAttributes(Fd(from), Fd(to))) return e;
  return ::fchmod(Fd(to), st.st_mode & 07777) == 0 ? 0 : Error();
}

int SystemFileOps::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  // No program holds a file on Linux; a busy rename target is mounted over.
  return errno == EBUSY ? kErrorMountPoint : Error();
}

int SystemFileOps::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : Error();
}

int SystemFileOps::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error();
  const int result = ::fsync(fd) == 0 ? 0 : Error();
  ::close(fd);
  return result;
}

int SystemFileOps::TryLock(const std::string& folder, FileHandle& lock) {
  // The folder itself carries the lock: no lock file to leave behind, and a
  // rewrite's rename cannot take the lock away with the old file.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error();
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = Error();
    ::close(fd);
    return error;
  }
  lock = fd;
  return 0;
}

void SystemFileOps::Unlock(FileHandle lock) { ::close(Fd(lock)); }

int SystemFileOps::List(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return Error();
  names.clear();
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return 0;
}

void SystemFileOps::Pause(int milliseconds) {
  timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

int SystemFileOps::Identity(const std::string& path, FileId& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Error();
  id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return 0;
}

const char* const kLockFileName = "";

std::string JoinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  std::size_t end = path.rfind('/');
  if (end == std::string::npos) return ".";
  while (end > 0 && path[end - 1] == '/') --end;
  return end == 0 ? "/" : path.substr(0, end);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// glibc's description, which unlike strerror is never translated.
std::string SystemErrorWords(int error) {
  if (error == kErrorQuota) error = EDQUOT;
  const char* words = ::strerrordesc_np(error);
  const char* name = ::strerrorname_np(error);
  return std::string(words ? words : "Unknown error") + "（" +
         (name ? std::string(name) : "errno " + std::to_string(error)) + "）";
}

}  // namespace talvrin
