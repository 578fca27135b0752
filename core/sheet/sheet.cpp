#include "core/sheet/sheet.h"

#include <cmath>

#include "core/common/text.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/equipment.h"
#include "core/sheet/messages.h"
#include "core/sheet/slot_table.h"

namespace talvrin {

const std::array<std::array<std::int16_t, kSections>, kWeights> kStructure = {{
    {3, 4, 3, 3, 1, 1, 2, 2},        {3, 5, 4, 4, 2, 2, 3, 3},
    {3, 6, 5, 5, 3, 3, 4, 4},        {3, 8, 6, 6, 4, 4, 6, 6},
    {3, 10, 7, 7, 5, 5, 7, 7},       {3, 11, 8, 8, 6, 6, 8, 8},
    {3, 12, 10, 10, 6, 6, 10, 10},   {3, 14, 11, 11, 7, 7, 11, 11},
    {3, 16, 12, 12, 8, 8, 12, 12},   {3, 18, 13, 13, 9, 9, 13, 13},
    {3, 20, 14, 14, 10, 10, 14, 14}, {3, 21, 15, 15, 10, 10, 15, 15},
    {3, 22, 15, 15, 11, 11, 15, 15}, {3, 23, 16, 16, 12, 12, 16, 16},
    {3, 25, 17, 17, 13, 13, 17, 17}, {3, 27, 18, 18, 14, 14, 18, 18},
    {3, 29, 19, 19, 15, 15, 19, 19}, {3, 30, 20, 20, 16, 16, 20, 20},
    {3, 31, 21, 21, 17, 17, 21, 21},
}};

void SetInternalStructure(WindowModel& m) {
  m.txtCData[0].text = "3";
  const int k = m.cboWeight.Index();
  if (k < 0 || k >= kWeights) return;
  for (int s = 1; s < kSections; ++s) m.txtCData[s].text = std::to_string(kStructure[k][s]);
}

void CmdHeatAddClick(WindowModel& m) { AddToCounter(m.txtHeat, 1); }

void CmdHeatDelClick(WindowModel& m) {
  if (LeadingNumber(m.txtHeat.text) == 0) {
    m.Message(Icon::Warning, msg::kHeatSinksBelowZero);
    return;
  }
  AddToCounter(m.txtHeat, -1);
}

void CmdDefaultClick(WindowModel& m, SlotState& st) {
  m.txtCode.text = "";
  m.txtName.text = "";
  ClearDesign(m, st, false);
}

void ClearDesign(WindowModel& m, SlotState& st, bool refreshStructure) {
  m.txtMP1.text = "";
  m.txtMP2.text = "";
  m.txtMP3.text = "0";
  m.txtHeat.text = "10";
  if (refreshStructure) SetInternalStructure(m);
  for (auto& f : m.txtMData) f.text = "";
  m.cboWeapon.SetIndex(0);
  m.cboAmmo.SetIndex(kNoTonnageRow);
  m.cboEquip.SetIndex(0);
  CmdAllDeleteClick(m, st);
}

namespace {

constexpr int kLightestTons = 10;
constexpr int kTonsStep = 5;

}  // namespace

int RowTons(int row) { return kLightestTons + kTonsStep * row; }

std::optional<int> WeightRow(int tons) {
  const double row = std::nearbyint(static_cast<double>(tons - kLightestTons) / kTonsStep);
  if (row < 0 || row >= kWeights) return std::nullopt;
  return static_cast<int>(row);
}

}  // namespace talvrin
