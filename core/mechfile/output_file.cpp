#include "core/mechfile/output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/mechfile/data_file.h"
#include "core/mechfile/file_steps.h"
#include "core/mechfile/messages.h"
#include "core/mechfile/record.h"

namespace talvrin {
namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Whether `target` is, or would become, one of the data folder's own files:
// the same file by identity, however it is named, or a new name for one
// that is missing now. Case is ignored, as the Windows file systems do.
bool IsDataFolderFile(FileOps& ops, const std::string& target, bool exists,
                      const std::string& dataFolder) {
  std::vector<std::string> names{DataFilePath(dataFolder)};
  if (*kLockFileName) names.push_back(JoinPath(dataFolder, kLockFileName));
  FileId targetId, folderId, dataFolderId;
  const bool known = exists ? ops.Identity(target, targetId) == 0
                            : ops.Identity(FolderOf(target), folderId) == 0 &&
                                  ops.Identity(dataFolder, dataFolderId) == 0;
  for (const std::string& name : names) {
    if (!known) {
      if (target == name) return true;
      continue;
    }
    FileId id;
    if (exists ? ops.Identity(name, id) == 0 && id == targetId
               : folderId == dataFolderId && SameNameIgnoringCase(BaseName(target), BaseName(name)))
      return true;
  }
  return false;
}

}  // namespace

OutputFile::OutputFile(FileOps& ops, std::string path, std::string dataFolder)
    : ops_(ops), path_(std::move(path)), dataFolder_(std::move(dataFolder)) {}

OutputFile::~OutputFile() { Discard(); }

OutputOutcome OutputFile::Fail(OutputFault fault, int error) {
  if (!failed_.failed()) failed_ = {fault, error};
  Discard();
  return failed_;
}

OutputOutcome OutputFile::Begin() {
  FileInfo info;
  if (const int e = ResolveLinks(ops_, path_, target_, info))
    return Fail(e == ELOOP ? OutputFault::NotRegular : OutputFault::Failed, e);
  const bool exists = info.type != FileInfo::Type::Missing;
  // Nothing but a regular file is opened: a FIFO would hang the open.
  if (exists && info.type != FileInfo::Type::Regular) return Fail(OutputFault::NotRegular);
  if (IsDataFolderFile(ops_, target_, exists, dataFolder_)) return Fail(OutputFault::DataFile);
  if (exists && !info.writable) return Fail(OutputFault::ReadOnly);

  FileHandle old = kNoFile;
  if (exists) {
    if (const int e = Retry([&] { return ops_.Open(target_, OpenFor::Read, old); }))
      return Fail(OutputFault::Failed, e);
    // Swapped for something else since it was looked at.
    if (Retry([&] { return ops_.Info(old, info); }) || info.type != FileInfo::Type::Regular) {
      ops_.Close(old);
      return Fail(OutputFault::NotRegular);
    }
  }
  int e = CreateTempFile(ops_, target_, temp_, file_);
  if (e) {
    file_ = kNoFile;
    temp_.clear();
    if (old != kNoFile) ops_.Close(old);
    return Fail(OutputFault::Failed, e);
  }
  // The new file keeps what protected the old one, or gets what any new
  // file gets. Windows renames over no open file, so the old one is closed
  // at once.
  if (old != kNoFile) {
    e = Retry([&] { return ops_.CopyAccess(old, file_); });
    ops_.Close(old);
  } else {
    e = Retry([&] { return ops_.GiveNewFileAccess(file_); });
  }
  if (e) return Fail(OutputFault::Failed, e);
  return {};
}

OutputOutcome OutputFile::Write(std::string_view bytes) {
  if (failed_.failed()) return failed_;
  if (file_ == kNoFile) return Fail(OutputFault::Failed, EBADF);
  if (const int e = WriteAll(ops_, file_, bytes)) return Fail(OutputFault::Failed, e);
  return {};
}

OutputOutcome OutputFile::Commit() {
  if (failed_.failed()) return failed_;
  if (file_ == kNoFile) return Fail(OutputFault::Failed, EBADF);
  if (const int e = Retry([&] { return ops_.Sync(file_); }); e && !FlushUnsupported(e))
    return Fail(OutputFault::Failed, e);
  const int closed = ops_.Close(file_);
  file_ = kNoFile;
  if (closed) return Fail(OutputFault::Failed, closed);
  if (const int e = Retry([&] { return ops_.Rename(temp_, target_); }))
    return Fail(OutputFault::Failed, e);
  temp_.clear();
  if (const int e = Retry([&] { return ops_.SyncFolder(FolderOf(target_)); });
      e && !FlushUnsupported(e))
    return Fail(OutputFault::Failed, e);
  return {};
}

void OutputFile::Discard() {
  if (file_ != kNoFile) ops_.Close(file_);
  file_ = kNoFile;
  if (!temp_.empty()) Retry([&] { return ops_.Remove(temp_); });
  temp_.clear();
}

OutputOutcome WriteOutputFile(FileOps& ops, const std::string& path, const std::string& dataFolder,
                              std::string_view bytes) {
  OutputFile file(ops, path, dataFolder);
  OutputOutcome out = file.Begin();
  if (!out.failed()) out = file.Write(bytes);
  if (!out.failed()) out = file.Commit();
  return out;
}

std::string OutputFailureReason(const OutputOutcome& outcome) {
  switch (outcome.fault) {
    case OutputFault::None:
      return "";
    case OutputFault::NotRegular:
      return msg::kOutputNotRegular;
    case OutputFault::DataFile:
      return msg::kOutputIsDataFile;
    case OutputFault::ReadOnly:
      return msg::kOutputReadOnly;
    case OutputFault::Failed:
      break;
  }
  switch (outcome.error) {
    case kErrorQuota:
      return msg::kQuotaReached;
    case kErrorMountPoint:
      return msg::kOutputMountPoint;
    default:
      return std::strerror(outcome.error);
  }
}

}  // namespace talvrin
