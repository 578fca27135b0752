// The data file as the user's work: never lost to another window, a link, a
// crash, a file that is not ours, or one that changed since it was read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/cp932.h"
#include "common/utf16.h"
#include "faulty_file_ops.h"
#include "harness.h"
#include "mechfile/data_file.h"
#include "mechfile/mechfile.h"

namespace talvrin::testing {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& record) { return *Utf8ToCp932("\"" + record + "\"\r\n"); }

std::string Design(const std::string& code) {
  return code + ",Name " + code + ",50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,";
}

// What FillSheet below saves.
std::string Saved(const std::string& code) {
  return Quoted(code + ",N,10,5,8,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,");
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DataFileTest : public ::testing::Test {
 protected:
  void FillSheet(Harness& w, const std::string& code = "NEW") {
    w.form.UserChoose("optMode(0)");
    w.form.UserType("txtCode", code);
    w.form.UserType("txtName", "N");
    w.form.UserType("txtMP1", "5");
    w.form.UserType("txtMP2", "8");
    for (int i = 0; i < kLocations; ++i)
      w.form.UserType("txtMData(" + std::to_string(i) + ")", "1");
  }
  void Save(Harness& w, const std::string& code = "NEW") {
    FillSheet(w, code);
    w.form.UserClick("cmdSave");
  }
  // Loads design `row` and changes its first armour value.
  void Edit(Harness& w, int row) {
    w.form.UserChoose("optMode(1)");
    w.form.UserPick("cboName", row);
    w.form.UserClick("cmdSelect");
    w.form.UserType("txtMData(0)", "9");
  }

  TempFolder dir;
  Harness h;
};

// ------------------------------------------------- what is at the data file's path

TEST_F(DataFileTest, OnlyARegularFileOfCodePage932IsReadOrWritten) {
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  const std::string other = dir.path() + "/other";
  const std::string missing = "メックデータファイルが存在しません。";
  struct Row {
    std::string name;
    std::function<void(const std::string& path)> lay;  // puts something at `path`
    std::string startMessage;  // begins the message at start-up; empty: none
    bool saves;                // a save goes in
  };
  const std::vector<Row> rows = {
      {"folder", [](const std::string& p) { fs::create_directory(p); }, missing, false},
#ifndef _WIN32
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, missing, false},
      {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, missing, false},
      {"link to a folder",
       [&](const std::string& p) {
         fs::create_directory(other);
         fs::create_symlink(other, p);
       },
       missing, false},
#endif
      // On Windows: the read-only attribute.
      {"read-only file",
       [&](const std::string& p) {
         WriteBytes(p, designs);
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "", false},
      {"file of 65 MiB",
       [](const std::string& p) {
         WriteBytes(p, Quoted(Design("A")));
         fs::resize_file(p, (65u << 20) - 2);
         std::ofstream(p, std::ios::binary | std::ios::app) << "\r\n";
       },
       "メックデータファイルが大きすぎるため読み込めません（64MiBまで）。", true},
      {"UTF-8 with a byte order mark",
       [&](const std::string& p) { WriteBytes(p, "\xEF\xBB\xBF" + designs); },
       "メックデータファイルはUTF-8で書かれているため読み込めません。", false},
      {"UTF-16 with a byte order mark",
       [](const std::string& p) { WriteBytes(p, std::string("\xFF\xFE\"\0A\0", 6)); },
       "メックデータファイルはUTF-16で書かれているため読み込めません。", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder here;
    const std::string path = here.DataFile();
    row.lay(path);
    struct stat before {};
    ::stat(path.c_str(), &before);
    const bool regular = S_ISREG(before.st_mode);
    const std::string bytes = regular ? ReadBytes(path) : "";

    Harness w;
    w.Start(here.path());
    auto messages = w.TakeMessages();
    if (row.startMessage.empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].icon, Icon::Critical);
      EXPECT_EQ(messages[0].text.rfind(row.startMessage, 0), 0u) << messages[0].text;
    }
    Save(w);
    messages = w.TakeMessages();
    ASSERT_FALSE(messages.empty());
    std::string expected = bytes;
    if (row.saves) {
      EXPECT_EQ(messages[0].text, "保存終了");
      expected += Saved("NEW");
    } else {
      EXPECT_EQ(messages[0].icon, Icon::Critical);
      EXPECT_EQ(messages[0].text.rfind("メックデータファイルに書き込めませんでした", 0), 0u);
      EXPECT_EQ(w.m().txtCode.text, "NEW");
      EXPECT_EQ(w.m().txtMData[0].text, "1");
    }
    // An update writes nothing, and the thing at the path stays as it was.
    w.m().optMode[0].value = false;
    w.m().optMode[1].value = true;
    w.form.UserClick("mnuSave");
    messages = w.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].text, "保存終了");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (regular) {
      EXPECT_TRUE(ReadBytes(path) == expected);  // no diff of 65 MiB
    }
    EXPECT_EQ(here.Files(), (std::vector<std::string>{"ZORE.txt"}));
  }
}

TEST_F(DataFileTest, ALineWithoutItsQuotesOrWithATabStopsTheReadingAndIsKept) {
  // Another program's line: read as it stands, it would lose its first and
  // last characters; a tab is not a blank of the number conversion.
  const std::vector<std::string> tails = {
      "A,Name,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,\r\n" + Quoted(Design("C")),
      Quoted("T,n,50,\t6,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,") + Quoted(Design("C")),
  };
  for (const std::string& tail : tails) {
    TempFolder here;
    WriteBytes(here.DataFile(), Quoted(Design("B")) + tail);
    Harness w;
    w.Start(here.path());
    const auto messages = w.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Warning);
    EXPECT_EQ(w.m().cboCode.items, (std::vector<std::string>{"B"}));
    Edit(w, 0);
    w.form.UserClick("cmdUpdate");
    std::string b = Design("B");
    b.replace(b.find(",5,5,5,5,") + 1, 1, "9");
    EXPECT_EQ(ReadBytes(here.DataFile()), Quoted(b) + tail);
  }
}

// ------------------------------------------------- links

TEST_F(DataFileTest, ALinkIsWrittenThroughAndStaysALink) {
#ifdef _WIN32
  GTEST_SKIP() << "making a link on Windows needs rights a user seldom has";
#endif
  TempFolder target;
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(target.DataFile(), designs);
  ::chmod(target.DataFile().c_str(), 0640);
  // Relative, as links beside the program often are.
  fs::create_symlink(fs::relative(target.DataFile(), dir.path()), dir.DataFile());
  h.Start(dir.path());
  EXPECT_TRUE(h.TakeMessages().empty());

  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  Edit(h, 1);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  std::string b = Design("B");
  b.replace(b.find(",5,5,5,5,") + 1, 1, "9");
  EXPECT_EQ(ReadBytes(target.DataFile()), Quoted(Design("A")) + Quoted(b) + Saved("NEW"));
  EXPECT_TRUE(fs::is_symlink(dir.DataFile()));
  EXPECT_EQ(target.Files(), (std::vector<std::string>{"ZORE.txt"}));
  // The rewrite kept the file's permission bits.
  EXPECT_EQ(fs::status(target.DataFile()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DataFileTest, ASaveThroughADanglingLinkCreatesItsTarget) {
#ifdef _WIN32
  GTEST_SKIP() << "making a link on Windows needs rights a user seldom has";
#endif
  TempFolder target;
  fs::create_symlink(target.DataFile(), dir.DataFile());
  h.Start(dir.path());
  EXPECT_EQ(h.TakeMessages().at(0).text, "メックデータファイルが存在しません。");
  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(ReadBytes(target.DataFile()), Saved("NEW"));
  EXPECT_TRUE(fs::is_symlink(dir.DataFile()));
}

// ------------------------------------------------- two windows

TEST_F(DataFileTest, AnUpdateNeverWritesOverChangesMadeSinceItsRead) {
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(dir.DataFile(), designs);
  h.Start(dir.path());

  // Another window saves; this one's own saves do not count as changes.
  Harness other;
  other.Start(dir.path());
  Save(h, "MINE");
  Save(other, "THEIRS");
  Edit(h, 1);
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(
      h.TakeMessages(),
      (std::vector<Message>{
          {Icon::Warning,
           "メックデータファイルが読込後に変更されています。再読込してから更新してください。"}}));
  EXPECT_EQ(ReadBytes(dir.DataFile()), designs + Saved("MINE") + Saved("THEIRS"));
  EXPECT_EQ(h.m().cmdSelect.caption, "再選択");
  EXPECT_EQ(h.m().txtMData[0].text, "9");

  // After a reload the update goes through and keeps both saved designs.
  h.form.UserClick("cmdSelect");
  h.form.UserClick("cmdRead");
  Edit(h, 1);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().back().text, "保存終了");
  std::string b = Design("B");
  b.replace(b.find(",5,5,5,5,") + 1, 1, "9");
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "B", "MINE", "THEIRS"}));
  EXPECT_EQ(ReadBytes(dir.DataFile()).substr(0, Quoted(Design("A")).size() + Quoted(b).size()),
            Quoted(Design("A")) + Quoted(b));

  // A change of the same length by an editor is seen too.
  std::string edited = ReadBytes(dir.DataFile());
  edited[edited.find("Name A") + 5] = 'Z';
  WriteBytes(dir.DataFile(), edited);
  Edit(h, 0);
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Warning);
  EXPECT_EQ(ReadBytes(dir.DataFile()), edited);
}

TEST_F(DataFileTest, AWindowWaitsForTheLockThenGivesUp) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  FaultyFileOps ops;  // its waiting takes no time
  h.m().fileOps = &ops;
  h.Start(dir.path());
  Edit(h, 0);
#ifdef _WIN32
  SystemFileOps system;
  FileHandle held = kNoFile;
  ASSERT_EQ(system.TryLock(dir.path(), held), 0);
#else
  // The lock the README names, taken as another program would take it.
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
#endif
  auto expectBusy = [&] {
    const auto messages = h.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_NE(messages[0].text.find("他のウィンドウ"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.DataFile()), Quoted(Design("A")));
  };
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  expectBusy();
  EXPECT_EQ(h.m().cmdSelect.caption, "再選択");

  h.form.UserClick("cmdSelect");
  FillSheet(h);
  h.form.UserClick("cmdSave");
  expectBusy();
  EXPECT_EQ(h.m().txtCode.text, "NEW");

#ifdef _WIN32
  system.Unlock(held);
#else
  ::close(held);
#endif
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
}

// On Windows a program (a spreadsheet, say) may open the file without
// sharing it; neither a save nor an update may then go in.
TEST_F(DataFileTest, AFileAnotherProgramHoldsIsLeftAlone) {
#ifndef _WIN32
  GTEST_SKIP() << "only Windows lets a program keep others out of a file";
#else
  const std::string designs = Quoted(Design("A"));
  WriteBytes(dir.DataFile(), designs);
  h.Start(dir.path());
  Edit(h, 0);
  const std::wstring path = *Utf8ToUtf16(dir.DataFile());
  const HANDLE held =
      CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  h.form.UserClick("cmdSelect");
  Save(h);
  const auto messages = h.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  for (const Message& message : messages)
    EXPECT_NE(message.text.find("他のプログラムがメックデータファイルを使用中です。"),
              std::string::npos)
        << message.text;
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(dir.DataFile()), designs);
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
#endif
}

// ------------------------------------------------- crashes and what they leave

TEST_F(DataFileTest, OnlyOurOwnLeftoverTemporaryFilesAreRemoved) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  for (const char* name : {"ZORE.txt.talvrin-a1B2c3", "ZORE.txt.talvrin-zzzzzz",
                           "ZORE.txt.talvrin-abc", "ZORE.txt.bak", "notes.talvrin-a1B2c3"})
    WriteBytes(dir.path() + "/" + name, "x");
  h.Start(dir.path());
  Save(h);
  auto files = dir.Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"ZORE.txt", "ZORE.txt.bak", "ZORE.txt.talvrin-abc",
                                             "notes.talvrin-a1B2c3"}));
}

// The process dies at each call of the file operations in turn; the file is
// then the old contents or the new, and the next save clears what is left.
TEST_F(DataFileTest, AKilledSaveOrUpdateLeavesTheOldOrTheNewFile) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork, which Windows does not have";
#else
  const std::string before = Quoted(Design("A")) + Quoted(Design("B")) + "tail\r\n";
  std::string b = Design("B");
  b.replace(b.find(",5,5,5,5,") + 1, 1, "9");
  struct Case {
    std::string click, after;
  };
  for (const Case& c : {Case{"cmdSave", before + Saved("NEW")},
                        Case{"cmdUpdate", Quoted(Design("A")) + Quoted(b) + "tail\r\n"}}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(c.click + " killed at call " + std::to_string(nth));
      WriteBytes(dir.DataFile(), before);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FaultyFileOps ops;
        Harness w;
        w.m().fileOps = &ops;
        w.Start(dir.path());
        if (c.click == "cmdSave")
          FillSheet(w);
        else
          Edit(w, 1);
        // A rewrite's temporary file in several pieces; an appended line is
        // one write, which a process cannot die in the middle of.
        if (c.click == "cmdUpdate") ops.chunk = 40;
        ops.KillAt(nth);
        w.form.UserClick(c.click);
        ::_exit(3);  // lived through the whole click: no call left to die at
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      const std::string now = ReadBytes(dir.DataFile());
      EXPECT_TRUE(now == before || now == c.after) << now;
      Harness next;
      next.Start(dir.path());
      Save(next);
      EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 3);
        EXPECT_GT(nth, 5);
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
  }
#endif
}

// ------------------------------------------------- reading

// A file that grows while it is read is read as it was when it was opened.
TEST_F(DataFileTest, ReadingTakesTheSizeTheFileHadWhenOpened) {
  class GrowingFile : public FaultyFileOps {
   public:
    std::string path;
    int Read(FileHandle file, char* buffer, std::size_t size, std::size_t& got) override {
      std::ofstream(path, std::ios::binary | std::ios::app) << Quoted(Design("LATE"));
      return FaultyFileOps::Read(file, buffer, size, got);
    }
  } ops;
  ops.path = dir.DataFile();
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(dir.DataFile(), designs);
  const FileOutcome read = ReadDataFile(ops, dir.DataFile());
  EXPECT_EQ(read.fault, FileFault::None);
  EXPECT_EQ(read.bytes, designs);
}

TEST_F(DataFileTest, ASaveEndsAnUnterminatedLastLineFirst) {
  for (const std::string end : {"", "\r", "\n"}) {
    const std::string before = Quoted(Design("A")) + "\"unterminated" + end;
    WriteBytes(dir.DataFile(), before);
    Harness w;
    w.Start(dir.path());
    Save(w);
    EXPECT_EQ(ReadBytes(dir.DataFile()), before + (end.empty() ? "\r\n" : "") + Saved("NEW"));
    // The update writes the saved design back on a line of its own too.
    Edit(w, 0);
    w.form.UserClick("cmdUpdate");
    const std::string after = ReadBytes(dir.DataFile());
    EXPECT_NE(
        after.find("\"unterminated" + (end.empty() ? std::string("\r\n") : end) + Saved("NEW")),
        std::string::npos);
  }
}

TEST_F(DataFileTest, AnArmourValueTooSmallForADoubleIsNotZero) {
  h.Start(dir.path());
  FillSheet(h);
  h.form.UserType("txtMData(4)", "1e-400");
  h.TakeMessages();
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
}

// A conversion that is not there is no fault of the file: it is said so,
// nothing is overwritten, and the next read tries again.
TEST_F(DataFileTest, AMissingConversionIsToldApartAndTriedAgain) {
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(dir.DataFile(), designs);
  RefuseCp932Converters(1);
  h.Start(dir.path());
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Critical,
                                   "文字コードの変換（Shift_JIS）が使用できないため、"
                                   "メックデータファイルを読み込めません。"}}));
  EXPECT_FALSE(h.m().optMode[1].enabled);
  EXPECT_TRUE(h.m().cboCode.items.empty());
  h.m().optMode[0].value = false;
  h.m().optMode[1].value = true;
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Critical);
  EXPECT_EQ(ReadBytes(dir.DataFile()), designs);

  CmdReadClick(h.m());  // the reload button is out of reach in create mode
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(h.m().optMode[1].enabled);
}

}  // namespace
}  // namespace talvrin::testing
