#include "views/qt/force_dialog_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/form/form.h"

namespace talvrin {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string Named(const char* base, std::size_t i) {
  return std::string(base) + "(" + std::to_string(i) + ")";
}

}  // namespace

ForceDialogWindow::ForceDialogWindow(ForceDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(Q(ForceDialog::kTitle));
  setObjectName("frmForce");
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setObjectName("lblStatus");
  status_->setWordWrap(true);
  layout->addWidget(status_);

  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  auto* table = new QWidget(area);
  auto* grid = new QGridLayout(table);
  const QStringList heads = {"設計", "パイロット", "射撃", "操縦", "補正後"};
  for (int c = 0; c < heads.size(); ++c) grid->addWidget(new QLabel(heads[c], table), 0, c);
  QStringList skills;
  for (const std::string& s : ForceDialog::SkillItems()) skills << Q(s);
  const auto& units = model_.force().units();
  for (std::size_t i = 0; i < units.size(); ++i) {
    const QString code = Q(units[i].code);
    Row r{new QCheckBox(Q(model_.RowText(int(i))), table), new QLineEdit(table),
          new QComboBox(table), new QComboBox(table), new QLabel(table)};
    r.chosen->setObjectName(Q(Named("chkUnit", i)));
    r.pilot->setObjectName(Q(Named("txtPilot", i)));
    r.pilot->setAccessibleName("パイロット名 " + code);
    r.gunnery->setObjectName(Q(Named("cboGunnery", i)));
    r.gunnery->setAccessibleName("射撃 " + code);
    r.gunnery->addItems(skills);
    r.piloting->setObjectName(Q(Named("cboPiloting", i)));
    r.piloting->setAccessibleName("操縦 " + code);
    r.piloting->addItems(skills);
    r.adjusted->setObjectName(Q(Named("lblAdjusted", i)));
    const int row = int(i) + 1;
    grid->addWidget(r.chosen, row, 0);
    grid->addWidget(r.pilot, row, 1);
    grid->addWidget(r.gunnery, row, 2);
    grid->addWidget(r.piloting, row, 3);
    grid->addWidget(r.adjusted, row, 4);
    const std::string chk = Named("chkUnit", i), txt = Named("txtPilot", i),
                      gun = Named("cboGunnery", i), pil = Named("cboPiloting", i);
    connect(r.chosen, &QCheckBox::toggled,
            [this, chk](bool on) { Act([&] { model_.UserCheck(chk, on); }); });
    connect(r.pilot, &QLineEdit::textEdited, [this, txt](const QString& text) {
      Act([&] { model_.UserType(txt, text.toStdString()); });
    });
    connect(r.gunnery, &QComboBox::activated,
            [this, gun](int index) { Act([&] { model_.UserPick(gun, index); }); });
    connect(r.piloting, &QComboBox::activated,
            [this, pil](int index) { Act([&] { model_.UserPick(pil, index); }); });
    rows_.push_back(r);
  }
  grid->setRowStretch(int(units.size()) + 1, 1);
  area->setWidget(table);
  layout->addWidget(area, 1);

  reference_ = new QCheckBox("早見表を付ける", this);
  reference_->setObjectName("chkReference");
  connect(reference_, &QCheckBox::toggled,
          [this](bool on) { Act([&] { model_.UserCheck("chkReference", on); }); });
  layout->addWidget(reference_);
  totals_ = new QLabel(this);
  totals_->setObjectName("lblTotals");
  layout->addWidget(totals_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  print_ = new QPushButton("印刷…", this);
  print_->setObjectName("cmdPrint");
  close_ = new QPushButton("閉じる", this);
  close_->setObjectName("cmdClose");
  // No default button: a held Enter from the menu prints nothing.
  for (QPushButton* b : {print_, close_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    buttons->addWidget(b);
  }
  connect(print_, &QPushButton::clicked, [this] { Act([&] { model_.UserClick("cmdPrint"); }); });
  connect(close_, &QPushButton::clicked, [this] { Act([&] { model_.UserClick("cmdClose"); }); });
  layout->addLayout(buttons);
  resize(640, 420);
  Refresh();
}

template <typename F>
void ForceDialogWindow::Act(F&& action) {
  if (refreshing_) return;
  action();
  Refresh();
  if (!model_.open()) accept();
}

void ForceDialogWindow::Refresh() {
  refreshing_ = true;
  const std::string status = model_.StatusText();
  status_->setText(Q(status));
  status_->setVisible(!status.empty());
  const auto& units = model_.force().units();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    const ForceUnit& u = units[i];
    r.chosen->setChecked(u.chosen);
    r.chosen->setEnabled(model_.Enabled(Named("chkUnit", i)));
    if (r.pilot->text() != Q(u.pilot)) r.pilot->setText(Q(u.pilot));
    r.gunnery->setCurrentIndex(u.gunnery);
    r.piloting->setCurrentIndex(u.piloting);
    for (QWidget* w : std::initializer_list<QWidget*>{r.pilot, r.gunnery, r.piloting})
      w->setEnabled(u.chosen);
    r.adjusted->setText(Q(model_.AdjustedText(int(i))));
  }
  reference_->setChecked(model_.force().quickReference);
  totals_->setText(Q(model_.TotalsText()));
  print_->setEnabled(model_.Enabled("cmdPrint"));
  refreshing_ = false;
}

// Escape and the close box close it as 閉じる does.
void ForceDialogWindow::done(int result) {
  if (model_.open()) model_.UserClose();
  QDialog::done(result);
}

}  // namespace talvrin
