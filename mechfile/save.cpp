#include "common/cp932.h"
#include "common/text.h"
#include "mechfile/file_ops.h"
#include "mechfile/mechfile.h"
#include "mechfile/record.h"
#include "mechfile/sheet_record.h"
#include "sheet/sheet.h"

namespace talvrin {

void CmdSaveClick(WindowModel& m) {
  if (m.txtCode.text.empty() || m.txtName.text.empty()) {
    m.Message(Icon::Critical, "データがありません");
    return;
  }
  if (!PassesNumberChecks(m)) return;

  const auto fields = SheetFields(m);
  MechRecord numbers;
  if (!ConvertSheetNumbers(m, fields, numbers) || !StorableFields(m, fields)) return;
  const std::string equip = EquipmentText(m.lstWIndex.items, m.lstAmmo.items, m.lstEquip.items);
  const auto line = Utf8ToCp932("\"" + RecordText(fields, equip) + "\"\r\n");
  if (!line) return;  // StorableFields has vetted every character

  FileOps& files = Files(m);
  const std::string path = DataFilePath(m.programFolder);
  std::string bytes;
  bool ok = true;
  if (files.IsRegularFile(path)) {
    const auto old = files.ReadAll(path);
    ok = old.has_value();
    if (ok) bytes = *old;
  }
  // Appending to a last line that has no line end would merge two designs.
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
  bytes += *line;
  if (!ok || !ReplaceFile(files, path, bytes)) {
    m.Message(
        Icon::Critical,
        "メックデータファイルに書き込めませんでした。\nこのメックデータは保存されていません。");
    return;
  }
  // An update rewrites the file from what was read; the new line rides along
  // with whatever the last read did not take in, so that it is not lost.
  if (!m.fileState.tail.empty() && m.fileState.tail.back() != '\n' &&
      m.fileState.tail.back() != '\r')
    m.fileState.tail += "\r\n";
  m.fileState.tail += *line;

  m.Message(Icon::Information, "保存終了");
  m.txtCode.text = "";
  m.txtName.text = "";
  ClearDesign(m, true);
  m.Focus("txtCode");
}

}  // namespace talvrin
