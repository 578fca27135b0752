#include "mechfile/sheet_record.h"

#include "common/cp932.h"
#include "common/text.h"

namespace talvrin {

namespace {

const char kArmourMessage[] = "装甲値に数値以外が入力されています。";

bool PassesCheck(const std::string& text) { return !LeadingNumberIsZero(text) || text == "0"; }

// Fields the user types; their failures carry the armour message.
bool UserTyped(int position) { return position == 4 || position == 5 || position >= 16; }

}  // namespace

bool PassesNumberChecks(WindowModel& m) {
  for (const Control& f : m.txtMData)
    if (!PassesCheck(f.text)) {
      m.Message(Icon::Critical, kArmourMessage);
      return false;
    }
  if (!PassesCheck(m.txtMP1.text) || !PassesCheck(m.txtMP2.text)) {
    m.Message(Icon::Critical, kArmourMessage);
    return false;
  }
  return true;
}

std::array<std::string, kSheetFields> SheetFields(const WindowModel& m) {
  std::array<std::string, kSheetFields> f;
  f[0] = m.txtCode.text;
  f[1] = m.txtName.text;
  f[2] = m.cboWeight.SelectedText();
  f[3] = m.txtMP1.text;
  f[4] = m.txtMP2.text;
  f[5] = m.txtMP3.text;
  f[6] = m.txtHeat.text;
  for (int s = 0; s < kSections; ++s) f[7 + s] = m.txtCData[s].text;
  for (int l = 0; l < kLocations; ++l) f[15 + l] = m.txtMData[l].text;
  return f;
}

bool ConvertSheetNumbers(WindowModel& m, const std::array<std::string, kSheetFields>& fields,
                         MechRecord& r) {
  // Armour and movement first, in the order the check walks them.
  static const int kOrder[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 4,
                               5,  6,  7,  3,  8,  9,  10, 11, 12, 13, 14, 15};
  std::array<std::int16_t, kSheetFields + 1> n{};
  for (int position : kOrder) {
    const auto value = StrictInt16(fields[position - 1]);
    if (!value) {
      m.Message(Icon::Critical,
                UserTyped(position)
                    ? std::string(kArmourMessage)
                    : "「" + FieldName(position) +
                          "」の値を-32768から32767までの整数として保存できません。");
      return false;
    }
    n[position] = *value;
  }
  r.iWeight = n[3];
  r.iMP1 = n[4];
  r.iMP2 = n[5];
  r.iMP3 = n[6];
  r.iHeat = n[7];
  for (int s = 0; s < kSections; ++s) r.iCData[s] = n[8 + s];
  for (int l = 0; l < kLocations; ++l) r.iMData[l] = n[16 + l];
  return true;
}

bool StorableFields(WindowModel& m, const std::array<std::string, kSheetFields>& fields) {
  for (int i = 0; i < 2; ++i) {
    const std::string& text = fields[i];
    const std::string& name = FieldName(i + 1);
    std::string problem;
    if (text.find(',') != std::string::npos)
      problem = "「,」（カンマ）は使えません。";
    else if (std::any_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      problem = "制御文字は使えません。";
    else if (!Utf8ToCp932(text))
      problem = "Shift_JISで保存できない文字が含まれています。";
    if (!problem.empty()) {
      m.Message(Icon::Critical, "「" + name + "」に" + problem);
      return false;
    }
  }
  return true;
}

}  // namespace talvrin
