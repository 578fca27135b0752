#include "core/mechfile/fields.h"

namespace talvrin {

// clang-format off
const std::array<RecordField, kSheetFields> kRecordFields = {{
    { 1, "メックコード",         "txtCode",      Member::sCode,   0,  Entry::Typed,         -1},
    { 2, "メック名称",           "txtName",      Member::sName,   0,  Entry::Typed,         -1},
    { 3, "メック重量",           "cboWeight",    Member::iWeight, 0,  Entry::Chosen,        15},
    { 4, "歩行時MP",             "txtMP1",       Member::iMP1,    0,  Entry::Typed,         11},
    { 5, "走行時MP",             "txtMP2",       Member::iMP2,    0,  Entry::Typed,         12},
    { 6, "ジャンプ時MP",         "txtMP3",       Member::iMP3,    0,  Entry::Counted,       13},
    { 7, "総放熱器数",           "txtHeat",      Member::iHeat,   0,  Entry::Counted,       14},
    { 8, "中枢（頭）",           "txtCData(0)",  Member::iCData,  0,  Entry::FollowsWeight, 16},
    { 9, "中枢（胴中央）",       "txtCData(1)",  Member::iCData,  1,  Entry::FollowsWeight, 17},
    {10, "中枢（右胴）",         "txtCData(2)",  Member::iCData,  2,  Entry::FollowsWeight, 18},
    {11, "中枢（左胴）",         "txtCData(3)",  Member::iCData,  3,  Entry::FollowsWeight, 19},
    {12, "中枢（右腕）",         "txtCData(4)",  Member::iCData,  4,  Entry::FollowsWeight, 20},
    {13, "中枢（左腕）",         "txtCData(5)",  Member::iCData,  5,  Entry::FollowsWeight, 21},
    {14, "中枢（右脚）",         "txtCData(6)",  Member::iCData,  6,  Entry::FollowsWeight, 22},
    {15, "中枢（左脚）",         "txtCData(7)",  Member::iCData,  7,  Entry::FollowsWeight, 23},
    {16, "装甲（頭）",           "txtMData(0)",  Member::iMData,  0,  Entry::Typed,          0},
    {17, "装甲（胴中央）",       "txtMData(1)",  Member::iMData,  1,  Entry::Typed,          1},
    {18, "装甲（胴中央（背））", "txtMData(2)",  Member::iMData,  2,  Entry::Typed,          2},
    {19, "装甲（右胴）",         "txtMData(3)",  Member::iMData,  3,  Entry::Typed,          3},
    {20, "装甲（右胴（背））",   "txtMData(4)",  Member::iMData,  4,  Entry::Typed,          4},
    {21, "装甲（左胴）",         "txtMData(5)",  Member::iMData,  5,  Entry::Typed,          5},
    {22, "装甲（左胴（背））",   "txtMData(6)",  Member::iMData,  6,  Entry::Typed,          6},
    {23, "装甲（右腕）",         "txtMData(7)",  Member::iMData,  7,  Entry::Typed,          7},
    {24, "装甲（左腕）",         "txtMData(8)",  Member::iMData,  8,  Entry::Typed,          8},
    {25, "装甲（右脚）",         "txtMData(9)",  Member::iMData,  9,  Entry::Typed,          9},
    {26, "装甲（左脚）",         "txtMData(10)", Member::iMData,  10, Entry::Typed,         10},
}};
// clang-format on

const char* MemberName(Member member) {
  static const char* const kNames[kMembers] = {"sCode", "sName", "iWeight", "iHeat", "iMP1",
                                               "iMP2",  "iMP3",  "iCData",  "iMData"};
  return kNames[static_cast<int>(member)];
}

const std::array<const RecordField*, kSheetFields - 2>& CheckOrder() {
  static const auto order = [] {
    std::array<const RecordField*, kSheetFields - 2> o{};
    for (const RecordField& f : kRecordFields)
      if (IsNumber(f)) o.at(static_cast<std::size_t>(f.checkPlace)) = &f;
    return o;
  }();
  return order;
}

std::string SheetText(const WindowModel& m, const RecordField& f) {
  const Control* c = m.Find(f.control);
  if (const auto* list = dynamic_cast<const ListControl*>(c)) return list->SelectedText();
  return c ? c->text : std::string();
}

std::string& TextOf(MechRecord& r, const RecordField& f) {
  return f.member == Member::sCode ? r.sCode : r.sName;
}

const std::string& TextOf(const MechRecord& r, const RecordField& f) {
  return TextOf(const_cast<MechRecord&>(r), f);
}

std::int16_t& NumberOf(MechRecord& r, const RecordField& f) {
  switch (f.member) {
    case Member::iWeight:
      return r.iWeight;
    case Member::iHeat:
      return r.iHeat;
    case Member::iMP1:
      return r.iMP1;
    case Member::iMP2:
      return r.iMP2;
    case Member::iMP3:
      return r.iMP3;
    case Member::iCData:
      return r.iCData.at(static_cast<std::size_t>(f.element));
    default:
      return r.iMData.at(static_cast<std::size_t>(f.element));
  }
}

std::int16_t NumberOf(const MechRecord& r, const RecordField& f) {
  return NumberOf(const_cast<MechRecord&>(r), f);
}

}  // namespace talvrin
