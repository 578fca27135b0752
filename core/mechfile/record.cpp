#include "core/mechfile/record.h"

#include <charconv>

#include "core/common/text.h"
#include "core/mechfile/file_ops.h"
#include "core/mechfile/messages.h"

namespace talvrin {

namespace {

// The digits NumberText gives an integer and a comma, written straight onto
// the line: an update writes every number of every design.
void AppendNumber(std::string& line, std::int16_t value) {
  char buffer[8];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  *end++ = ',';
  line.append(buffer, end);
}

// What StrictInt16 gives for the short plain decimals a saved file holds,
// without its general number reading; anything else is left to it.
std::optional<std::int16_t> FieldNumber(std::string_view text) {
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  const std::size_t digits = text.size() - sign;
  if (digits == 0 || digits > 4) return StrictInt16(text);
  int value = 0;
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return StrictInt16(text);
    value = value * 10 + (text[i] - '0');
  }
  return static_cast<std::int16_t>(sign ? -value : value);
}

}  // namespace

std::string RecordText(const std::array<std::string, kSheetFields>& fields,
                       std::string_view equip) {
  std::size_t size = equip.size() + kSheetFields;
  for (const std::string& f : fields) size += f.size();
  std::string text;
  text.reserve(size);
  for (const std::string& f : fields) {
    text += f;
    text += ',';
  }
  text += equip;
  return text;
}

void AppendRecordText(std::string& line, const MechRecord& r) {
  for (const RecordField& f : kRecordFields) {
    if (IsNumber(f)) {
      AppendNumber(line, NumberOf(r, f));
    } else {
      line += TextOf(r, f);
      line += ',';
    }
  }
  line += r.sEquip;
}

std::optional<MechRecord> ParseRecordLine(std::string_view line, ParseFailure* why) {
  auto fail = [why](std::string reason) {
    if (why) why->reason = std::move(reason);
    return std::nullopt;
  };
  // Another program's line without its quotes would lose a real character
  // at each end, and an update would then write the loss back.
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return fail(msg::kNotQuoted);
  std::string_view rest = line.substr(1);
  std::array<std::string_view, kSheetFields> fields;
  for (int i = 0; i < kSheetFields; ++i) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return fail(msg::kTooFewFields);
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  MechRecord r;
  for (int i = 0; i < kSheetFields; ++i) {
    const RecordField& f = kRecordFields[i];
    if (!IsNumber(f)) {
      TextOf(r, f) = fields[i];
      continue;
    }
    const auto n = FieldNumber(fields[i]);
    if (!n) return fail(msg::NotANumber(f.name));
    NumberOf(r, f) = *n;
  }
  rest.remove_suffix(1);  // the closing quote
  r.sEquip = rest;
  return r;
}

std::string EquipmentText(const std::vector<std::string>& index,
                          const std::vector<std::string>& ammo,
                          const std::vector<std::string>& location) {
  std::string text;
  for (std::size_t r = 0; r < index.size() && r < ammo.size() && r < location.size(); ++r) {
    if (r > 0) text += ',';
    text += index[r] + ',' + ammo[r] + ',' + location[r];
  }
  return text;
}

std::string DataFilePath(const std::string& folder) { return JoinPath(folder, "ZORE.txt"); }

}  // namespace talvrin
