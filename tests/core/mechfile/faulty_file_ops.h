// The real file operations, except that one chosen step fails with a chosen
// error: the n-th call of one operation. Writes can be cut into small pieces
// so that a failure can fall between two of them, and the process can be
// made to die at the n-th call of any operation, as a crash would end it.
#pragma once

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/mechfile/file_ops.h"

namespace talvrin::testing {

enum class Step {
  Open,
  Info,
  LinkInfo,
  ReadLink,
  Read,
  ReadAt,
  Write,
  Sync,
  Truncate,
  Close,
  CreateTemp,
  CopyAccess,
  Rename,
  Remove,
  SyncFolder,
  Lock,
  List,
  NewFileAccess,
};

inline const char* StepName(Step step) {
  static const char* const kNames[] = {
      "Open",   "Info",   "LinkInfo",   "ReadLink", "Read",       "ReadAt",
      "Write",  "Sync",   "Truncate",   "Close",    "CreateTemp", "CopyAccess",
      "Rename", "Remove", "SyncFolder", "Lock",     "List",       "NewFileAccess"};
  return kNames[static_cast<int>(step)];
}

class FaultyFileOps : public SystemFileOps {
 public:
  void FailAt(Step step, int nth, int error = EIO) {
    step_ = step;
    nth_ = nth;
    error_ = error;
    fired_ = false;
  }
  void Heal() { nth_ = 0; }
  bool fired() const { return fired_; }
  // The process ends with SIGKILL as the n-th call of any operation begins.
  void KillAt(int nth) { killAt_ = nth; }
  int calls() const { return calls_; }

  std::size_t chunk = 0;   // most bytes one write takes; 0: no limit
  bool realPause = false;  // otherwise waiting for the lock takes no time

  int Open(const std::string& path, OpenFor how, FileHandle& file) override {
    return Call(Step::Open, [&] { return SystemFileOps::Open(path, how, file); });
  }
  int Info(FileHandle file, FileInfo& info) override {
    return Call(Step::Info, [&] { return SystemFileOps::Info(file, info); });
  }
  int LinkInfo(const std::string& path, FileInfo& info) override {
    return Call(Step::LinkInfo, [&] { return SystemFileOps::LinkInfo(path, info); });
  }
  int ReadLink(const std::string& path, std::string& target) override {
    return Call(Step::ReadLink, [&] { return SystemFileOps::ReadLink(path, target); });
  }
  int Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) override {
    return Call(Step::Read, [&] { return SystemFileOps::Read(file, buffer, size, got); });
  }
  int ReadAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
             std::size_t& got) override {
    return Call(Step::ReadAt,
                [&] { return SystemFileOps::ReadAt(file, offset, buffer, size, got); });
  }
  int Write(FileHandle file, const char* data, std::size_t size, std::size_t& done) override {
    return Call(Step::Write, [&] {
      return SystemFileOps::Write(file, data, chunk && size > chunk ? chunk : size, done);
    });
  }
  int Sync(FileHandle file) override {
    return Call(Step::Sync, [&] { return SystemFileOps::Sync(file); });
  }
  int Truncate(FileHandle file, std::uint64_t size) override {
    return Call(Step::Truncate, [&] { return SystemFileOps::Truncate(file, size); });
  }
  int Close(FileHandle file) override {
    // A failing close still releases the handle, as close(2) does.
    const int result = SystemFileOps::Close(file);
    return Call(Step::Close, [&] { return result; });
  }
  int CreateTemp(const std::string& path, FileHandle& file) override {
    return Call(Step::CreateTemp, [&] { return SystemFileOps::CreateTemp(path, file); });
  }
  int CopyAccess(FileHandle from, FileHandle to) override {
    return Call(Step::CopyAccess, [&] { return SystemFileOps::CopyAccess(from, to); });
  }
  int GiveNewFileAccess(FileHandle file) override {
    return Call(Step::NewFileAccess, [&] { return SystemFileOps::GiveNewFileAccess(file); });
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Call(Step::Rename, [&] { return SystemFileOps::Rename(from, to); });
  }
  int Remove(const std::string& path) override {
    return Call(Step::Remove, [&] { return SystemFileOps::Remove(path); });
  }
  int SyncFolder(const std::string& folder) override {
    return Call(Step::SyncFolder, [&] { return SystemFileOps::SyncFolder(folder); });
  }
  int TryLock(const std::string& folder, FileHandle& lock) override {
    return Call(Step::Lock, [&] { return SystemFileOps::TryLock(folder, lock); });
  }
  int List(const std::string& folder, std::vector<std::string>& names) override {
    return Call(Step::List, [&] { return SystemFileOps::List(folder, names); });
  }
  void Pause(int milliseconds) override {
    if (realPause) SystemFileOps::Pause(milliseconds);
  }

 private:
  static void Die() {
#ifdef _WIN32
    std::_Exit(137);  // ends the process at once, without flushing anything
#else
    ::kill(::getpid(), SIGKILL);
#endif
  }
  template <class Real>
  int Call(Step step, Real real) {
    if (killAt_ > 0 && ++calls_ == killAt_) Die();
    if (step == step_ && nth_ > 0 && --nth_ == 0) {
      fired_ = true;
      return error_;
    }
    return real();
  }

  Step step_ = Step::Open;
  int nth_ = 0;
  int error_ = EIO;
  bool fired_ = false;
  int killAt_ = 0;
  int calls_ = 0;
};

}  // namespace talvrin::testing
