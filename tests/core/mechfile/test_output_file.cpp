// The files written for the user besides the data file: whole or not at all,
// never the data file, never anything but a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/mechfile/output_file.h"
#include "tests/core/harness.h"
#include "tests/core/mechfile/faulty_file_ops.h"

namespace talvrin::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(OutputFile, ReplacesTheFileWholeAndLeavesNothingElse) {
  TempFolder dir;
  const std::string path = dir.path() + "/sheet.svg";
  for (const std::string bytes : {"first", "second, longer than the first", ""}) {
    EXPECT_FALSE(WriteOutputFile(DefaultFileOps(), path, dir.path(), bytes).failed());
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.svg"});
  }
}

// What is at the path is left as it was, the refusal comes at once (a FIFO
// opened to write would wait for a reader for ever), and no file is left.
TEST(OutputFile, RefusesWhatIsNoRegularFileAndTheDataFile) {
  TempFolder dir;
  dir.Write("\"ABC-1,data\"\r\n");
  const std::string data = dir.DataFile();
  fs::create_directory(fs::path(dir.path()) / "folder");
  struct Case {
    std::string name;
    OutputFault fault;
  };
  std::vector<Case> cases = {
      {"folder", OutputFault::NotRegular},
      {"ZORE.txt", OutputFault::DataFile},
      {"./ZORE.txt", OutputFault::DataFile},
      {"folder/../ZORE.txt", OutputFault::DataFile},
  };
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  cases.push_back({"fifo", OutputFault::NotRegular});
  fs::create_symlink("fifo", fs::path(dir.path()) / "to-fifo");
  cases.push_back({"to-fifo", OutputFault::NotRegular});
  fs::create_symlink("ZORE.txt", fs::path(dir.path()) / "to-data");
  cases.push_back({"to-data", OutputFault::DataFile});
  fs::create_hard_link(data, fs::path(dir.path()) / "folder" / "other-name");
  cases.push_back({"folder/other-name", OutputFault::DataFile});
#else
  cases.push_back({"zore.TXT", OutputFault::DataFile});
#endif
  for (const Case& c : cases) {
    const OutputOutcome out =
        WriteOutputFile(DefaultFileOps(), dir.path() + "/" + c.name, dir.path(), "<svg/>");
    EXPECT_EQ(out.fault, c.fault) << c.name;
    EXPECT_FALSE(OutputFailureReason(out).empty()) << c.name;
  }
  EXPECT_EQ(dir.Read(), "\"ABC-1,data\"\r\n");
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(e.path().string().find(".talvrin-tmp-"), std::string::npos) << e.path();
#ifndef _WIN32
  // A device is no file either.
  EXPECT_EQ(WriteOutputFile(DefaultFileOps(), "/dev/full", dir.path(), "x").fault,
            OutputFault::NotRegular);
  // While the data file is missing, its name is still not a target.
  fs::remove(data);
  EXPECT_EQ(WriteOutputFile(DefaultFileOps(), data, dir.path(), "x").fault, OutputFault::DataFile);
  EXPECT_FALSE(fs::exists(data));
#endif
}

// A failure at any step leaves the old file as it was, removes the new one,
// and says the system's reason.
TEST(OutputFile, AFailedStepChangesNothingAndSaysWhy) {
  TempFolder dir;
  const std::string path = dir.path() + "/sheet.svg";
  WriteBytes(path, "old sheet");
  const Step steps[] = {Step::LinkInfo, Step::Open, Step::CreateTemp, Step::CopyAccess,
                        Step::Write,    Step::Sync, Step::Close,      Step::Rename};
  for (const Step step : steps) {
    FaultyFileOps ops;
    ops.chunk = 3;
    // The first write and the first close (the old file's, only read) are
    // not the ones that matter.
    ops.FailAt(step, step == Step::Write || step == Step::Close ? 2 : 1, ENOSPC);
    const OutputOutcome out = WriteOutputFile(ops, path, dir.path(), "new sheet, cut in pieces");
    EXPECT_TRUE(ops.fired()) << StepName(step);
    EXPECT_EQ(out.fault, OutputFault::Failed) << StepName(step);
    EXPECT_EQ(out.error, ENOSPC) << StepName(step);
    EXPECT_EQ(OutputFailureReason(out), std::strerror(ENOSPC)) << StepName(step);
    EXPECT_EQ(ReadBytes(path), "old sheet") << StepName(step);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.svg"}) << StepName(step);
  }
  // A new file that cannot be given its access is not left behind.
  FaultyFileOps ops;
  ops.FailAt(Step::NewFileAccess, 1, EPERM);
  EXPECT_EQ(WriteOutputFile(ops, dir.path() + "/new.svg", dir.path(), "x").error, EPERM);
  EXPECT_TRUE(ops.fired());
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.svg"});
}

#ifndef _WIN32
TEST(OutputFile, WritesThroughALinkAndKeepsTheOldFilesAccess) {
  TempFolder dir;
  const std::string real = dir.path() + "/real.svg", link = dir.path() + "/link.svg";
  WriteBytes(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  fs::create_symlink("real.svg", link);
  ASSERT_FALSE(WriteOutputFile(DefaultFileOps(), link, dir.path(), "new").failed());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A protected file stays as it is.
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  EXPECT_EQ(WriteOutputFile(DefaultFileOps(), real, dir.path(), "newer").fault,
            OutputFault::ReadOnly);
  EXPECT_EQ(ReadBytes(real), "new");
}

// A new file is one any program of the user's would make, not one only its
// owner may read.
TEST(OutputFile, ANewFileGetsWhatTheUmaskLeaves) {
  TempFolder dir;
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t old = ::umask(mask);
    const std::string path = dir.path() + "/new" + std::to_string(mask) + ".svg";
    const bool failed = WriteOutputFile(DefaultFileOps(), path, dir.path(), "x").failed();
    ::umask(old);
    ASSERT_FALSE(failed);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << mask;
  }
}
#endif

// A renderer's output that fails half-way is thrown away: every later step
// gives the first failure, and the path keeps what it had.
TEST(OutputFile, AStreamThatFailsIsDiscarded) {
  TempFolder dir;
  const std::string path = dir.path() + "/sheet.pdf";
  WriteBytes(path, "old pdf");
  FaultyFileOps ops;
  {
    OutputFile out(ops, path, dir.path());
    ASSERT_FALSE(out.Begin().failed());
    EXPECT_FALSE(out.Write("%PDF-1.4\n").failed());
    ops.FailAt(Step::Write, 1, EFBIG);
    EXPECT_EQ(out.Write("more").error, EFBIG);
    ops.Heal();
    EXPECT_EQ(out.Write("after").error, EFBIG);
    EXPECT_EQ(out.Commit().error, EFBIG);
  }
  EXPECT_EQ(ReadBytes(path), "old pdf");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.pdf"});
  {
    // Neither committed nor discarded: gone with the writer.
    OutputFile out(ops, path, dir.path());
    ASSERT_FALSE(out.Begin().failed());
    EXPECT_FALSE(out.Write("unfinished").failed());
  }
  EXPECT_EQ(ReadBytes(path), "old pdf");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.pdf"});
}

}  // namespace
}  // namespace talvrin::testing
