#include <algorithm>
#include <string_view>

#include "common/cp932.h"
#include "mechfile/file_ops.h"
#include "mechfile/mechfile.h"
#include "mechfile/record.h"

namespace talvrin {

FileOps& Files(const WindowModel& m) { return m.fileOps ? *m.fileOps : DefaultFileOps(); }

namespace {

struct Line {
  std::string_view bytes;
  std::size_t start;  // offset of the line in the file
};

// A line ends at CR LF, a lone CR or a lone LF; text after the last line end
// is a line of its own only when it is not empty.
std::vector<Line> SplitLines(std::string_view file) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The next CR and the next LF, each searched for again only once passed.
  std::size_t cr = file.find('\r');
  std::size_t lf = file.find('\n');
  for (std::size_t i = std::min(cr, lf); i != std::string_view::npos; i = std::min(cr, lf)) {
    lines.push_back({file.substr(start, i - start), start});
    if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
    start = i + 1;
    if (cr < start) cr = file.find('\r', start);
    if (lf < start) lf = file.find('\n', start);
  }
  if (start < file.size()) lines.push_back({file.substr(start), start});
  return lines;
}

}  // namespace

bool ReadMechFile(WindowModel& m) {
  FileOps& files = Files(m);
  const std::string path = DataFilePath(m.programFolder);
  m.fileState = {};
  if (!files.IsRegularFile(path)) {
    m.Message(Icon::Critical, "メックデータファイルが存在しません。");
    return true;
  }
  const auto file = files.ReadAll(path);
  if (!file) {
    m.fileState.unreadable = true;
    m.Message(Icon::Critical, "メックデータファイルを読み込めません。\n" + path +
                                  "\nファイルの読み取り権限を確認してください。");
    return true;
  }

  std::string warning;
  int i = 0;
  for (const Line& line : SplitLines(*file)) {
    auto stop = [&](std::string why) {
      m.fileState.tail = file->substr(line.start);
      if (!why.empty())
        warning = "メックデータファイルの" + std::to_string(i + 1) + "行目を読み込めません（" +
                  why + "）。\n" + std::to_string(i + 1) +
                  "行目以降は読み込まれていませんが、ファイルには残されています。";
    };
    if (line.bytes.empty()) {
      stop("");
      break;
    }
    if (i >= kRecords) {
      stop("メックデータは" + std::to_string(kRecords) + "件までしか読み込めません");
      break;
    }
    const auto text = Cp932ToUtf8(line.bytes);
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
  }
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
