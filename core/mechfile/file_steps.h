// The steps that every write of a file goes through, for the data file and
// the other files the program writes alike.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "core/mechfile/file_ops.h"

namespace talvrin {

// An interrupted call is tried again; the bound only guards against a file
// system that never stops reporting it.
template <class Call>
int Retry(Call call) {
  int error = 0;
  for (int tries = 0; tries < 100; ++tries) {
    error = call();
    if (error != EINTR) break;
  }
  return error;
}

// The path of the file that a link (or a chain of links) leads to, whether
// or not that file exists yet, and what is there.
int ResolveLinks(FileOps& ops, const std::string& path, std::string& target, FileInfo& info);

// A file system that has no flush of a folder (some network and FUSE ones
// report these) is taken as it is once the file's own flush succeeded: the
// file's bytes are on disk, and refusing would refuse every save there.
bool FlushUnsupported(int error);

// All of `bytes` at the file's position; ENOSPC for a write that takes none.
int WriteAll(FileOps& ops, FileHandle file, std::string_view bytes);

// Creates a temporary file of its own form beside `target`.
int CreateTempFile(FileOps& ops, const std::string& target, std::string& temp, FileHandle& file);

}  // namespace talvrin
