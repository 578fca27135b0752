#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/common/cp932.h"
#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/messages.h"
#include "core/mechfile/record.h"

namespace talvrin {

FileOps& Files(const DataFileState& data) { return data.ops ? *data.ops : DefaultFileOps(); }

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
      return msg::TooLargeToRead(kMaxDataFileSize >> 20, path);
    case FileFault::Utf8:
    case FileFault::Utf16:
      return msg::WrittenInToRead(read.fault == FileFault::Utf8 ? "UTF-8" : "UTF-16", path);
    default:
      // On Windows a program that opened the file without sharing it.
      if (read.error == EBUSY) return msg::NotReadInUse(path);
      if (read.error != EACCES && read.error != EPERM && read.error != 0)
        return msg::NotReadCause(path, ErrorCause(read.error));
      return msg::NotReadCheckPermission(path);
  }
}

}  // namespace

bool ReadMechFile(WindowModel& m, DataFileState& data) {
  const std::string path = DataFilePath(data.folder);
  data.read = {};
  FileOutcome read = ReadDataFile(Files(data), path);
  if (read.fault == FileFault::Missing || read.fault == FileFault::NotRegular) {
    m.Message(Icon::Critical, msg::kNoDataFile);
    return true;
  }
  if (read.fault != FileFault::None) {
    data.read.unreadable = true;
    m.Message(Icon::Critical, NotReadReason(read, path));
    // A file another program holds is there: update mode stays, and its
    // reload button reads the file once the other program lets go.
    return !(read.fault == FileFault::Failed && read.error == EBUSY);
  }
  std::string& file = read.bytes;
  data.read.expected.Add(file);

  std::string warning;
  int i = 0;
  LineReader lines(file);
  std::string_view line;
  std::size_t start = 0;
  while (lines.Next(line, start)) {
    auto stop = [&](std::string why) {
      if (!why.empty()) warning = msg::LineNotRead(i + 1, why);
    };
    if (line.empty()) {
      stop("");
      break;
    }
    if (i >= kRecords) {
      stop(msg::TooManyDesigns(kRecords));
      break;
    }
    Cp932Error error = Cp932Error::None;
    const auto text = Cp932ToUtf8(line, error);
    if (error == Cp932Error::Unavailable) {
      // Not the file's fault: it stays unread and untouched, and the next
      // read tries the conversion again.
      m.cboCode.Clear();
      m.cboName.Clear();
      data.read = {};
      data.read.unreadable = true;
      m.Message(Icon::Critical, msg::kNoConversion);
      return false;  // the file is there: update mode stays for its reload button
    }
    if (!text) {
      stop(msg::kNotShiftJis);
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
    data.MechRecords[i] = std::move(*record);
    ++i;
    start = file.size();
  }
  // The unread rest, kept in the buffer it was read into.
  file.erase(0, std::min(start, file.size()));
  data.read.tail = std::move(file);
  if (!warning.empty()) m.Message(Icon::Warning, warning);

  if (i > 0) {
    m.cboCode.SetIndex(0);
    m.cboName.SetIndex(0);
  }
  return false;
}

void CmdReadClick(WindowModel& m, DataFileState& data) {
  m.cboCode.Clear();
  m.cboName.Clear();
  m.optMode[1].enabled = !ReadMechFile(m, data);
}

}  // namespace talvrin
