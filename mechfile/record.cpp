/*
 * Converts designs between their one-line text form and MechRecord. A line holds kSheetFields
 * comma-separated fields, then the equipment text, all between one opening and one closing
 * character. ParseRecordLine strips that pair, while RecordText and AppendRecordText leave it to
 * their caller. Writer and parser share one field order, so a change to either must be made in
 * both.
 */
#include "mechfile/record.h"

#include <charconv>

#include "common/text.h"

namespace talvrin {

// Positions count from 1; the modulo keeps the index inside the table, so the position after the
// last gives the first name again.
const std::string& FieldName(int position) {
  static const std::array<std::string, kSheetFields> kNames = {
      "メックコード",   "メック名称",           "メック重量",   "歩行時MP",
      "走行時MP",       "ジャンプ時MP",         "総放熱器数",   "中枢（頭）",
      "中枢（胴中央）", "中枢（右胴）",         "中枢（左胴）", "中枢（右腕）",
      "中枢（左腕）",   "中枢（右脚）",         "中枢（左脚）", "装甲（頭）",
      "装甲（胴中央）", "装甲（胴中央（背））", "装甲（右胴）", "装甲（右胴（背））",
      "装甲（左胴）",   "装甲（左胴（背））",   "装甲（右腕）", "装甲（左腕）",
      "装甲（右脚）",   "装甲（左脚）"};
  return kNames[static_cast<std::size_t>(position - 1) % kSheetFields];
}

namespace {

// The digits NumberText gives an integer and a comma, written straight onto
// the line: an update writes every number of every design.
void AppendNumber(std::string& line, std::int16_t value) {
  // The longest value, -32768, takes six characters, which leaves room for the comma.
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
  // Four digits reach at most 9999, so the loop below cannot leave the int16 range; "12345" goes
  // to StrictInt16.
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
  // One comma follows each field, including the last, so kSheetFields commas are counted.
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

// Appends to whatever line already holds and adds no quotes or line end.
void AppendRecordText(std::string& line, const MechRecord& r) {
  line += r.sCode;
  line += ',';
  line += r.sName;
  line += ',';
  for (std::int16_t n : {r.iWeight, r.iMP1, r.iMP2, r.iMP3, r.iHeat}) AppendNumber(line, n);
  for (std::int16_t n : r.iCData) AppendNumber(line, n);
  for (std::int16_t n : r.iMData) AppendNumber(line, n);
  line += r.sEquip;
}

std::optional<MechRecord> ParseRecordLine(std::string_view line, ParseFailure* why) {
  auto fail = [why](std::string reason) {
    if (why) why->reason = std::move(reason);
    return std::nullopt;
  };
  // Drops the first character, whatever it is, without checking for a quote.
  std::string_view rest = line.substr(LeftChars(line, 1).size());
  std::array<std::string_view, kSheetFields> fields;
  for (int i = 0; i < kSheetFields; ++i) {
    const std::size_t comma = rest.find(',');
    // Every field needs a comma after it; what remains after the last one is equipment, whose own
    // commas are kept.
    if (comma == std::string_view::npos) return fail("項目の数が足りません");
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  std::array<std::int16_t, kSheetFields> numbers{};
  // Code and name, at 0 and 1, stay text; FieldName counts from 1, hence i + 1 in the message.
  for (int i = 2; i < kSheetFields; ++i) {
    const auto n = FieldNumber(fields[i]);
    if (!n) return fail("「" + FieldName(i + 1) + "」が数値ではありません");
    numbers[i] = *n;
  }
  MechRecord r;
  r.sCode = fields[0];
  r.sName = fields[1];
  r.iWeight = numbers[2];
  r.iMP1 = numbers[3];
  r.iMP2 = numbers[4];
  r.iMP3 = numbers[5];
  r.iHeat = numbers[6];
  // The section values start at index 7, after two texts and five numbers; the location values
  // follow from 15.
  for (int s = 0; s < kSections; ++s) r.iCData[s] = numbers[7 + s];
  for (int l = 0; l < kLocations; ++l) r.iMData[l] = numbers[15 + l];
  // The closing quote is whatever the last character is. A last byte below
  // 0x80 is a character of its own, so the text need not be walked.
  if (!rest.empty() && static_cast<unsigned char>(rest.back()) < 0x80) {
    r.sEquip = rest.substr(0, rest.size() - 1);
  } else {
    // A multibyte last character must go whole, so characters are counted; the zero test keeps an
    // empty rest from asking for -1 characters.
    const std::size_t chars = CharCount(rest);
    r.sEquip = chars == 0 ? std::string() : LeftChars(rest, chars - 1);
  }
  return r;
}

// Joins the lists row by row, three items each, up to the shortest list: rows a,b,c and d,e,f give
// "a,b,c,d,e,f".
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

std::string DataFilePath(const std::string& folder) {
#ifdef _WIN32
  constexpr char kSeparator = '\\';
  // Windows accepts either slash as a separator, so neither gets a second one after it.
  const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
#else
  constexpr char kSeparator = '/';
  const bool separated = !folder.empty() && folder.back() == '/';
#endif
  return separated ? folder + "ZORE.txt" : folder + kSeparator + "ZORE.txt";
}

}  // namespace talvrin
