// The menu 出力 at the Qt window: テキストをコピー puts the readout on the
// clipboard, read back here; テキストを保存… opens a save dialog offering the
// code's name and writes the readout where the user chose, or nothing when
// the dialog is cancelled.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

#include "core/recordsheet/readout.h"
#include "tests/views/qt/gui_fixture.h"

using talvrin::gui::Session;

namespace {

// Answers the save dialog once it is open: with a name in the folder it
// offers, or with Cancel when none is given; notes the name it offered.
struct DialogAnswerer {
  QString answer, offered, title;
  bool seen = false;
  QTimer timer;
  explicit DialogAnswerer(QString file) : answer(std::move(file)) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || seen) return;
      seen = true;
      title = d->windowTitle();
      offered = QFileInfo(d->selectedFiles().value(0)).fileName();
      if (answer.isEmpty()) {
        d->reject();
        return;
      }
      // Typed into the name box, as a user answers it.
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        d->reject();
        return;
      }
      name->setText(answer);
      static_cast<QDialog*>(d)->accept();  // the file dialog's own checks, as Save runs them
    });
    timer.start();
  }
};

QString Readout(Session& s) {
  return QString::fromStdString(talvrin::ReadoutText(s.model(), s.form.Check(), "\n"));
}

QStringList Entries(Session& s) {
  QStringList names = QDir(s.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  names.sort();
  return names;
}

}  // namespace

class OutputTest : public QObject {
  Q_OBJECT

 private slots:
  void copyPutsTheReadoutOnTheClipboard();
  void saveWritesWhereTheDialogSays();
  void cancelledSaveWritesNothing();
};

void OutputTest::copyPutsTheReadoutOnTheClipboard() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  QTest::keyClicks(s.Get<QLineEdit>("txtCode"), "WSP-1A");
  QGuiApplication::clipboard()->clear();
  auto* copy = s.view.findChild<QAction*>("mnuCopyText");
  QVERIFY(copy && copy->isEnabled());
  copy->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  QVERIFY(copied.startsWith("型式"));
  QVERIFY(copied.contains("WSP-1A"));
  QCOMPARE(copied, Readout(s));
  QVERIFY(s.answerer.caught.empty());
}

void OutputTest::saveWritesWhereTheDialogSays() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  QTest::keyClicks(s.Get<QLineEdit>("txtCode"), "WSP/1A");
  const QString path = s.folder.filePath("readout.txt");
  DialogAnswerer answerer("readout.txt");
  s.view.findChild<QAction*>("mnuSaveText")->trigger();
  QVERIFY(answerer.seen);
  QCOMPARE(answerer.title, QString("テキストを保存"));
  QCOMPARE(answerer.offered, QString("WSP_1A.txt"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(file.readAll()), Readout(s));
  QVERIFY(s.answerer.caught.empty());
  QCOMPARE(Entries(s), QStringList({"ZORE.txt", "readout.txt"}));
}

void OutputTest::cancelledSaveWritesNothing() {
  Session s(talvrin::gui::kOneDesign);
  s.Start();
  const QStringList before = Entries(s);
  DialogAnswerer answerer("");
  s.view.findChild<QAction*>("mnuSaveText")->trigger();
  QVERIFY(answerer.seen);
  QVERIFY(s.answerer.caught.empty());
  QCOMPARE(Entries(s), before);
}

QTEST_MAIN(OutputTest)
#include "output_test.moc"
