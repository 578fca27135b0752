// The text readout's way out of the Qt window: the clipboard and the save
// dialog. The file itself is written by the form.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>

#include "views/qt/held_enter.h"
#include "views/qt/talvrin_window.h"

namespace talvrin {

PrintOutcome TalvrinWindow::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  return {};
}

std::optional<std::string> TalvrinWindow::AskTextPath(const std::string& name) {
  // Made on first use, so that start-up does not pay for it.
  const QString folder = form_ && !form_->dataFile().folder.empty()
                             ? QString::fromStdString(form_->dataFile().folder)
                             : QDir::currentPath();
  QFileDialog dialog(this, QStringLiteral("テキストを保存"), folder,
                     QStringLiteral("テキスト (*.txt);;すべてのファイル (*)"));
  dialog.setObjectName("textSaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("txt");
  dialog.selectFile(QString::fromStdString(name));
  HeldEnterDropped dropped;
  qApp->installEventFilter(&dropped);
  const int answer = dialog.exec();
  qApp->removeEventFilter(&dropped);
  if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace talvrin
