// The three ways the program touches the data file as bytes: reading it
// whole, appending one design and rewriting it. Each either does all of its
// work or leaves the file exactly as it was, and says why it refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/fingerprint.h"
#include "core/mechfile/file_ops.h"

namespace talvrin {

// Larger files are not read: the table holds 201 designs of a few hundred
// bytes, so such a file is not a data file of this program.
inline constexpr std::uint64_t kMaxDataFileSize = 64ull << 20;

// How long a save waits for another window's save or update to finish.
inline constexpr int kLockWaitMs = 3000;

enum class FileFault {
  None,
  Missing,         // nothing at the path
  NotRegular,      // a folder, a device, a FIFO, or a link to one
  ReadOnly,        // the user may not write the file, or its owner protected it
  TooLarge,        // over the bound, or a write would take it over
  Utf8,            // begins with a UTF-8 byte order mark
  Utf16,           // begins with a UTF-16 byte order mark
  Busy,            // another window kept the lock for too long
  Changed,         // no longer what this window read and saved since
  FolderReadOnly,  // the folder takes no new file or rename; `error` says why
  NoLock,          // the folder could not be locked; `error` says why
  NoFlush,         // the file system cannot flush the file to disk
  Linked,          // the file has other names (hard links), which a rewrite would split
  // A rewrite is in the file, but its folder could not be flushed, nor the
  // old contents put back: a power cut may still take it away.
  Unsettled,
  Failed,  // a step failed; `error` says how
};

struct FileOutcome {
  FileFault fault = FileFault::None;
  int error = 0;      // errno value of the failed step
  std::string bytes;  // reading: the file's contents
  // A failed append whose bytes could not be taken back out: some or all of
  // them are at the end of the file.
  bool leftover = false;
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

// A temporary file's name: the data file's name, a fixed marker and
// kTempRandomLength random letters and digits. What a save or an update
// finds of them while holding the lock was left by one that died.
inline constexpr std::size_t kTempRandomLength = 12;
std::string TempPrefix(const std::string& target);
bool IsTempName(const std::string& name, const std::string& dataFileName);

// The critical message of a save or update that wrote nothing: what went
// wrong, with the cause on a line of its own where it is known, then
// `consequence`.
std::string WriteFailureText(const FileOutcome& outcome, const std::string& consequence);

// The line that names the cause of a failed step with errno value `error`.
std::string ErrorCause(int error);

}  // namespace talvrin
