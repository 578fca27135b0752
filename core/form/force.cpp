#include "core/form/force.h"

#include <algorithm>

#include "core/check/play_tables.h"
#include "core/common/cp932.h"
#include "core/common/text.h"
#include "core/form/form.h"
#include "core/recordsheet/force_summary.h"
#include "core/recordsheet/quick_reference.h"
#include "core/recordsheet/record_sheet.h"
#include "core/sheet/sheet_values.h"

namespace talvrin {

// The scratch sheet's messages are the dialog's status, never a box.
class ForceView : public NoWindow {
 public:
  void ShowMessage(Icon, const std::string& text) override {
    if (!said.empty()) said += '\n';
    said += text;
  }
  std::string said;
};

namespace {

constexpr char kNoDesigns[] = "保存されたメックデータがありません。";

bool StorableName(const std::string& name) {
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return false;
  return Utf8ToCp932(name).has_value();
}

}  // namespace

std::optional<long long> ForceUnit::adjusted() const {
  if (!bv) return std::nullopt;
  return rules::AdjustedBattleValue(*bv, gunnery, piloting);
}

Force::Force() : view_(std::make_unique<ForceView>()) {}
Force::~Force() = default;

void Force::Load(const std::string& folder, FileOps* ops) {
  units_.clear();
  view_->said.clear();
  form_ = std::make_unique<Form>(*view_);
  form_->dataFile().folder = folder;
  form_->dataFile().ops = ops;
  form_->Load();
  const WindowModel& m = form_->model();
  if (!m.optMode[1].enabled || m.cboCode.items.empty()) {
    status_ = view_->said.empty() ? kNoDesigns : view_->said;
    return;
  }
  form_->UserChoose("optMode(1)");
  for (int row = 0; row < static_cast<int>(m.cboCode.items.size()); ++row) {
    ForceUnit u;
    u.code = m.cboCode.items[row];
    u.name = row < static_cast<int>(m.cboName.items.size()) ? m.cboName.items[row] : "";
    form_->UserPick("cboCode", row);
    if (form_->UserClick("cmdSelect") == UserResult::Done && form_->dataFile().editing) {
      const SheetValues sheet = ReadSheet(m);
      u.tons = form_->Check().tons;
      u.walk = sheet.walk;
      u.run = sheet.run;
      u.jump = sheet.jump;
      u.bv = form_->Check().bv;
      u.loaded = true;
      form_->UserClick("cmdSelect");  // 再選択: back to choosing
    }
    units_.push_back(std::move(u));
  }
  status_ = view_->said;
}

bool Force::Choose(int row, bool chosen) {
  if (row < 0 || row >= static_cast<int>(units_.size()) || !units_[row].loaded) return false;
  units_[row].chosen = chosen;
  return true;
}

bool Force::SetPilot(int row, const std::string& name) {
  if (row < 0 || row >= static_cast<int>(units_.size()) || !StorableName(name)) return false;
  units_[row].pilot = name;
  return true;
}

bool Force::SetGunnery(int row, int skill) {
  if (row < 0 || row >= static_cast<int>(units_.size()) || skill < rules::kMinSkill ||
      skill > rules::kMaxSkill)
    return false;
  units_[row].gunnery = skill;
  return true;
}

bool Force::SetPiloting(int row, int skill) {
  if (row < 0 || row >= static_cast<int>(units_.size()) || skill < rules::kMinSkill ||
      skill > rules::kMaxSkill)
    return false;
  units_[row].piloting = skill;
  return true;
}

ForceTotals Force::Totals() const {
  ForceTotals t;
  for (const ForceUnit& u : units_) {
    if (!u.chosen) continue;
    ++t.units;
    t.tons += u.tons;
    t.bv += u.bv.value_or(0);
    t.adjusted += u.adjusted().value_or(0);
  }
  return t;
}

std::string Force::Title() const { return "部隊 " + NumberText(Totals().units) + " 機"; }

std::vector<Page> Force::Pages() const {
  std::vector<Page> pages;
  std::vector<SummaryUnit> summary;
  const std::string title = Title();
  for (int row = 0; row < static_cast<int>(units_.size()); ++row) {
    const ForceUnit& u = units_[row];
    if (!u.chosen) continue;
    form_->UserPick("cboCode", row);
    form_->UserClick("cmdSelect");
    const PilotFill fill{u.pilot, u.gunnery, u.piloting, u.adjusted()};
    pages.push_back(RecordSheetPage(form_->model(), form_->Check(), &fill));
    if (form_->dataFile().editing) form_->UserClick("cmdSelect");
    summary.push_back({u.code, u.name, u.tons, u.walk, u.run, u.jump, u.pilot, u.gunnery,
                       u.piloting, u.bv, u.adjusted()});
  }
  for (Page& p : ForceSummaryPages(summary, title)) pages.push_back(std::move(p));
  if (quickReference) pages.push_back(QuickReferencePage());
  for (Page& p : pages) p.title = title;
  return pages;
}

}  // namespace talvrin
