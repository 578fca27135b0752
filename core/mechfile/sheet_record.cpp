#include "core/mechfile/sheet_record.h"

#include "core/common/cp932.h"
#include "core/common/text.h"
#include "core/mechfile/messages.h"

namespace talvrin {

namespace {

bool PassesCheck(const std::string& text) { return !LeadingNumberIsZero(text) || text == "0"; }

}  // namespace

bool PassesNumberChecks(WindowModel& m) {
  for (const RecordField* f : CheckOrder())
    if (f->entry == Entry::Typed && !PassesCheck(SheetText(m, *f))) {
      m.Message(Icon::Critical, msg::kArmourNotNumber);
      return false;
    }
  return true;
}

std::array<std::string, kSheetFields> SheetFields(const WindowModel& m) {
  std::array<std::string, kSheetFields> texts;
  for (int i = 0; i < kSheetFields; ++i) texts[i] = SheetText(m, kRecordFields[i]);
  return texts;
}

bool ConvertSheetNumbers(WindowModel& m, const std::array<std::string, kSheetFields>& fields,
                         MechRecord& r) {
  std::array<std::int16_t, kSheetFields> n{};
  for (const RecordField* f : CheckOrder()) {
    const auto value = StrictInt16(fields[f->position - 1]);
    if (!value) {
      // What the user typed fails with the armour message.
      m.Message(Icon::Critical, f->entry == Entry::Typed ? std::string(msg::kArmourNotNumber)
                                                         : msg::NotInt16(f->name));
      return false;
    }
    n[f->position - 1] = *value;
  }
  for (const RecordField* f : CheckOrder()) NumberOf(r, *f) = n[f->position - 1];
  return true;
}

bool StorableFields(WindowModel& m, const std::array<std::string, kSheetFields>& fields) {
  for (const RecordField& f : kRecordFields) {
    if (IsNumber(f)) continue;
    const std::string& text = fields[f.position - 1];
    const std::string name = f.name;
    std::string problem;
    if (text.find(',') != std::string::npos)
      problem = msg::kNoComma;
    else if (std::any_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      problem = msg::kNoControlCharacters;
    else if (!Utf8ToCp932(text))
      problem = msg::kNotStorableInShiftJis;
    if (!problem.empty()) {
      m.Message(Icon::Critical, msg::FieldRefused(name, problem));
      return false;
    }
  }
  return true;
}

}  // namespace talvrin
