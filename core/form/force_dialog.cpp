#include "core/form/force_dialog.h"

#include "core/common/text.h"
#include "core/form/form.h"
#include "core/form/messages.h"

namespace talvrin {

ForceDialog::ForceDialog(const std::string& folder, FileOps* ops, FormServices& view)
    : view_(view) {
  force_.Load(folder, ops);
}

const std::vector<std::string>& ForceDialog::SkillItems() {
  static const std::vector<std::string> items = {"0", "1", "2", "3", "4", "5", "6", "7"};
  return items;
}

int ForceDialog::Row(const std::string& control, const char* base) const {
  const std::string head = std::string(base) + "(";
  if (control.rfind(head, 0) != 0 || control.size() < head.size() + 2 || control.back() != ')')
    return -1;
  const std::string digits = control.substr(head.size(), control.size() - head.size() - 1);
  if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int row = std::stoi(digits);
  return row < static_cast<int>(force_.units().size()) ? row : -1;
}

bool ForceDialog::Enabled(const std::string& control) const {
  if (control == "cmdPrint") return force_.Totals().units > 0;
  for (const char* base : {"txtPilot", "cboGunnery", "cboPiloting"})
    if (const int row = Row(control, base); row >= 0) return force_.units()[row].chosen;
  if (const int row = Row(control, "chkUnit"); row >= 0) return force_.units()[row].loaded;
  return true;
}

UserResult ForceDialog::UserCheck(const std::string& control, bool value) {
  if (control == "chkReference") {
    force_.quickReference = value;
    return UserResult::Done;
  }
  const int row = Row(control, "chkUnit");
  if (row < 0) return UserResult::NoSuchControl;
  return force_.Choose(row, value) ? UserResult::Done : UserResult::Refused;
}

UserResult ForceDialog::UserType(const std::string& control, const std::string& text) {
  const int row = Row(control, "txtPilot");
  if (row < 0) return UserResult::NoSuchControl;
  if (!Enabled(control)) return UserResult::Refused;
  return force_.SetPilot(row, text) ? UserResult::Done : UserResult::Refused;
}

UserResult ForceDialog::UserPick(const std::string& control, int row) {
  const int g = Row(control, "cboGunnery"), p = Row(control, "cboPiloting");
  if (g < 0 && p < 0) return UserResult::NoSuchControl;
  if (!Enabled(control) || row < 0 || row >= kSkills) return UserResult::Refused;
  const bool done = g >= 0 ? force_.SetGunnery(g, row) : force_.SetPiloting(p, row);
  return done ? UserResult::Done : UserResult::Refused;
}

UserResult ForceDialog::UserClick(const std::string& control) {
  if (control == "cmdClose") {
    open_ = false;
    return UserResult::Done;
  }
  if (control != "cmdPrint") return UserResult::NoSuchControl;
  if (!Enabled(control)) return UserResult::Refused;
  const PrintOutcome outcome = view_.PrintPages(force_.Pages());
  if (outcome.failed) view_.ShowMessage(Icon::Critical, msg::PrintFailed(outcome.reason));
  return UserResult::Done;
}

std::string ForceDialog::RowText(int row) const {
  const ForceUnit& u = force_.units().at(static_cast<std::size_t>(row));
  return u.code + "　" + u.name + "　" + NumberText(u.tons) + " t　" + NumberText(u.walk) + "/" +
         NumberText(u.run) + "/" + NumberText(u.jump) + "　BV " + (u.bv ? NumberText(*u.bv) : "-");
}

std::string ForceDialog::AdjustedText(int row) const {
  const auto adjusted = force_.units().at(static_cast<std::size_t>(row)).adjusted();
  return "補正後 " + (adjusted ? NumberText(*adjusted) : "-");
}

std::string ForceDialog::TotalsText() const {
  const ForceTotals t = force_.Totals();
  return "選択 " + NumberText(t.units) + " 機　重量 " + NumberText(t.tons) + " t　戦闘価値 " +
         NumberText(t.bv) + "　補正後 " + NumberText(t.adjusted);
}

}  // namespace talvrin
