// The dialog 部隊の記録シート: its controls by name and what a user does in
// them, below the views; its state is the force's. Both windows draw it and
// forward to it, and the driver plays it.
#pragma once

#include <string>
#include <vector>

#include "core/form/force.h"
#include "core/mechfile/file_ops.h"

namespace talvrin {

class FormServices;
enum class UserResult;

// Its controls: a row per stored design, "chkUnit(i)", "txtPilot(i)",
// "cboGunnery(i)" and "cboPiloting(i)" (the skills' rows "0" to "7"), the
// pilot's three enabled only while the row is chosen; "chkReference"
// (早見表を付ける); "cmdPrint" (印刷…, enabled while a design is chosen)
// and "cmdClose" (閉じる); "lblStatus" and "lblTotals" show.
class ForceDialog {
 public:
  // Reads the data file in `folder` once; the view prints and tells
  // failures.
  ForceDialog(const std::string& folder, FileOps* ops, FormServices& view);

  const Force& force() const { return force_; }
  bool open() const { return open_; }

  // Refused: a control that is disabled or a row that is not there, a
  // name code page 932 cannot store. NoSuchControl: no control of that name
  // takes the action.
  UserResult UserCheck(const std::string& control, bool value);
  UserResult UserType(const std::string& control, const std::string& text);
  UserResult UserPick(const std::string& control, int row);
  UserResult UserClick(const std::string& control);
  // The close box, or Escape: as 閉じる.
  void UserClose() { open_ = false; }

  bool Enabled(const std::string& control) const;
  // What the file said when it gave no designs, else empty.
  std::string StatusText() const { return force_.status(); }
  // "選択 4 機　重量 235 t　戦闘価値 4482　補正後 5728"
  std::string TotalsText() const;
  // A row's check box: "LCT-1V　ローカスト　20 t　8/12/0　BV 432".
  std::string RowText(int row) const;
  // Its pilot's BV: "補正後 570", "補正後 -" without a BV.
  std::string AdjustedText(int row) const;

  static constexpr int kSkills = 8;
  static const std::vector<std::string>& SkillItems();
  static constexpr char kTitle[] = "部隊の記録シート";

 private:
  // "txtPilot(3)" -> 3 when the name has that base; -1 otherwise.
  int Row(const std::string& control, const char* base) const;

  Force force_;
  FormServices& view_;
  bool open_ = true;
};

}  // namespace talvrin
