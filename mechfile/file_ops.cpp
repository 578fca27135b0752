/*
 * Implements the file steps with POSIX calls and builds a whole-file replacement on them.
 * ReplaceFile fills a temporary file beside the target, flushes and closes it, and only then
 * renames it over the target, so a step that fails before the rename leaves the old contents in
 * place.
 */
#include "mechfile/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace talvrin {

namespace {

// The process's umask, read without setting it: umask(2) can only be read by
// changing it, which other threads would see for a moment.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  // For "Umask:", a tab and "0022", stoul skips the tab and reads octal, giving 022.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return 022;  // the usual one, where the kernel does not tell
}

}  // namespace

bool PosixFileOps::IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty file gives an empty string; nullopt means failure, and bytes read before an error are
// dropped.
std::optional<std::string> PosixFileOps::ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

int PosixFileOps::CreateTemp(std::string& pathTemplate) {
  // mkostemp overwrites the X's in place, so it gets a writable, terminated copy.
  std::vector<char> name(pathTemplate.begin(), pathTemplate.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) pathTemplate.assign(name.data());
  return fd;
}

long PosixFileOps::Write(int fd, const char* data, std::size_t size) {
  ssize_t n;
  do n = ::write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

bool PosixFileOps::Sync(int fd) { return ::fsync(fd) == 0; }

bool PosixFileOps::Close(int fd) { return ::close(fd) == 0; }

bool PosixFileOps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOps::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// mkostemp creates the file for its owner alone, and fchmod ignores the umask, so a new file's
// mode is masked by hand: 0666 with 022 gives 0644.
void PosixFileOps::CopyMode(const std::string& from, int fd) {
  struct stat st {};
  if (::stat(from.c_str(), &st) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  else {
    // A new file gets what the user's umask allows, as an ordinary create would.
    ::fchmod(fd, 0666 & ~CurrentUmask());
  }
}

FileOps& DefaultFileOps() {
  static PosixFileOps ops;
  return ops;
}

bool ReplaceFile(FileOps& ops, const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmpXXXXXX";
  const int fd = ops.CreateTemp(temp);
  if (fd < 0) return false;
  ops.CopyMode(path, fd);
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const long n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    // A write may be partial, so the loop resumes at done; 0 counts as failure, or it could repeat
    // forever.
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  ok = ok && ops.Sync(fd);
  // Close comes first in the condition so that it runs even after a failed write.
  ok = ops.Close(fd) && ok;
  ok = ok && ops.Rename(temp, path);
  if (!ok) ops.Remove(temp);
  return ok;
}

}  // namespace talvrin
