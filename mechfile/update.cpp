#include "common/cp932.h"
#include "mechfile/file_ops.h"
#include "mechfile/mechfile.h"
#include "mechfile/record.h"
#include "mechfile/sheet_record.h"
#include "sheet/sheet.h"

namespace talvrin {

namespace {

// A design as its line of the file, still in UTF-8.
void AppendLine(std::string& text, const MechRecord& r) {
  text += '"';
  AppendRecordText(text, r);
  text += "\"\r\n";
}

}  // namespace

void CmdUpdateClick(WindowModel& m) {
  if (!PassesNumberChecks(m)) return;
  if (m.fileState.unreadable) {
    m.Message(Icon::Critical,
              "メックデータファイルを読み込めなかったため、上書きできません。\n"
              "データは保存されていません。");
    return;
  }
  const int k = m.cboName.Index();
  if (k < 0 || k >= kRecords) {
    m.Message(Icon::Information, "更新するメックデータが選択されていません。");
    return;
  }

  // Entry k changes only once the file holds it.
  MechRecord edited = m.MechRecords[k];
  if (!ConvertSheetNumbers(m, SheetFields(m), edited)) return;
  edited.sEquip = EquipmentText(m.lstWIndex.items, m.lstAmmo.items, m.lstEquip.items);

  // Every line begins and ends in ASCII, so converting the lines together
  // gives the bytes of converting each; only a failure needs them one by one,
  // to name the design.
  std::string text;
  const int count = std::min(m.cboName.Count(), kRecords);
  for (int j = 0; j < count; ++j) {
    const MechRecord& r = j == k ? edited : m.MechRecords[j];
    AppendLine(text, r);
  }
  std::string bytes;
  if (auto whole = Utf8ToCp932(text)) {
    bytes = std::move(*whole);
  } else {
    for (int j = 0; j < count; ++j) {
      const MechRecord& r = j == k ? edited : m.MechRecords[j];
      std::string lineText;
      AppendLine(lineText, r);
      const auto line = Utf8ToCp932(lineText);
      if (!line) {
        m.Message(Icon::Critical, "「" + r.sCode +
                                      "」にShift_JISで保存できない文字が含まれています。\n"
                                      "データは保存されていません。");
        return;
      }
      bytes += *line;
    }
  }
  bytes += m.fileState.tail;

  if (!ReplaceFile(Files(m), DataFilePath(m.programFolder), bytes)) {
    m.Message(Icon::Critical,
              "メックデータファイルに書き込めませんでした。\n"
              "ファイルは元のまま残されています。データは保存されていません。");
    return;
  }
  m.MechRecords[k] = std::move(edited);

  m.Message(Icon::Information, "保存終了");
  m.cboCode.Clear();
  m.cboName.Clear();
  ClearDesign(m, true);
  CmdReadClick(m);
  CmdSelectClick(m);
}

}  // namespace talvrin
