#include "core/common/cp932.h"
#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/record.h"
#include "core/mechfile/sheet_record.h"
#include "core/sheet/sheet.h"

namespace talvrin {

namespace {

// A design as its line of the file, still in UTF-8.
void AppendLine(std::string& text, const MechRecord& r) {
  text += '"';
  AppendRecordText(text, r);
  text += "\"\r\n";
}

}  // namespace

void CmdUpdateClick(WindowModel& m, SlotState& st, DataFileState& data) {
  if (!PassesNumberChecks(m)) return;
  if (data.read.unreadable) {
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
  MechRecord edited = data.MechRecords[k];
  if (!ConvertSheetNumbers(m, SheetFields(m), edited)) return;
  edited.sEquip = EquipmentText(m.lstWIndex.items, m.lstAmmo.items, m.lstEquip.items);

  // Every line begins and ends in ASCII, so converting the lines together
  // gives the bytes of converting each.
  std::string text;
  const int count = std::min(m.cboName.Count(), kRecords);
  auto design = [&](int j) -> const MechRecord& { return j == k ? edited : data.MechRecords[j]; };
  for (int j = 0; j < count; ++j) AppendLine(text, design(j));
  auto converted = Utf8ToCp932(text);
  if (!converted) {
    // Only a failure needs the lines one by one, to name the design.
    std::string which = "メックデータ";
    for (int j = 0; j < count; ++j) {
      std::string line;
      AppendLine(line, design(j));
      if (!Utf8ToCp932(line)) {
        which = "「" + design(j).sCode + "」";
        break;
      }
    }
    m.Message(
        Icon::Critical,
        which + "にShift_JISで保存できない文字が含まれています。\nデータは保存されていません。");
    return;
  }
  std::string bytes = std::move(*converted);
  bytes += data.read.tail;

  const FileOutcome written =
      RewriteDataFile(Files(data), DataFilePath(data.folder), data.read.expected, bytes);
  if (written.fault == FileFault::Changed) {
    m.Message(Icon::Warning,
              "メックデータファイルが読込後に変更されています。再読込してから更新してください。");
    return;
  }
  if (written.fault != FileFault::None && written.fault != FileFault::Unsettled) {
    m.Message(Icon::Critical,
              WriteFailureText(written,
                               "ファイルは元のまま残されています。データは保存されていません。"));
    return;
  }
  data.MechRecords[k] = std::move(edited);

  // The file holds the update either way, and the window goes on from it.
  if (written.fault == FileFault::Unsettled)
    m.Message(Icon::Warning,
              "メックデータファイルを更新しましたが、ディスクへの書き込みを確認できませんでした。\n"
              "電源が切れると、更新が失われるおそれがあります。");
  else
    m.Message(Icon::Information, "保存終了");
  m.cboCode.Clear();
  m.cboName.Clear();
  ClearDesign(m, st, true);
  CmdReadClick(m, data);
  CmdSelectClick(m, st, data);
}

}  // namespace talvrin
