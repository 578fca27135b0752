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
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/common/cp932.h"
#include "core/common/utf16.h"
#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/record.h"
#include "tests/core/harness.h"
#include "tests/core/mechfile/faulty_file_ops.h"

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
      // A save would grow a file the reader refuses further.
      {"file of 65 MiB",
       [](const std::string& p) {
         WriteBytes(p, Quoted(Design("A")));
         fs::resize_file(p, (65u << 20) - 2);
         std::ofstream(p, std::ios::binary | std::ios::app) << "\r\n";
       },
       "メックデータファイルが大きすぎるため読み込めません（64MiBまで）。", false},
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

// The 64-bit hash that once told whether the file changed: each step of it
// can be undone, so a same-size edit that keeps it is easily made.
std::pair<std::uint64_t, std::uint64_t> OldFingerprint(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  return {bytes.size(), h};
}

// Changes the 16 bytes at `at` (a multiple of 8) so that the old hash stays:
// the first word takes `flip`, and the second undoes what that did to the
// running hash.
std::string KeepingTheOldHash(std::string bytes, std::size_t at, std::uint64_t flip) {
  auto word = [&](std::size_t p) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + p, 8);
    return w;
  };
  std::uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [](std::uint64_t s, std::uint64_t w) {
    s = (s ^ w) * 0x9E3779B97F4A7C15ull;
    return s ^ (s >> 29);
  };
  for (std::size_t p = 0; p < at; p += 8) h = mix(h, word(p));
  const std::uint64_t first = word(at), second = word(at + 8);
  const std::uint64_t newSecond = second ^ mix(h, first) ^ mix(h, first ^ flip);
  const std::uint64_t newFirst = first ^ flip;
  std::memcpy(bytes.data() + at, &newFirst, 8);
  std::memcpy(bytes.data() + at + 8, &newSecond, 8);
  return bytes;
}

TEST_F(DataFileTest, AnEditCraftedToKeepAWeakHashIsSeen) {
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(dir.DataFile(), designs);
  h.Start(dir.path());
  for (std::uint64_t flip : {0x01ull, 0x2000000000000000ull, 0x0101010101010101ull}) {
    SCOPED_TRACE(flip);
    const std::string crafted = KeepingTheOldHash(designs, designs.find("Name B") / 8 * 8, flip);
    ASSERT_NE(crafted, designs);
    ASSERT_EQ(OldFingerprint(crafted), OldFingerprint(designs));
    Edit(h, 1);
    WriteBytes(dir.DataFile(), crafted);
    h.TakeMessages();
    h.form.UserClick("cmdUpdate");
    EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Warning);
    EXPECT_EQ(ReadBytes(dir.DataFile()), crafted);
    WriteBytes(dir.DataFile(), designs);
    h.form.UserClick("cmdSelect");  // back to choosing, on the bytes read at the start
  }
}

TEST_F(DataFileTest, AWindowWaitsForTheLockThenGivesUp) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  FaultyFileOps ops;  // its waiting takes no time
  h.dataFile().ops = &ops;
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

// What a killed update leaves has one exact form; anything else of a like
// name, and anything of that name that is not a plain file of the user's
// own, is the user's and stays.
TEST_F(DataFileTest, OnlyOurOwnLeftoverTemporaryFilesAreRemoved) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  const std::vector<std::string> ours = {"ZORE.txt.talvrin-tmp-a1b2c3d4e5f6",
                                         "ZORE.txt.talvrin-tmp-zzzzzzzzzzzz"};
  std::vector<std::string> kept = {"ZORE.txt.talvrin-backup",
                                   "ZORE.txt.talvrin-241220",
                                   "ZORE.txt.talvrin-a1B2c3",
                                   "ZORE.txt.talvrin-tmp-abc",
                                   "ZORE.txt.talvrin-tmp-a1b2c3d4e5f",
                                   "ZORE.txt.talvrin-tmp-a1b2c3d4e5f6g",
                                   "ZORE.txt.talvrin-tmp-ABCDEFGHIJKL",
                                   "ZORE.txt.talvrin-tmp-a1b2c3d4e5f-",
                                   "ZORE.txt.bak",
                                   "notes.talvrin-tmp-a1b2c3d4e5f6",
                                   "ZORE.txt.talvrin-tmp-a1b2c3d4e5f6.bak"};
  for (const std::string& name : ours) WriteBytes(dir.path() + "/" + name, "x");
  for (const std::string& name : kept) WriteBytes(dir.path() + "/" + name, "x");
  fs::create_directory(dir.path() + "/ZORE.txt.talvrin-tmp-folder000000");
  kept.push_back("ZORE.txt.talvrin-tmp-folder000000");
#ifndef _WIN32
  TempFolder elsewhere;
  WriteBytes(elsewhere.DataFile(), "theirs");
  fs::create_symlink(elsewhere.DataFile(), dir.path() + "/ZORE.txt.talvrin-tmp-link00000000");
  fs::create_symlink("nowhere", dir.path() + "/ZORE.txt.talvrin-tmp-dangling0000");
  ASSERT_EQ(::mkfifo((dir.path() + "/ZORE.txt.talvrin-tmp-fifo00000000").c_str(), 0600), 0);
  kept.insert(kept.end(), {"ZORE.txt.talvrin-tmp-link00000000", "ZORE.txt.talvrin-tmp-dangling0000",
                           "ZORE.txt.talvrin-tmp-fifo00000000"});
  // Another user's file of the very form.
  if (::geteuid() == 0) {
    const std::string theirs = dir.path() + "/ZORE.txt.talvrin-tmp-other0000000";
    WriteBytes(theirs, "x");
    ASSERT_EQ(::chown(theirs.c_str(), 1234, 1234), 0);
    kept.push_back("ZORE.txt.talvrin-tmp-other0000000");
  }
#endif
  h.Start(dir.path());
  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  auto files = dir.Files();
  std::sort(files.begin(), files.end());
  kept.push_back("ZORE.txt");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(files, kept);
#ifndef _WIN32
  EXPECT_EQ(ReadBytes(elsewhere.DataFile()), "theirs");
#endif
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
        w.dataFile().ops = &ops;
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
  // The file is there, so update mode stays, and with it the reload button.
  EXPECT_TRUE(h.m().optMode[1].enabled);
  EXPECT_TRUE(h.m().cboCode.items.empty());
  EXPECT_EQ(h.form.UserChoose("optMode(1)"), UserResult::Done);
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Critical);
  EXPECT_EQ(ReadBytes(dir.DataFile()), designs);

  EXPECT_EQ(h.form.UserClick("cmdRead"), UserResult::Done);
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(h.m().optMode[1].enabled);
}

// ------------------------------------------------- every refusal names its cause

#ifndef _WIN32
// Runs `body` in a child process, as user `uid` with group `gid` and the
// supplementary `groups` when `uid` is not 0, and returns what it returned.
std::string InChild(const std::function<std::string()>& body, uid_t uid = 0, gid_t gid = 0,
                    std::vector<gid_t> groups = {}) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string result = "cannot become the other user";
    if (uid == 0 || (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
                     ::setuid(uid) == 0))
      result = body();
    const char* p = result.data();
    for (std::size_t left = result.size(); left > 0;) {
      const ssize_t n = ::write(pipe[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

constexpr uid_t kNobody = 65534;
#endif

// Each cause of a refused save or update, made real where this platform
// and user allow it and injected where it cannot be provoked: the message
// names it on a line of its own, and the file stays as it was.
TEST_F(DataFileTest, EveryRefusalNamesItsCause) {
#ifdef _WIN32
  constexpr bool kWindows = true;
  const bool root = false;
#else
  constexpr bool kWindows = false;
  const bool root = ::geteuid() == 0;
#endif
  struct Injected {
    Step step = Step::Open;
    int nth = 0;  // 0: nothing injected
    int error = 0;
  };
  struct Cause {
    std::string name, click, reason;
    // Lays the cause before the window starts; false when it cannot be
    // had here. It may change the program folder, and set `asOther` to
    // play the click as another user (by root only).
    std::function<bool(std::string& folder, Injected& inject, bool& asOther)> lay;
    // Another program takes the file once its bytes were noted; false when
    // no program can hold a file here.
    std::function<bool()> hold = {};
  };
  TempFolder* here = nullptr;
  std::vector<std::function<void()>> undo;
  auto injected = [](Step step, int nth, int error) {
    return [=](std::string&, Injected& inject, bool&) {
      inject = {step, nth, error};
      return true;
    };
  };
  auto data = [&] { return here->DataFile(); };
  const std::string kIoError =
      "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を確認して"
      "ください。";
  const std::string kFolderNotWritable =
      "メックデータファイルのフォルダーに書き込む権限がありません。"
      "書き込みできるフォルダーにプログラムを置いてください。";
  // Read and enter for everyone, write for nobody.
  auto readOnly = [](const std::string& folder) {
    using fs::perms;
    fs::permissions(Native(folder), perms::owner_read | perms::owner_exec | perms::group_read |
                                        perms::group_exec | perms::others_read |
                                        perms::others_exec);
  };
  // Opens the data file as another program would, sharing `share`.
#ifdef _WIN32
  constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
  constexpr DWORD kShareRead = FILE_SHARE_READ;
  auto hold = [&](DWORD share) {
    const HANDLE held = CreateFileW(Utf8ToUtf16(data())->c_str(), GENERIC_READ, share, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return false;
    undo.push_back([held] { CloseHandle(held); });
    return true;
  };
  // The same for the lock file, made when missing, as a program that reads it would.
  auto holdLock = [&](DWORD share) {
    const HANDLE held =
        CreateFileW(Utf8ToUtf16(here->path() + "\\MechTalvrin.lock")->c_str(),
                    GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return false;
    undo.push_back([held] { CloseHandle(held); });
    return true;
  };
#else
  constexpr int kShareReadWrite = 0, kShareRead = 0;
  auto hold = [](int) { return false; };  // no program keeps another from a file on Linux
  auto holdLock = hold;
#endif
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  const std::vector<Cause> causes = {
      {"another window holds the lock", "cmdSave",
       "他のウィンドウがメックデータファイルに書き込み中です。しばらくしてからもう一度保存してくだ"
       "さ"
       "い。",
       [&](std::string& folder, Injected&, bool&) {
         auto* holder = new SystemFileOps;
         FileHandle held = kNoFile;
         if (holder->TryLock(folder, held) != 0) return false;
         undo.push_back([holder, held] {
           holder->Unlock(held);
           delete holder;
         });
         return true;
       }},
      {"a folder at the path", "cmdSave",
       "メックデータファイルの場所にあるのは通常のファイルではありません。",
       [&](std::string&, Injected&, bool&) {
         fs::remove(Native(data()));
         fs::create_directory(Native(data()));
         return true;
       }},
      {"a read-only file", "cmdUpdate", "メックデータファイルへの書き込みが許可されていません。",
       [&](std::string&, Injected&, bool&) {
         fs::permissions(Native(data()),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return true;
       }},
      {"UTF-8", "cmdSave", "メックデータファイルはUTF-8で書かれています。",
       [&](std::string&, Injected&, bool&) {
         WriteBytes(data(), "\xEF\xBB\xBF" + designs);
         return true;
       }},
      {"a file at the size bound", "cmdSave",
       "メックデータファイルが大きさの上限（64MiB）を超えます。",
       [&](std::string&, Injected&, bool&) {
         WriteBytes(data(), designs + "\r\n");
         fs::resize_file(Native(data()), kMaxDataFileSize);
         return true;
       }},
      {"a folder the user may not write, new file", "cmdSave", kFolderNotWritable,
       [&](std::string& folder, Injected& inject, bool& asOther) {
         fs::remove(Native(data()));
         if (kWindows) {
           inject = {Step::Open, 2, EACCES};  // after the first found no file
         } else {
           readOnly(folder);
           asOther = root;
         }
         return true;
       }},
      {"a folder the user may not write, update", "cmdUpdate", kFolderNotWritable,
       [&](std::string& folder, Injected& inject, bool& asOther) {
         if (kWindows) {
           inject = {Step::CreateTemp, 1, EACCES};
           return true;
         }
         fs::permissions(Native(data()), fs::perms::all);
         readOnly(folder);
         asOther = root;
         return true;
       }},
      {"a sticky folder and another user's file", "cmdUpdate",
       "このフォルダーでは、他のユーザーのメックデータファイルを置き換えられません。",
       [&](std::string& folder, Injected&, bool& asOther) {
#ifdef _WIN32
         (void)folder;
         (void)asOther;
         return false;
#else
         if (!root) return false;
         ::chmod(folder.c_str(), 01777);
         ::chmod(data().c_str(), 0666);
         if (::chown(data().c_str(), 1234, 1234) != 0) return false;
         asOther = true;
         return true;
#endif
       }},
      {"a file system without locks", "cmdSave",
       "メックデータファイルのフォルダーのファイルシステムはロックに対応していません。",
       injected(Step::Lock, 1, ENOLCK)},
      {"a lock that cannot be taken", "cmdUpdate",
       kWindows ? "ロック用のファイル「MechTalvrin.lock」を開けません。"
                : "メックデータファイルのフォルダーをロックできません。",
       [&](std::string& folder, Injected& inject, bool&) {
         if (kWindows)
           fs::create_directory(Native(folder + "/MechTalvrin.lock"));  // a folder of that name
         else
           inject = {Step::Lock, 1, EACCES};
         return true;
       }},
      {"a file system without a file flush", "cmdUpdate",
       "メックデータファイルのファイルシステムはディスクへの書き出しに対応していません。",
       injected(Step::Sync, 1, EINVAL)},
      {"a file system without a file flush, save", "cmdSave",
       "メックデータファイルのファイルシステムはディスクへの書き出しに対応していません。",
       injected(Step::Sync, 1, EINVAL)},
      {"a hard link", "cmdUpdate",
       "メックデータファイルには別の名前（ハードリンク）があるため、上書きできません。",
       [&](std::string& folder, Injected&, bool&) {
         std::error_code ec;
         fs::create_hard_link(Native(data()), Native(folder + "/ZORE-link.txt"), ec);
         return !ec;
       }},
      {"a full disk", "cmdSave", "ディスクの空き容量が足りません。",
       injected(Step::Write, 1, ENOSPC)},
      {"a quota", "cmdUpdate", "ディスクの使用量の上限（クォータ）に達しています。",
       injected(Step::Write, 1, kErrorQuota)},
      {"a read-only file system", "cmdSave",
       "メックデータファイルは読み取り専用のファイルシステムにあります。",
       injected(Step::Open, 1, EROFS)},
      {"a read-only file system, update", "cmdUpdate",
       "メックデータファイルは読み取り専用のファイルシステムにあります。",
       injected(Step::CreateTemp, 1, EROFS)},
      {"a path too long for the temporary file", "cmdUpdate",
       "メックデータファイルのパスが長すぎます。",
       [&](std::string& folder, Injected& inject, bool&) {
         if (kWindows) {
           inject = {Step::CreateTemp, 1, ENAMETOOLONG};
           return true;
         }
         // The data file's path fits the system's bound; its temporary file's does not.
         std::string deep = folder;
         while (deep.size() < 4070)
           deep += "/" + std::string(std::min<std::size_t>(200, 4069 - deep.size()), 'd');
         fs::create_directories(Native(deep));
         WriteBytes(deep + "/ZORE.txt", designs);
         folder = deep;
         return true;
       }},
      {"another program holds the file", "cmdSave",
       "他のプログラムがメックデータファイルを使用中です。",
       [&](std::string&, Injected& inject, bool&) {
         if (!kWindows) inject = {Step::Open, 1, EBUSY};
         return true;
       },
       [&] { return !kWindows || hold(0); }},
      {"an editor holds the file without sharing its deletion", "cmdUpdate",
       "他のプログラムがメックデータファイルを使用中です。",
       [&](std::string&, Injected&, bool&) { return kWindows; },
       [&] { return hold(kShareReadWrite); }},
      {"a mount point", "cmdUpdate",
       "メックデータファイルはマウントポイントのため、置き換えられません。",
       injected(Step::Rename, 1, kWindows ? 0 : kErrorMountPoint)},
      {"another program holds the lock file", "cmdSave",
       "他のプログラムがロック用のファイル「MechTalvrin.lock」を使用中です。そのプログラムを閉じて"
       "から、もう一度試してください。",
       [&](std::string&, Injected&, bool&) { return kWindows; }, [&] { return holdLock(0); }},
      {"another program shares the lock file for reading only", "cmdUpdate",
       "他のプログラムがロック用のファイル「MechTalvrin.lock」を使用中です。そのプログラムを閉じて"
       "から、もう一度試してください。",
       [&](std::string&, Injected&, bool&) { return kWindows; },
       [&] { return holdLock(kShareRead); }},
      {"a folder that refuses to create the lock file", "cmdSave", kFolderNotWritable,
       injected(Step::Lock, 1, kErrorLockNotMade)},
      {"too many open files to lock", "cmdUpdate",
       "開いているファイルが多すぎます。他のプログラムを終了してから、もう一度試してください。",
       injected(Step::Lock, 1, EMFILE)},
      {"a failing disk, save's write", "cmdSave", kIoError, injected(Step::Write, 1, EIO)},
      {"a failing disk, save's flush", "cmdSave", kIoError, injected(Step::Sync, 1, EIO)},
      {"a failing disk, update's write", "cmdUpdate", kIoError, injected(Step::Write, 1, EIO)},
      {"a failing disk, update's read", "cmdUpdate", kIoError, injected(Step::Read, 1, EIO)},
      {"another file system", "cmdUpdate",
       "一時ファイルとメックデータファイルが別々のファイルシステムにあるため、置き換えられません。",
       injected(Step::Rename, 1, EXDEV)},
      {"too many open files", "cmdSave",
       "開いているファイルが多すぎます。他のプログラムを終了してから、もう一度試してください。",
       injected(Step::Open, 1, EMFILE)},
      {"an error without a line of its own", "cmdSave",
       // The C library's words: untranslated on Linux, where the name is known too.
       "システムのエラー：" + std::string(std::strerror(EDOM)) + "（" +
           (kWindows ? "errno " + std::to_string(EDOM) : "EDOM") + "）",
       injected(Step::Write, 1, EDOM)},
  };
  const std::string head = "メックデータファイルに書き込めませんでした。\n";
  int tried = 0;
  for (const Cause& cause : causes) {
    SCOPED_TRACE(cause.name);
    TempFolder folderOfRow;
    here = &folderOfRow;
    WriteBytes(data(), designs);
    std::string folder = here->path();
    Injected inject;
    bool asOther = false;
    if (!cause.lay(folder, inject, asOther) || (inject.nth > 0 && inject.error == 0)) {
      for (auto& u : undo) u();
      undo.clear();
      continue;
    }
    ++tried;
    const std::string path = folder + "/ZORE.txt";
    const bool regular = fs::is_regular_file(Native(path));
    const std::string before = regular ? ReadBytes(path) : "";
    if (cause.hold && !cause.hold()) {
      ADD_FAILURE() << "could not hold the file";
      continue;
    }
    auto click = [&]() -> std::string {
      FaultyFileOps ops;
      Harness w;
      w.dataFile().ops = &ops;
      w.Start(folder);
      if (cause.click == "cmdSave")
        FillSheet(w);
      else
        Edit(w, 1);
      w.TakeMessages();
      if (inject.nth > 0) ops.FailAt(inject.step, inject.nth, inject.error);
      w.form.UserClick(cause.click);
      const auto messages = w.TakeMessages();
      if (messages.size() != 1) return "messages: " + std::to_string(messages.size());
      return (messages[0].icon == Icon::Critical ? "" : "not critical: ") + messages[0].text;
    };
    std::string text;
#ifndef _WIN32
    if (asOther) {
      // The file is the other user's to write, unless the cause says otherwise.
      if (::geteuid() == 0 && cause.name.find("sticky") == std::string::npos)
        ::chown(path.c_str(), kNobody, kNobody);
      text = InChild(click, kNobody, kNobody);
    } else
#endif
      text = click();
    const std::string consequence =
        cause.click == "cmdSave" ? "このメックデータは保存されていません。"
                                 : "ファイルは元のまま残されています。データは保存されていません。";
    EXPECT_EQ(text, head + cause.reason + "\n" + consequence);
    for (auto& u : undo) u();
    undo.clear();
    if (regular) {
      EXPECT_TRUE(ReadBytes(path) == before);
    }
    for (const auto& e : fs::directory_iterator(Native(folder)))
      EXPECT_EQ(e.path().filename().string().find(".talvrin-tmp-"), std::string::npos)
          << e.path().filename().string();
    fs::permissions(Native(here->path()), fs::perms::all);
  }
  EXPECT_GE(tried, kWindows ? 29 : 28);
}

// The reader takes files up to the bound, so a write may fill it exactly
// and no further.
TEST_F(DataFileTest, NoWriteTakesTheFileOverTheSizeBound) {
  const std::string saved = Saved("NEW");
  // The empty line ends the designs; the rest is kept as it stands.
  std::string bytes = Quoted(Design("A")) + "\r\n";
  bytes += std::string(kMaxDataFileSize - bytes.size() - saved.size() - 2, 'x') + "\r\n";
  WriteBytes(dir.DataFile(), bytes);
  h.Start(dir.path());
  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(fs::file_size(dir.DataFile()), kMaxDataFileSize);

  Harness next;
  next.Start(dir.path());
  EXPECT_TRUE(next.TakeMessages().empty());
  EXPECT_EQ(next.m().cboCode.items, (std::vector<std::string>{"A"}));
  Save(next, "MORE");
  const std::string head =
      "メックデータファイルに書き込めませんでした。\n"
      "メックデータファイルが大きさの上限（64MiB）を超えます。\n";
  EXPECT_EQ(next.TakeMessages().at(0).text, head + "このメックデータは保存されていません。");
  // An update one byte longer.
  Edit(next, 0);
  next.form.UserType("txtMData(0)", "10");
  next.TakeMessages();
  next.form.UserClick("cmdUpdate");
  EXPECT_EQ(next.TakeMessages().at(0).text,
            head + "ファイルは元のまま残されています。データは保存されていません。");
  EXPECT_EQ(fs::file_size(dir.DataFile()), kMaxDataFileSize);
  EXPECT_TRUE(ReadBytes(dir.DataFile()) == bytes + saved);
}

// A file system without a flush of folders is taken once the file's own
// flush went through.
TEST_F(DataFileTest, AFolderFlushTheFileSystemDoesNotHaveIsNoFault) {
  FaultyFileOps ops;
  h.dataFile().ops = &ops;
  h.Start(dir.path());
  h.TakeMessages();
  FillSheet(h, "A");
  ops.FailAt(Step::SyncFolder, 1, EINVAL);  // the new file's entry
  h.form.UserClick("cmdSave");
  EXPECT_TRUE(ops.fired());
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  CmdReadClick(h.m(), h.dataFile());  // the reload button is out of reach in create mode
  Edit(h, 0);
  h.TakeMessages();
  ops.FailAt(Step::SyncFolder, 1, EINVAL);  // the rename
  h.form.UserClick("cmdUpdate");
  EXPECT_TRUE(ops.fired());
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(h.dataFile().MechRecords[0].iMData[0], 9);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
}

// The folder flush after the rename fails, and so does each step of
// putting the old contents back: the file holds the update, and the user
// hears exactly that.
TEST_F(DataFileTest, AnUpdateThatCannotBeTakenBackSaysItIsInTheFile) {
  class Unflushable : public FaultyFileOps {
   public:
    int SyncFolder(const std::string&) override { return EIO; }
  };
  const std::string before = Quoted(Design("A")) + Quoted(Design("B"));
  std::string b = Design("B");
  b.replace(b.find(",5,5,5,5,") + 1, 1, "9");
  const std::string after = Quoted(Design("A")) + Quoted(b);
  struct Restore {
    Step step;
    int nth;  // the restore's call; 0: the restore goes through
  };
  for (const Restore& r :
       {Restore{Step::Open, 2}, Restore{Step::CreateTemp, 2}, Restore{Step::CopyAccess, 2},
        Restore{Step::Write, 2}, Restore{Step::Sync, 2}, Restore{Step::Rename, 2},
        Restore{Step::Open, 0}}) {
    SCOPED_TRACE(std::string(StepName(r.step)) + " " + std::to_string(r.nth));
    WriteBytes(dir.DataFile(), before);
    Unflushable ops;
    Harness w;
    w.dataFile().ops = &ops;
    w.Start(dir.path());
    Edit(w, 1);
    w.TakeMessages();
    if (r.nth > 0) ops.FailAt(r.step, r.nth, EIO);
    w.form.UserClick("cmdUpdate");
    EXPECT_EQ(ops.fired(), r.nth > 0);
    const auto messages = w.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
    if (r.nth == 0) {
      EXPECT_EQ(messages[0].text,
                "メックデータファイルに書き込めませんでした。\n"
                "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を"
                "確認してください。\n"
                "ファイルは元のまま残されています。データは保存されていません。");
      EXPECT_EQ(ReadBytes(dir.DataFile()), before);
      continue;
    }
    EXPECT_EQ(
        messages[0],
        (Message{Icon::Warning,
                 "メックデータファイルを更新しましたが、ディスクへの書き込みを確認できませんで"
                 "した。\n電源が切れると、更新が失われるおそれがあります。"}));
    EXPECT_EQ(ReadBytes(dir.DataFile()), after);
    // The window goes on from the file as it now is.
    EXPECT_EQ(w.dataFile().MechRecords[1].iMData[0], 9);
    EXPECT_EQ(w.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
    w.dataFile().ops = nullptr;
    Save(w);
    EXPECT_EQ(w.TakeMessages().back().text, "保存終了");
  }
}

// A failed save whose bytes cannot be taken back out again does not say
// that nothing went in.
TEST_F(DataFileTest, ASaveThatCannotBeTakenBackSaysWhatMayBeInTheFile) {
  class Uncuttable : public FaultyFileOps {
   public:
    int Truncate(FileHandle, std::uint64_t) override { return EIO; }
    int Remove(const std::string&) override { return EIO; }
  };
  const std::string before = Quoted(Design("A"));
  struct Row {
    const char* what;
    bool fileExists;
    Step step;
    int nth;
    std::size_t chunk;
    std::size_t kept;  // bytes of the new line left at the end; npos: all of it
  };
  for (const Row& r : {Row{"half written", true, Step::Write, 2, 10, 10},
                       Row{"not flushed", true, Step::Sync, 1, 0, std::string::npos},
                       Row{"not closed", true, Step::Close, 1, 0, std::string::npos},
                       Row{"new file not flushed", false, Step::Sync, 1, 0, std::string::npos}}) {
    SCOPED_TRACE(r.what);
    fs::remove(Native(dir.DataFile()));
    if (r.fileExists) WriteBytes(dir.DataFile(), before);
    Uncuttable ops;
    Harness w;
    w.dataFile().ops = &ops;
    w.Start(dir.path());
    FillSheet(w);
    w.TakeMessages();
    ops.chunk = r.chunk;
    ops.FailAt(r.step, r.nth, EIO);
    w.form.UserClick("cmdSave");
    ASSERT_TRUE(ops.fired());
    const auto messages = w.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_NE(messages[0].text.find("このメックデータの一部または全部が、ファイルの末尾に残っている"
                                    "おそれがあります。"),
              std::string::npos)
        << messages[0].text;
    const std::string line = Saved("NEW");
    EXPECT_EQ(ReadBytes(dir.DataFile()),
              (r.fileExists ? before : std::string()) + line.substr(0, r.kept));
    EXPECT_EQ(w.m().txtCode.text, "NEW");
    // The window does not take the file for the one it read.
    if (r.fileExists) {
      ops.Heal();
      Edit(w, 0);
      w.form.UserClick("cmdUpdate");
      EXPECT_EQ(w.TakeMessages().back().icon, Icon::Warning);
    }
  }
}

// A save appends in place, through every name; an update, which puts a new
// file in place, is refused rather than leave the other name behind.
TEST_F(DataFileTest, AHardLinkedFileIsSavedToThroughBothNames) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  const std::string other = dir.path() + "/ZORE-copy.txt";
  std::error_code ec;
  fs::create_hard_link(Native(dir.DataFile()), Native(other), ec);
  if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
  h.Start(dir.path());
  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(ReadBytes(other), Quoted(Design("A")) + Saved("NEW"));
}

// A file that is there but could not be read says why: only a refusal
// asks the user to look at the permissions.
TEST_F(DataFileTest, AFailedStartUpReadNamesItsCause) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  const struct {
    Step step;
    int error;
    std::string cause;
  } rows[] = {
      {Step::Open, EACCES, "ファイルの読み取り権限を確認してください。"},
      {Step::Open, EIO,
       "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を確認して"
       "ください。"},
      {Step::Read, EIO,
       "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を確認して"
       "ください。"},
      {Step::Open, EMFILE,
       "開いているファイルが多すぎます。他のプログラムを終了してから、もう一度試してください。"},
      {Step::Info, ENOMEM, "メモリが足りません。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(StepName(row.step)) + " " + std::to_string(row.error));
    FaultyFileOps ops;
    Harness w;
    w.dataFile().ops = &ops;
    ops.FailAt(row.step, 1, row.error);
    w.Start(dir.path());
    EXPECT_TRUE(ops.fired());
    EXPECT_EQ(
        w.TakeMessages(),
        (std::vector<Message>{{Icon::Critical, "メックデータファイルを読み込めません。\n" +
                                                   DataFilePath(dir.path()) + "\n" + row.cause}}));
    EXPECT_TRUE(w.m().cboCode.items.empty());
  }
}

// A file that another program holds at start-up is there: the window says
// who holds it, keeps update mode, refuses to rewrite what it never read,
// and reads it once the other program lets go.
TEST_F(DataFileTest, AFileHeldAtStartUpIsReadOnceLetGo) {
  const std::string designs = Quoted(Design("A")) + Quoted(Design("B"));
  WriteBytes(dir.DataFile(), designs);
  FaultyFileOps ops;
  h.dataFile().ops = &ops;
#ifdef _WIN32
  const HANDLE held = CreateFileW(Utf8ToUtf16(dir.DataFile())->c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
#else
  ops.FailAt(Step::Open, 1, EBUSY);  // what Windows reports for a file not shared
#endif
  h.Start(dir.path());
  const auto messages = h.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, Icon::Critical);
  const std::string line = "\n他のプログラムがメックデータファイルを使用中です。";
  EXPECT_EQ(messages[0].text.rfind("メックデータファイルを読み込めません。\n", 0), 0u);
  EXPECT_EQ(messages[0].text.substr(messages[0].text.size() - line.size()), line);
  EXPECT_TRUE(h.m().optMode[1].enabled);
  EXPECT_EQ(h.form.UserChoose("optMode(1)"), UserResult::Done);
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Critical);
#ifdef _WIN32
  CloseHandle(held);
#endif
  EXPECT_EQ(ReadBytes(dir.DataFile()), designs);
  EXPECT_EQ(h.form.UserClick("cmdRead"), UserResult::Done);
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
  Edit(h, 1);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(ReadBytes(dir.DataFile()).size(), designs.size());
}

#ifndef _WIN32
// A member of the file's group who updates it cannot hand the new file to
// its owner, but keeps its group and mode, so that the owner can still
// write it.
TEST_F(DataFileTest, AnUpdateByAMemberOfTheGroupKeepsTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
  constexpr uid_t kOwner = 1234, kMember = 1235;
  constexpr gid_t kShared = 4321;
  WriteBytes(dir.DataFile(), Quoted(Design("A")) + Quoted(Design("B")));
  ASSERT_EQ(::chown(dir.DataFile().c_str(), kOwner, kShared), 0);
  ASSERT_EQ(::chmod(dir.DataFile().c_str(), 0664), 0);
  ASSERT_EQ(::chown(dir.path().c_str(), kOwner, kShared), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0775), 0);
  auto click = [&](const std::string& button) {
    return [this, button] {
      Harness w;
      w.Start(dir.path());
      if (button == "cmdSave")
        FillSheet(w);
      else
        Edit(w, 1);
      w.TakeMessages();
      w.form.UserClick(button);
      const auto messages = w.TakeMessages();
      return messages.empty() ? std::string("none") : messages[0].text;
    };
  };
  // Each user's own group first, the shared one beside it.
  EXPECT_EQ(InChild(click("cmdUpdate"), kMember, kMember, {kMember, kShared}), "保存終了");
  struct stat st {};
  ASSERT_EQ(::stat(dir.DataFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kMember);
  EXPECT_EQ(st.st_gid, kShared);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(InChild(click("cmdSave"), kOwner, kOwner, {kOwner, kShared}), "保存終了");
}
#endif

#ifndef _WIN32
std::string Attribute(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
  return n < 0 ? "none" : value.substr(0, static_cast<std::size_t>(n));
}

// What protects the file beyond its mode goes over to the new file: an
// access list that lets another user write it and keeps its group to
// reading, and the user's own attributes.
TEST_F(DataFileTest, AnUpdateKeepsTheAccessListAndExtendedAttributes) {
  const std::string path = dir.DataFile();
  WriteBytes(path, Quoted(Design("A")) + Quoted(Design("B")));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  if (::setxattr(path.c_str(), "user.talvrin", "kept", 4, 0) != 0)
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
  // Version 2, then tag, permissions and id: the owner, kNobody and the
  // mask read and write, the owning group reads, others nothing.
  std::string list;
  auto put = [&](std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) list += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const auto& [tag, perm, id] :
       std::vector<std::tuple<int, int, std::uint32_t>>{{0x01, 6, 0xFFFFFFFF},
                                                        {0x02, 6, kNobody},
                                                        {0x04, 4, 0xFFFFFFFF},
                                                        {0x10, 6, 0xFFFFFFFF},
                                                        {0x20, 0, 0xFFFFFFFF}}) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  const bool withList =
      ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
  const std::string listBefore = Attribute(path, "system.posix_acl_access");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  h.Start(dir.path());
  Edit(h, 1);
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  ASSERT_EQ(h.TakeMessages().at(0).text, "保存終了");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, not the old one written over
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(Attribute(path, "user.talvrin"), "kept");
  if (!withList) GTEST_SKIP() << "no access lists here";
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), listBefore);
  if (::geteuid() != 0) return;
  auto opensToWrite = [&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    return std::string("written");
  };
  EXPECT_EQ(InChild(opensToWrite, kNobody, kNobody), "written");
  EXPECT_NE(InChild(opensToWrite, kNobody + 1, before.st_gid), "written");
}

// An attribute that only the system may set does not stop a user's update.
TEST_F(DataFileTest, AnAttributeOnlyTheSystemMaySetIsLeftBehind) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set it and play another user";
  const std::string path = dir.DataFile();
  WriteBytes(path, Quoted(Design("A")) + Quoted(Design("B")));
  if (::setxattr(path.c_str(), "security.talvrin", "x", 1, 0) != 0 ||
      ::setxattr(path.c_str(), "user.talvrin", "kept", 4, 0) != 0)
    GTEST_SKIP() << "no such attributes here: " << std::strerror(errno);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  const std::string text = InChild(
      [&] {
        Harness w;
        w.Start(dir.path());
        Edit(w, 1);
        w.TakeMessages();
        w.form.UserClick("cmdUpdate");
        return w.TakeMessages().at(0).text;
      },
      kNobody, kNobody);
  EXPECT_EQ(text, "保存終了");
  EXPECT_EQ(Attribute(path, "user.talvrin"), "kept");
  EXPECT_EQ(Attribute(path, "security.talvrin"), "none");
}
#endif

#ifdef _WIN32
TEST_F(DataFileTest, AnUpdateKeepsTheFilesAttributes) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  const std::wstring path = *Utf8ToUtf16(dir.DataFile());
  ASSERT_TRUE(SetFileAttributesW(
      path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  h.Start(dir.path());
  Edit(h, 0);
  h.TakeMessages();
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE});
}

// A lock needs no right to write the lock file.
TEST_F(DataFileTest, AReadOnlyLockFileStillLocks) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  const std::wstring lock = *Utf8ToUtf16(dir.path() + "\\MechTalvrin.lock");
  const HANDLE made = CreateFileW(lock.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  h.Start(dir.path());
  Save(h);
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  // And it still keeps a second window out.
  SystemFileOps system;
  FileHandle held = kNoFile;
  ASSERT_EQ(system.TryLock(dir.path(), held), 0);
  FileHandle second = kNoFile;
  EXPECT_EQ(system.TryLock(dir.path(), second), EWOULDBLOCK);
  system.Unlock(held);
  SetFileAttributesW(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Long-path launchers give the program folder as \\?\C:\...; such a path
// takes no "/", so every path of the data file is built with the system's
// own separator.
TEST_F(DataFileTest, AProgramFolderOfTheLongPathFormWorks) {
  WriteBytes(dir.DataFile(), Quoted(Design("A")));
  std::string folder = dir.path();
  std::replace(folder.begin(), folder.end(), '/', '\\');
  folder = "\\\\?\\" + folder;
  WriteBytes(dir.path() + "/ZORE.txt.talvrin-tmp-a1b2c3d4e5f6", "left by a killed update");
  h.Start(folder);
  EXPECT_TRUE(h.TakeMessages().empty());
  Edit(h, 0);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
}

// Resolved to its final path, a symbolic link is written through as on
// Linux.
TEST_F(DataFileTest, AWindowsLinkIsWrittenThrough) {
  TempFolder target;
  WriteBytes(target.DataFile(), Quoted(Design("A")));
  const std::wstring link = *Utf8ToUtf16(dir.path() + "\\ZORE.txt");
  std::wstring to = *Utf8ToUtf16(target.DataFile());
  std::replace(to.begin(), to.end(), L'/', L'\\');
  // Wine answers the call without making a link.
  const DWORD made = CreateSymbolicLinkW(link.c_str(), to.c_str(), 0)
                         ? GetFileAttributesW(link.c_str())
                         : INVALID_FILE_ATTRIBUTES;
  if (made == INVALID_FILE_ATTRIBUTES || !(made & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "no symbolic link made: it needs rights this user lacks";
  h.Start(dir.path());
  EXPECT_EQ(h.TakeMessages(), std::vector<Message>{});
  Save(h);
  Edit(h, 0);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages().back().text, "保存終了");
  EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  std::string a = Design("A");
  a.replace(a.find(",5,5,5,5,") + 1, 1, "9");
  EXPECT_EQ(ReadBytes(target.DataFile()), Quoted(a) + Saved("NEW"));
  EXPECT_EQ(target.Files(), (std::vector<std::string>{"ZORE.txt"}));
}
#endif

}  // namespace
}  // namespace talvrin::testing
