// A force for the table: stored designs of the data file chosen with their
// pilots, its Battle Value adjusted for the pilots' skills, and its print.
// The state of the force dialog, below the views.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mechfile/file_ops.h"
#include "core/recordsheet/page.h"

namespace talvrin {

struct ForceUnit {
  std::string code, name;  // as cboCode and cboName list them
  long long tons = 0, walk = 0, run = 0, jump = 0;
  std::optional<long long> bv;  // empty: no engine the rules can weigh
  bool loaded = false;          // false: the design could not go onto a sheet
  bool chosen = false;
  std::string pilot;
  int gunnery = 4, piloting = 5;
  // The BV for this pilot's skills; empty without a BV.
  std::optional<long long> adjusted() const;
};

struct ForceTotals {
  long long units = 0, tons = 0, bv = 0, adjusted = 0;
};

class Form;
class ForceView;

class Force {
 public:
  Force();
  ~Force();
  Force(const Force&) = delete;
  Force& operator=(const Force&) = delete;

  // Reads the data file of `folder` once, and every design in it as the
  // window would select it; nothing is ever written. `ops` null: the real
  // file system.
  void Load(const std::string& folder, FileOps* ops = nullptr);

  // A row per stored design, in cboCode's order.
  const std::vector<ForceUnit>& units() const { return units_; }
  // What the read said when it found no designs or could not load one
  // (a missing, empty or unreadable file), for the dialog to show; empty
  // when all went well.
  const std::string& status() const { return status_; }

  // False for a row that is not there or could not be loaded, a skill outside 0 to 7, or a name
  // that code page 932 cannot store or that holds a control character.
  bool Choose(int row, bool chosen);
  bool SetPilot(int row, const std::string& name);
  bool SetGunnery(int row, int skill);
  bool SetPiloting(int row, int skill);

  bool quickReference = true;  // 早見表を付ける

  ForceTotals Totals() const;
  // "部隊 4 機": the print job's name.
  std::string Title() const;
  // In print order: the record sheet of each chosen design in list order,
  // with its pilot; the summary 部隊一覧; the quick reference if chosen.
  std::vector<Page> Pages() const;

 private:
  // The stored designs go onto a sheet of their own, as the window's
  // 選択 puts them, for the check and the record sheet.
  std::unique_ptr<ForceView> view_;
  std::unique_ptr<Form> form_;
  std::vector<ForceUnit> units_;
  std::string status_;
};

}  // namespace talvrin
