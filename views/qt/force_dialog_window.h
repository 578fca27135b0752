// The dialog 部隊の記録シート on screen: a Qt view of the force dialog's
// model, made when the menu command opens it.
#pragma once

#include <QDialog>
#include <vector>

#include "core/form/force_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvrin {

class ForceDialogWindow : public QDialog {
 public:
  ForceDialogWindow(ForceDialog& model, QWidget* parent);

  // Copies the model into every widget.
  void Refresh();

 protected:
  void done(int result) override;

 private:
  struct Row {
    QCheckBox* chosen;
    QLineEdit* pilot;
    QComboBox *gunnery, *piloting;
    QLabel* adjusted;
  };
  template <typename F>
  void Act(F&& action);

  ForceDialog& model_;
  std::vector<Row> rows_;
  QLabel *status_, *totals_;
  QCheckBox* reference_;
  QPushButton *print_, *close_;
  bool refreshing_ = false;
};

}  // namespace talvrin
