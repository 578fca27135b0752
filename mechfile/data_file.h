// The three ways the program touches the data file as bytes: reading it
// whole, appending one design and rewriting it. Each either does all of its
// work or leaves the file exactly as it was, and says why it refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fingerprint.h"
#include "mechfile/file_ops.h"

namespace talvrin {

// Larger files are not read: the table holds 201 designs of a few hundred
// bytes, so such a file is not a data file of this program.
inline constexpr std::uint64_t kMaxDataFileSize = 64ull << 20;

// How long a save waits for another window's save or update to finish.
inline constexpr int kLockWaitMs = 3000;

enum class FileFault {
  None,
  Missing,     // nothing at the path
  NotRegular,  // a folder, a device, a FIFO, or a link to one
  ReadOnly,    // the user may not write the file, or its owner protected it
  TooLarge,
  Utf8,     // begins with a UTF-8 byte order mark
  Utf16,    // begins with a UTF-16 byte order mark
  Busy,     // another window kept the lock for too long
  Changed,  // no longer what this window read and saved since
  Failed,   // a step failed; `error` says how
};

struct FileOutcome {
  FileFault fault = FileFault::None;
  int error = 0;      // errno value of the failed step
  std::string bytes;  // reading: the file's contents
};

// Reads at most the size the file had when it was opened.
FileOutcome ReadDataFile(FileOps& ops, const std::string& path);

// Appends `line` to the file as it is now, after CR LF when its last line has
// no line end, creating the file when missing. `added` receives the bytes that
// went in.
FileOutcome AppendToDataFile(FileOps& ops, const std::string& path, std::string_view line,
                             std::string& added);

// Puts `bytes` in place of the file, provided it still holds exactly the
// bytes `expected` describes.
FileOutcome RewriteDataFile(FileOps& ops, const std::string& path, const Fingerprint& expected,
                            std::string_view bytes);

// The name every temporary file of `target` begins with; what a save or an
// update finds of them while holding the lock was left by one that died.
std::string TempPrefix(const std::string& target);

}  // namespace talvrin
