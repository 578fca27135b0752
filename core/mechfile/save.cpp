#include "core/common/cp932.h"
#include "core/common/text.h"
#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/messages.h"
#include "core/mechfile/record.h"
#include "core/mechfile/sheet_record.h"
#include "core/sheet/sheet.h"

namespace talvrin {

void CmdSaveClick(WindowModel& m, SlotState& st, DataFileState& data) {
  if (m.txtCode.text.empty() || m.txtName.text.empty()) {
    m.Message(Icon::Critical, msg::kNoData);
    return;
  }
  if (!PassesNumberChecks(m)) return;

  const auto fields = SheetFields(m);
  MechRecord numbers;
  if (!ConvertSheetNumbers(m, fields, numbers) || !StorableFields(m, fields)) return;
  const std::string equip = EquipmentText(m.lstWIndex.items, m.lstAmmo.items, m.lstEquip.items);
  const auto line = Utf8ToCp932("\"" + RecordText(fields, equip) + "\"\r\n");
  if (!line) return;  // StorableFields has vetted every character

  std::string added;
  const FileOutcome saved = AppendToDataFile(Files(data), DataFilePath(data.folder), *line, added);
  if (saved.fault != FileFault::None) {
    m.Message(Icon::Critical, WriteFailureText(saved, saved.leftover ? msg::kSaveMayBeLeftAtEnd
                                                                     : msg::kSaveNotSaved));
    return;
  }
  data.read.expected.Add(added);
  // An update rewrites the file from what was read; the new line rides along
  // with whatever the last read did not take in, so that it is not lost.
  if (!data.read.tail.empty() && data.read.tail.back() != '\n' && data.read.tail.back() != '\r')
    data.read.tail += "\r\n";
  data.read.tail += *line;

  m.Message(Icon::Information, msg::kSaved);
  m.txtCode.text = "";
  m.txtName.text = "";
  ClearDesign(m, st, true);
  m.Focus("txtCode");
}

}  // namespace talvrin
