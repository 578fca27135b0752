#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/common/cp932.h"
#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/record.h"

namespace talvrin {

FileOps& Files(const WindowModel& m) { return m.fileOps ? *m.fileOps : DefaultFileOps(); }

namespace {

// The lines of a file one at a time. A line ends at CR LF, a lone CR or a
// lone LF; text after the last line end is a line of its own only when it is
// not empty. Taken one by one, so that a file of empty lines costs nothing.
class LineReader {
 public:
  explicit LineReader(std::string_view file)
      : file_(file), cr_(file.find('\r')), lf_(file.find('\n')) {}
  // False at the end; `line` is then unchanged.
  bool Next(std::string_view& line, std::size_t& start) {
    if (next_ >= file_.size()) return false;
    start = next_;
    if (cr_ < next_) cr_ = file_.find('\r', next_);
    if (lf_ < next_) lf_ = file_.find('\n', next_);
    const std::size_t end = std::min({cr_, lf_, file_.size()});
    line = file_.substr(start, end - start);
    next_ = end + 1;
    if (end < file_.size() && file_[end] == '\r' && end + 1 < file_.size() &&
        file_[end + 1] == '\n')
      ++next_;
    return true;
  }

 private:
  std::string_view file_;
  std::size_t next_ = 0;
  // The next CR and the next LF, each searched for again only once passed.
  std::size_t cr_, lf_;
};

// Why a file that is there was not read, in the words the user sees.
std::string NotReadReason(const FileOutcome& read, const std::string& path) {
  switch (read.fault) {
    case FileFault::TooLarge:
      return "メックデータファイルが大きすぎるため読み込めません（" +
             std::to_string(kMaxDataFileSize >> 20) + "MiBまで）。\n" + path;
    case FileFault::Utf8:
    case FileFault::Utf16:
      return std::string("メックデータファイルは") +
             (read.fault == FileFault::Utf8 ? "UTF-8" : "UTF-16") +
             "で書かれているため読み込めません。\n" + path +
             "\nShift_JIS（コードページ932）で保存し直してください。";
    default:
      // On Windows a program that opened the file without sharing it.
      if (read.error == EBUSY)
        return "メックデータファイルを読み込めません。\n" + path +
               "\n他のプログラムがメックデータファイルを使用中です。";
      if (read.error != EACCES && read.error != EPERM && read.error != 0)
        return "メックデータファイルを読み込めません。\n" + path + "\n" + ErrorCause(read.error);
      return "メックデータファイルを読み込めません。\n" + path +
             "\nファイルの読み取り権限を確認してください。";
  }
}

}  // namespace

bool ReadMechFile(WindowModel& m) {
  const std::string path = DataFilePath(m.programFolder);
  m.fileState = {};
  FileOutcome read = ReadDataFile(Files(m), path);
  if (read.fault == FileFault::Missing || read.fault == FileFault::NotRegular) {
    m.Message(Icon::Critical, "メックデータファイルが存在しません。");
    return true;
  }
  if (read.fault != FileFault::None) {
    m.fileState.unreadable = true;
    m.Message(Icon::Critical, NotReadReason(read, path));
    // A file another program holds is there: update mode stays, and its
    // reload button reads the file once the other program lets go.
    return !(read.fault == FileFault::Failed && read.error == EBUSY);
  }
  std::string& file = read.bytes;
  m.fileState.expected.Add(file);

  std::string warning;
  int i = 0;
  LineReader lines(file);
  std::string_view line;
  std::size_t start = 0;
  while (lines.Next(line, start)) {
    auto stop = [&](std::string why) {
      if (!why.empty())
        warning = "メックデータファイルの" + std::to_string(i + 1) + "行目を読み込めません（" +
                  why + "）。\n" + std::to_string(i + 1) +
                  "行目以降は読み込まれていませんが、ファイルには残されています。";
    };
    if (line.empty()) {
      stop("");
      break;
    }
    if (i >= kRecords) {
      stop("メックデータは" + std::to_string(kRecords) + "件までしか読み込めません");
      break;
    }
    Cp932Error error = Cp932Error::None;
    const auto text = Cp932ToUtf8(line, error);
    if (error == Cp932Error::Unavailable) {
      // Not the file's fault: it stays unread and untouched, and the next
      // read tries the conversion again.
      m.cboCode.Clear();
      m.cboName.Clear();
      m.fileState = {};
      m.fileState.unreadable = true;
      m.Message(Icon::Critical,
                "文字コードの変換（Shift_"
                "JIS）が使用できないため、メックデータファイルを読み込めません。");
      return false;  // the file is there: update mode stays for its reload button
    }
    if (!text) {
      stop("Shift_JISとして読めない文字があります");
      break;
    }
    ParseFailure why;
    auto record = ParseRecordLine(*text, &why);
    if (!record) {
      stop(why.reason);
      break;
    }
    m.cboCode.Add(record->sCode);
    m.cboName.Add(record->sName);
    m.MechRecords[i] = std::move(*record);
    ++i;
    start = file.size();
  }
  // The unread rest, kept in the buffer it was read into.
  file.erase(0, std::min(start, file.size()));
  m.fileState.tail = std::move(file);
  if (!warning.empty()) m.Message(Icon::Warning, warning);

  if (i > 0) {
    m.cboCode.SetIndex(0);
    m.cboName.SetIndex(0);
  }
  return false;
}

void CmdReadClick(WindowModel& m) {
  m.cboCode.Clear();
  m.cboName.Clear();
  m.optMode[1].enabled = !ReadMechFile(m);
}

}  // namespace talvrin
