// Reading, saving, loading and rewriting the mech data file.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>

#include "core/common/cp932.h"
#include "core/mechfile/record.h"
#include "tests/core/harness.h"
#include "tests/core/mechfile/faulty_file_ops.h"

namespace talvrin::testing {
namespace {

const char kExample[] =
    "TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7,14,-,1,26,1,5";
const char kExampleBare[] = "TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,";

std::string Cp932(const std::string& utf8) { return *Utf8ToCp932(utf8); }
std::string Quoted(const std::string& record) { return Cp932("\"" + record + "\"\r\n"); }

// A design of the given code with its armour values all `armour`.
std::string Design(const std::string& code, int armour = 5, const std::string& equip = "") {
  std::string r = code + ",Name " + code + ",50,4,6,0,10,3,16,12,12,8,8,12,12,";
  for (int i = 0; i < 11; ++i) r += std::to_string(armour) + ",";
  return r + equip;
}

class MechFileTest : public ::testing::Test {
 protected:
  void Start() {
    h.dataFile().ops = &ops;
    h.Start(dir.path());
  }
  void StartWith(const std::string& bytes) {
    dir.Write(bytes);
    Start();
  }
  // A design the checks accept.
  void FillSheet(const std::string& code = "NEW-1", const std::string& name = "新型") {
    h.form.UserType("txtCode", code);
    h.form.UserType("txtName", name);
    h.form.UserType("txtMP1", "5");
    h.form.UserType("txtMP2", "8");
    for (int i = 0; i < kLocations; ++i)
      h.form.UserType("txtMData(" + std::to_string(i) + ")", std::to_string(i + 1));
  }
  void SelectDesign(int row) {
    h.form.UserChoose("optMode(1)");
    h.form.UserPick("cboName", row);
    h.form.UserClick("cmdSelect");
  }

  // Makes each step fail in turn with each error, at each of its calls, on a
  // fresh window that `prepare` has brought to the click. The file starts as
  // `before` every time. An interrupted call other than a close is tried
  // again, so the click must then end as it would without the fault:
  // "保存終了" and `after`.
  // Otherwise the user is told and the file is `before` byte for byte (with
  // `check` looking at the window), unless only a call after the writing
  // failed, such as the reading that follows an update; a failed write,
  // flush, rename, temporary file or lock always refuses.
  void ForEachFailure(std::initializer_list<Step> steps, const std::string& before,
                      const std::string& after, const std::function<void(Harness&)>& prepare,
                      const std::string& click, const std::function<void(Harness&)>& check) {
    for (Step step : steps) {
      int fired = 0;  // every listed step is one the click takes
      for (int error : {EIO, ENOSPC, EACCES, EINTR}) {
        for (int nth = 1;; ++nth) {
          SCOPED_TRACE(::testing::Message()
                       << StepName(step) << " call " << nth << " error " << error);
          Harness fresh;
          fresh.dataFile().ops = &ops;
          dir.Write(before);
          fresh.Start(dir.path());
          prepare(fresh);
          fresh.TakeMessages();
          ops.chunk = 16;  // several writes, so that one can fail between others
          ops.FailAt(step, nth, error);
          fresh.form.UserClick(click);
          ops.chunk = 0;
          if (!ops.fired()) break;
          ops.Heal();
          ++fired;
          const auto messages = fresh.TakeMessages();
          ASSERT_FALSE(messages.empty());
          const bool saved = messages[0] == Message{Icon::Information, "保存終了"};
          const bool mustRefuse =
              error != EINTR &&
              (step == Step::Write || step == Step::Sync || step == Step::SyncFolder ||
               step == Step::Rename || step == Step::CreateTemp || step == Step::Lock);
          EXPECT_TRUE(error == EINTR && step != Step::Close ? saved : !saved || !mustRefuse);
          EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
          if (saved) {
            EXPECT_EQ(dir.Read(), after);
          } else {
            EXPECT_EQ(messages[0].icon, Icon::Critical);
            EXPECT_EQ(dir.Read(), before);
            check(fresh);
          }
        }
      }
      EXPECT_GT(fired, 0) << StepName(step);
    }
  }

  TempFolder dir;
  FaultyFileOps ops;
  Harness h;
};

TEST(RecordLine, ExampleTextsReadBackIntoTheirValues) {
  for (const char* text : {kExample, kExampleBare}) {
    SCOPED_TRACE(text);
    const auto r = ParseRecordLine(std::string("\"") + text + "\"");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sCode, "TST-1");
    EXPECT_EQ(r->sName, "Test");
    EXPECT_EQ(r->iWeight, 20);
    EXPECT_EQ(r->iMP1, 6);
    EXPECT_EQ(r->iMP2, 9);
    EXPECT_EQ(r->iMP3, 0);
    EXPECT_EQ(r->iHeat, 10);
    EXPECT_EQ(r->iCData, (std::array<std::int16_t, 8>{3, 6, 5, 5, 3, 3, 4, 4}));
    EXPECT_EQ(r->iMData, (std::array<std::int16_t, 11>{8, 10, 3, 8, 2, 8, 2, 6, 6, 8, 8}));
    std::string written;
    AppendRecordText(written, *r);
    EXPECT_EQ(written, text);
  }
}

TEST(RecordLine, FieldsAreTakenApartAsStored) {
  struct Row {
    std::string line;
    bool ok;
    std::string code, equip;
    std::int16_t weight;
  };
  const std::vector<Row> rows = {
      {"\"A\"B,n,1.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x\"", true, "A\"B", "x", 2},
      {"\"c,n, 2.5 ,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"", true, "c", "", 2},
      // Only the quotes around the record go; a line without them is not one.
      {"Xc,n,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,-,2Y", false, "", "", 0},
      {"\"c,n,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,-,2", false, "", "", 0},
      {"c,n,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,-,2\"", false, "", "", 0},
      {"\"", false, "", "", 0},
      {"\"c,n,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", false, "", "", 0},
      {"\"c,n,12abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"", false, "", "", 0},
      {"\"c,n,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,40000,\"", false, "", "", 0},
      {"\"c,n,10,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"", false, "", "", 0},
      {"", false, "", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const auto r = ParseRecordLine(row.line);
    ASSERT_EQ(r.has_value(), row.ok);
    if (!row.ok) continue;
    EXPECT_EQ(r->sCode, row.code);
    EXPECT_EQ(r->sEquip, row.equip);
    EXPECT_EQ(r->iWeight, row.weight);
  }
}

TEST(DataFilePath, OneSeparatorBeforeTheName) {
  const std::vector<std::pair<std::string, std::string>> rows = {
#ifdef _WIN32
      {"C:\\Users\\メック 工房", "C:\\Users\\メック 工房\\ZORE.txt"},
      {"D:\\talvrin\\", "D:\\talvrin\\ZORE.txt"},
      {"D:/talvrin/", "D:/talvrin/ZORE.txt"},
      {"C:\\", "C:\\ZORE.txt"},
      {"\\\\server\\share", "\\\\server\\share\\ZORE.txt"},
#else
      {"/opt/メック 工房", "/opt/メック 工房/ZORE.txt"},
      {"/opt/talvrin/", "/opt/talvrin/ZORE.txt"},
      {"/", "/ZORE.txt"},
      {"/opt/a\\", "/opt/a\\/ZORE.txt"},  // a backslash is part of a name
#endif
  };
  for (const auto& [folder, path] : rows) EXPECT_EQ(DataFilePath(folder), path);
}

TEST_F(MechFileTest, MissingFileIsReportedAndDisablesUpdateMode) {
  Start();
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Critical, "メックデータファイルが存在しません。"}}));
  EXPECT_FALSE(h.m().optMode[1].enabled);
  EXPECT_EQ(h.m().cboName.Count(), 0);
}

TEST_F(MechFileTest, ReadsDesignsInFileOrderAndSelectsTheFirst) {
  StartWith(Quoted(Design("A")) + Quoted(Design("B")) + Quoted(Design("C")));
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(h.m().cboName.items, (std::vector<std::string>{"Name A", "Name B", "Name C"}));
  EXPECT_EQ(h.m().cboCode.Index(), 0);
  EXPECT_EQ(h.m().cboName.Index(), 0);
  EXPECT_TRUE(h.m().optMode[1].enabled);
  EXPECT_EQ(h.dataFile().MechRecords[2].sCode, "C");
  EXPECT_EQ(h.dataFile().MechRecords[2].iCData[1], 16);
}

TEST_F(MechFileTest, LineEndsOfEveryKindEndALine) {
  const std::string a = "\"" + Design("A") + "\"", b = "\"" + Design("B") + "\"";
  for (const std::string& file : {a + "\n" + b + "\n", a + "\r" + b, a + "\r\n" + b + "\r\n"}) {
    Harness fresh;
    dir.Write(file);
    fresh.Start(dir.path());
    EXPECT_EQ(fresh.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(fresh.TakeMessages().empty());
  }
}

TEST_F(MechFileTest, TableHoldsExactly201Designs) {
  std::string file;
  for (int i = 0; i < 201; ++i) file += Quoted(Design("D" + std::to_string(i)));
  StartWith(file);
  EXPECT_TRUE(h.TakeMessages().empty());
  EXPECT_EQ(h.m().cboName.Count(), 201);
  EXPECT_EQ(h.dataFile().MechRecords[200].sCode, "D200");

  dir.Write(file + Quoted(Design("D201")));
  h.form.UserChoose("optMode(1)");
  h.form.UserClick("cmdRead");
  EXPECT_EQ(h.m().cboName.Count(), 201);
  const auto messages = h.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, Icon::Warning);
  EXPECT_NE(messages[0].text.find("202行目"), std::string::npos);
  EXPECT_EQ(h.dataFile().read.tail, Quoted(Design("D201")));
}

TEST_F(MechFileTest, ReadingStopsAtALineItCannotTakeApart) {
  struct Row {
    std::string bad;
    bool warned;
  };
  const std::vector<Row> rows = {
      {"\r\n", false},                                     // an empty line stops silently
      {"\"X,Y,50,1\"\r\n", true},                          // too few fields
      {Quoted(Design("X", 3).replace(12, 1, "q")), true},  // a number that is none
      {"\"X,\x81\x20,50\"\r\n", true},                     // not code page 932
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bad);
    Harness fresh;
    const std::string tail = row.bad + Quoted(Design("C"));
    dir.Write(Quoted(Design("A")) + Quoted(Design("B")) + tail);
    fresh.Start(dir.path());
    EXPECT_EQ(fresh.m().cboCode.items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fresh.dataFile().read.tail, tail);
    const auto messages = fresh.TakeMessages();
    ASSERT_EQ(messages.size(), row.warned ? 1u : 0u);
    if (row.warned) {
      EXPECT_EQ(messages[0].icon, Icon::Warning);
      EXPECT_NE(messages[0].text.find("3行目"), std::string::npos) << messages[0].text;
    }
  }
}

TEST(MechFileReload, ShowsOnlyTheNewContentsAndKeepsOldEntries) {
  // The button and the menu command reload the same file state.
  for (const char* reload : {"cmdRead", "mnuRead"}) {
    SCOPED_TRACE(reload);
    TempFolder dir;
    dir.Write(Quoted(Design("A")) + Quoted(Design("B")));
    Harness h;
    h.Start(dir.path());
    dir.Write(Quoted(Design("Z", 7)));
    h.form.UserChoose("optMode(1)");
    h.form.UserClick(reload);
    EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"Z"}));
    EXPECT_EQ(h.dataFile().MechRecords[0].sCode, "Z");
    EXPECT_EQ(h.dataFile().MechRecords[1].sCode, "B");  // the table is overwritten, not cleared
    // An update goes over the file as reloaded.
    h.form.UserClick("cmdSelect");
    EXPECT_EQ(h.m().txtMData[0].text, "7");
    h.form.UserClick("cmdUpdate");
    EXPECT_EQ(h.TakeMessages().back().text, "保存終了");

    std::filesystem::remove(Native(dir.DataFile()));
    h.form.UserClick(reload);
    EXPECT_FALSE(h.m().optMode[1].enabled);
  }
}

TEST_F(MechFileTest, UnreadableFileIsReportedAndNeverOverwritten) {
  const std::string file = Quoted(Design("A"));
  dir.Write(file);
  ops.FailAt(Step::Read, 1);
  Start();
  const auto messages = h.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, Icon::Critical);
  EXPECT_FALSE(h.m().optMode[1].enabled);

  // An update would rewrite the file from a table that never held it.
  h.m().optMode[0].value = false;
  h.m().optMode[1].value = true;
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Critical);
  EXPECT_EQ(dir.Read(), file);

  // A save only adds to the end, so it loses nothing it has not read.
  h.m().optMode[0].value = true;
  h.m().optMode[1].value = false;
  FillSheet();
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  EXPECT_EQ(dir.Read().substr(0, file.size()), file);
}

TEST_F(MechFileTest, SaveAppendsOneQuotedLineAndResetsTheSheet) {
  Start();
  h.TakeMessages();
  h.form.UserPick("cboWeight", 2);
  FillSheet("TST-1", "Test");
  h.form.UserType("txtMP1", "6");
  h.form.UserType("txtMP2", "9");
  const int armour[11] = {8, 10, 3, 8, 2, 8, 2, 6, 6, 8, 8};
  for (int i = 0; i < 11; ++i)
    h.form.UserType("txtMData(" + std::to_string(i) + ")", std::to_string(armour[i]));
  h.Fit(2, 7);
  h.Fit(14, 1);
  h.Fit(26, 5, 1);
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
  EXPECT_EQ(dir.Read(), Quoted(kExample));

  const WindowModel& m = h.m();
  EXPECT_EQ(m.txtCode.text, "");
  EXPECT_EQ(m.txtMP3.text, "0");
  EXPECT_EQ(m.txtHeat.text, "10");
  EXPECT_EQ(m.txtMData[10].text, "");
  EXPECT_EQ(m.cboWeight.SelectedText(), "20");
  EXPECT_EQ(m.txtCData[1].text, "6");
  EXPECT_EQ(m.lstWeapon.Count(), 0);
  EXPECT_EQ(m.lstBody[4].items[2], "1-3：");
  EXPECT_EQ(h.focus, "txtCode");
  EXPECT_FALSE(m.optMode[1].enabled);  // a file created by saving does not open update mode

  // A second save appends; a design without items ends in the last comma.
  FillSheet("TST-1", "Test");
  h.form.UserType("txtMP1", "6");
  h.form.UserType("txtMP2", "9");
  for (int i = 0; i < 11; ++i)
    h.form.UserType("txtMData(" + std::to_string(i) + ")", std::to_string(armour[i]));
  h.form.UserClick("cmdSave");
  EXPECT_EQ(dir.Read(), Quoted(kExample) + Quoted(kExampleBare));
}

TEST_F(MechFileTest, SaveChecksRefuseWithTheirMessageAndKeepTheSheet) {
  struct Row {
    std::string control, text, message;
  };
  const std::string none = "データがありません";
  const std::string armour = "装甲値に数値以外が入力されています。";
  const std::vector<Row> rows = {
      {"txtCode", "", none},
      {"txtName", "", none},
      {"txtMData(4)", "", armour},
      {"txtMData(4)", "00", armour},
      {"txtMData(4)", "0.0", armour},
      {"txtMData(4)", "abc", armour},
      {"txtMP1", "x", armour},
      {"txtMP2", "", armour},
      // Values the check lets through but the file could not be read back with.
      {"txtMData(0)", "12abc", armour},
      {"txtMData(10)", "40000", armour},
      {"txtMP2", "7 7", armour},
      {"txtCode", "A,B", "「メックコード」に「,」（カンマ）は使えません。"},
      {"txtName", "名\t前", "「メック名称」に制御文字は使えません。"},
      {"txtName", "😀", "「メック名称」にShift_JISで保存できない文字が含まれています。"},
  };
  const std::string before = Quoted(Design("OLD"));
  StartWith(before);
  h.TakeMessages();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control + "=" + row.text);
    FillSheet();
    h.form.UserType(row.control, row.text);
    h.form.UserClick("cmdSave");
    EXPECT_EQ(h.TakeMessages(), (std::vector<Message>{{Icon::Critical, row.message}}));
    EXPECT_EQ(dir.Read(), before);
    EXPECT_EQ(h.m().txtMData[1].text, "2");
  }
  // What passes: a zero, blanks round a number, a double quote in the name.
  FillSheet("Q\"1", "引用\"名");
  h.form.UserType("txtMData(0)", "0");
  h.form.UserType("txtMP2", " 7 ");
  h.form.UserClick("cmdSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  h.form.UserChoose("optMode(1)");
  h.form.UserClick("cmdRead");
  EXPECT_EQ(h.m().cboCode.items.at(1), "Q\"1");
  EXPECT_EQ(h.dataFile().MechRecords[1].iMP2, 7);
}

TEST_F(MechFileTest, FailedSaveLeavesFileAndSheetAsTheyWere) {
  const std::string before = Quoted(Design("OLD"));
  ForEachFailure(
      {Step::LinkInfo, Step::Lock, Step::List, Step::Open, Step::Info, Step::ReadAt, Step::Write,
       Step::Sync, Step::Close},
      before, before + Quoted("N,N,10,1,1,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,8,-,3"),
      [](Harness& w) {
        w.form.UserType("txtCode", "N");
        w.form.UserType("txtName", "N");
        w.form.UserType("txtMP1", "1");
        w.form.UserType("txtMP2", "1");
        for (int i = 0; i < kLocations; ++i)
          w.form.UserType("txtMData(" + std::to_string(i) + ")", "1");
        w.Fit(8, 3);
      },
      "cmdSave",
      [](Harness& w) {
        EXPECT_EQ(w.m().txtCode.text, "N");
        EXPECT_EQ(w.m().lstWeapon.Count(), 1);
      });
}

// A save that creates the file takes it away again when the folder's entry
// cannot be made durable.
TEST_F(MechFileTest, FailedSaveOfANewFileLeavesNoFile) {
  Start();
  for (Step step : {Step::Open, Step::Write, Step::Sync, Step::SyncFolder}) {
    SCOPED_TRACE(StepName(step));
    FillSheet();
    h.TakeMessages();
    ops.FailAt(step, step == Step::Open ? 2 : 1);
    h.form.UserClick("cmdSave");
    ASSERT_TRUE(ops.fired());
    EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Critical);
    EXPECT_TRUE(dir.Files().empty());
    EXPECT_EQ(h.m().txtCode.text, "NEW-1");
  }
}

// A reason the user can act on goes on a line of its own.
TEST_F(MechFileTest, AFailedSaveSaysWhyWhenTheReasonIsKnown) {
  StartWith(Quoted(Design("OLD")));
  const std::string head = "メックデータファイルに書き込めませんでした。\n";
  const std::vector<std::pair<int, std::string>> rows = {
      {ENOSPC, "ディスクの空き容量が足りません。\n"},
      {EBUSY, "他のプログラムがメックデータファイルを使用中です。\n"},
      {EIO,
       "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を確認"
       "してください。\n"},
      {EMFILE,
       "開いているファイルが多すぎます。他のプログラムを終了してから、もう一度試してください。\n"},
  };
  for (const auto& [error, reason] : rows) {
    SCOPED_TRACE(error);
    FillSheet();
    h.TakeMessages();
    ops.FailAt(Step::Open, 1, error);
    h.form.UserClick("cmdSave");
    const auto messages = h.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_EQ(messages[0].text.substr(0, head.size() + reason.size()), head + reason);
    EXPECT_EQ(messages[0].text.find("\n", head.size() + reason.size()), std::string::npos)
        << messages[0].text;
  }
}

// The file size limit makes a real write fail, as a full disk would.
TEST_F(MechFileTest, FullDiskLeavesTheFileIntact) {
  std::string before;
  for (int i = 0; i < 5; ++i) before += Quoted(Design("D" + std::to_string(i)));
  dir.Write(before);
#ifdef _WIN32
  GTEST_SKIP() << "needs fork and setrlimit, which Windows does not have";
#else
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() / 2, before.size() / 2};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Harness c;
    c.Start(dir.path());
    c.form.UserChoose("optMode(1)");
    c.form.UserPick("cboName", 2);
    c.form.UserClick("cmdSelect");
    c.form.UserType("txtMData(3)", "9");
    c.form.UserClick("cmdUpdate");
    const auto messages = c.TakeMessages();
    const bool refused = messages.size() == 1 && messages[0].icon == Icon::Critical &&
                         c.m().cmdSelect.caption == "再選択" && c.m().txtMData[3].text == "9" &&
                         c.dataFile().MechRecords[2].iMData[3] == 5;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read(), before);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
#endif
}

TEST_F(MechFileTest, UpdateRewritesEveryDesignInListOrder) {
  std::string before;
  for (int i = 0; i < 5; ++i) before += Quoted(Design("D" + std::to_string(i)));
  StartWith(before);
  SelectDesign(2);
  EXPECT_EQ(h.m().cmdSelect.caption, "再選択");
  EXPECT_TRUE(h.m().cmdUpdate.enabled);
  h.form.UserType("txtMData(3)", "9");
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));

  std::string edited = Design("D2");
  edited.replace(edited.find(",5,5,5,5,") + 7, 1, "9");
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += Quoted(i == 2 ? edited : Design("D" + std::to_string(i)));
  EXPECT_EQ(dir.Read(), expected);

  // Back in the choosing state with the file read anew.
  const WindowModel& m = h.m();
  EXPECT_EQ(m.cmdSelect.caption, "選択");
  EXPECT_FALSE(m.cmdUpdate.enabled);
  EXPECT_TRUE(m.cboName.enabled);
  EXPECT_EQ(m.cboName.Index(), 0);
  EXPECT_EQ(m.cboName.Count(), 5);
  EXPECT_EQ(m.txtMData[3].text, "");
  EXPECT_EQ(h.dataFile().MechRecords[2].iMData[3], 9);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ZORE.txt"}));
}

TEST_F(MechFileTest, UpdateWritesPlainNumbersAndKeepsUnreadLines) {
  // A leading zero, a blank and a fraction come back as plain integers; the
  // empty line and everything after it stay in the file byte for byte.
  std::string first = Design("A");
  first.replace(first.find(",4,6,"), 5, ",04, 6,");
  const std::string tail = "\r\n" + Quoted(Design("HIDDEN")) + "\xff\xfe\r\n";
  StartWith(Quoted(first) + Quoted(Design("B")) + tail);
  SelectDesign(1);
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(dir.Read(), Quoted(Design("A")) + Quoted(Design("B")) + tail);
}

TEST_F(MechFileTest, DesignSavedSinceTheLastReadSurvivesAnUpdate) {
  StartWith(Quoted(Design("A")));
  FillSheet("NEW", "新");
  h.form.UserClick("cmdSave");
  const std::string saved = dir.Read();
  SelectDesign(0);
  h.form.UserType("txtMData(0)", "7");
  h.form.UserClick("cmdUpdate");
  std::string a = Design("A");
  a.replace(a.find(",5,5,5,5,") + 1, 1, "7");
  EXPECT_EQ(dir.Read(), Quoted(a) + saved.substr(Quoted(Design("A")).size()));
  EXPECT_EQ(h.m().cboCode.items, (std::vector<std::string>{"A", "NEW"}));
}

TEST_F(MechFileTest, FailedUpdateLeavesFileTableAndSheetAsTheyWere) {
  std::string before, after;
  for (int i = 0; i < 3; ++i) before += Quoted(Design("D" + std::to_string(i)));
  std::string edited = Design("D1");
  edited.replace(edited.find(",5,5,5,5,") + 1, 1, "9");
  after = Quoted(Design("D0")) + Quoted(edited) + Quoted(Design("D2"));
  ForEachFailure(
      {Step::LinkInfo, Step::Lock, Step::List, Step::Open, Step::Info, Step::Read, Step::CreateTemp,
       Step::CopyAccess, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder},
      before, after,
      [](Harness& w) {
        w.form.UserChoose("optMode(1)");
        w.form.UserPick("cboName", 1);
        w.form.UserClick("cmdSelect");
        w.form.UserType("txtMData(0)", "9");
      },
      "cmdUpdate",
      [](Harness& w) {
        EXPECT_EQ(w.dataFile().MechRecords[1].iMData[0], 5);
        EXPECT_EQ(w.m().txtMData[0].text, "9");
        EXPECT_EQ(w.m().cmdSelect.caption, "再選択");
      });
}

TEST_F(MechFileTest, UpdateRefusesWhatTheFileCouldNotHold) {
  const std::string before = Quoted(Design("A")) + Quoted(Design("B"));
  StartWith(before);
  SelectDesign(1);
  struct Row {
    std::string control, text;
  };
  for (const Row& row :
       std::vector<Row>{{"txtMData(2)", "12abc"}, {"txtMP1", "99999"}, {"txtMData(0)", "x"}}) {
    SCOPED_TRACE(row.control + "=" + row.text);
    h.form.UserType(row.control, row.text);
    h.form.UserClick("cmdUpdate");
    EXPECT_EQ(h.TakeMessages(),
              (std::vector<Message>{{Icon::Critical, "装甲値に数値以外が入力されています。"}}));
    EXPECT_EQ(dir.Read(), before);
    EXPECT_EQ(h.dataFile().MechRecords[1].iMData[2], 5);
    h.form.UserType(row.control, "5");
  }
  // A stored code the code page cannot hold (the table is set by hand here).
  h.dataFile().MechRecords[0].sCode = "A😀";
  h.form.UserClick("cmdUpdate");
  EXPECT_EQ(h.TakeMessages(),
            (std::vector<Message>{{Icon::Critical,
                                   "「A😀」にShift_JISで保存できない文字が含まれています。\n"
                                   "データは保存されていません。"}}));
  EXPECT_EQ(dir.Read(), before);
  h.dataFile().MechRecords[0].sCode = "A";

  // txtHeat cannot be typed into, but enough clicks take it past 16 bits.
  h.m().txtHeat.text = "32768";
  h.form.UserClick("cmdUpdate");
  const auto messages = h.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("総放熱器数"), std::string::npos);
  EXPECT_EQ(dir.Read(), before);
}

TEST_F(MechFileTest, MenuSaveInTheChoosingStateUpdatesTheListedDesign) {
  StartWith(Quoted(Design("A")) + Quoted(Design("B")));
  h.form.UserChoose("optMode(1)");
  FillSheet();
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).text, "保存終了");
  // Entry 0 took the sheet's numbers but kept its code and name.
  EXPECT_EQ(h.dataFile().MechRecords[0].sCode, "A");
  EXPECT_EQ(h.dataFile().MechRecords[0].iMData[10], 11);
  // The closing Select found the choosing state and loaded entry 0.
  EXPECT_EQ(h.m().cmdSelect.caption, "再選択");
  EXPECT_EQ(h.m().txtMData[10].text, "11");
}

TEST_F(MechFileTest, UpdateWithoutADesignWritesNothing) {
  dir.Write("\r\n");
  Start();
  EXPECT_TRUE(h.m().optMode[1].enabled);
  h.form.UserChoose("optMode(1)");
  FillSheet();
  h.form.UserClick("mnuSave");
  EXPECT_EQ(h.TakeMessages().at(0).icon, Icon::Information);
  EXPECT_EQ(dir.Read(), "\r\n");
  EXPECT_EQ(h.dataFile().MechRecords[0].sCode, "");
  h.form.UserClick("cmdSelect");
  EXPECT_EQ(h.m().cmdSelect.caption, "選択");
}

}  // namespace
}  // namespace talvrin::testing
