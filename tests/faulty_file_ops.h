// The real file operations, except that one chosen step fails: the n-th call
// of one operation. Writes can be cut into small pieces so that a failure can
// fall between two of them.
#pragma once

#include <string>

#include "mechfile/file_ops.h"

namespace talvrin::testing {

enum class Step { Read, CreateTemp, Write, Sync, Close, Rename };

class FaultyFileOps : public PosixFileOps {
 public:
  void FailAt(Step step, int nth) {
    step_ = step;
    nth_ = nth;
    fired_ = false;
  }
  void Heal() { nth_ = 0; }
  bool fired() const { return fired_; }
  std::size_t chunk = 0;  // most bytes one write takes; 0: no limit

  std::optional<std::string> ReadAll(const std::string& path) override {
    if (Fails(Step::Read)) return std::nullopt;
    return PosixFileOps::ReadAll(path);
  }
  int CreateTemp(std::string& pathTemplate) override {
    return Fails(Step::CreateTemp) ? -1 : PosixFileOps::CreateTemp(pathTemplate);
  }
  long Write(int fd, const char* data, std::size_t size) override {
    if (Fails(Step::Write)) return -1;
    return PosixFileOps::Write(fd, data, chunk && size > chunk ? chunk : size);
  }
  bool Sync(int fd) override { return !Fails(Step::Sync) && PosixFileOps::Sync(fd); }
  bool Close(int fd) override {
    // A failing close still releases the descriptor, as close(2) does.
    const bool ok = PosixFileOps::Close(fd);
    return !Fails(Step::Close) && ok;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Fails(Step::Rename) && PosixFileOps::Rename(from, to);
  }

 private:
  bool Fails(Step step) {
    if (step != step_ || nth_ <= 0) return false;
    if (--nth_ > 0) return false;
    fired_ = true;
    return true;
  }
  Step step_ = Step::Read;
  int nth_ = 0;
  bool fired_ = false;
};

}  // namespace talvrin::testing
