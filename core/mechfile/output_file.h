// The files the program writes for the user besides the data file: the
// record sheet's SVG, a PDF of it. Each is written as the data file is, to a
// new file beside it that is flushed and then renamed over the old one, so
// that a failure leaves the old file as it was and no part of a new one.
// Only a regular file (or nothing) is replaced, and never the data file.
#pragma once

#include <string>
#include <string_view>

#include "core/mechfile/file_ops.h"

namespace talvrin {

enum class OutputFault {
  None,
  NotRegular,  // a folder, a device, a FIFO, or a link to one
  DataFile,    // the data file itself, under any name, or its lock file
  ReadOnly,    // its owner protected the file
  Failed,      // a step failed; `error` says how
};

struct OutputOutcome {
  OutputFault fault = OutputFault::None;
  int error = 0;  // errno value of the failed step
  bool failed() const { return fault != OutputFault::None; }
};

class OutputFile {
 public:
  // `dataFolder` holds the data file, which is never a target.
  OutputFile(FileOps& ops, std::string path, std::string dataFolder);
  // What was neither committed nor discarded is discarded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Checks what is at the path, without opening anything but a regular file,
  // and creates the new file beside it.
  OutputOutcome Begin();
  // Adds to the new file. After a failure every later step gives it again.
  OutputOutcome Write(std::string_view bytes);
  // Flushes the new file and puts it in the path's place.
  OutputOutcome Commit();
  // Removes the new file; the path keeps what it had.
  void Discard();

 private:
  OutputOutcome Fail(OutputFault fault, int error = 0);

  FileOps& ops_;
  std::string path_, dataFolder_, target_, temp_;
  FileHandle file_ = kNoFile;
  OutputOutcome failed_;
};

// The whole of `bytes` in the file at `path`, or nothing changed.
OutputOutcome WriteOutputFile(FileOps& ops, const std::string& path, const std::string& dataFolder,
                              std::string_view bytes);

// Why an output failed, for a message: the system's words for its error.
std::string OutputFailureReason(const OutputOutcome& outcome);

}  // namespace talvrin
