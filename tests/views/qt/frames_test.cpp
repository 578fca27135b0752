// Lines and frames come out whole at the scale the test runs at
// (QT_SCALE_FACTOR; ctest runs it at 1, 1.25, 1.5 and 2).
#include <QTest>
#include <QWindow>

#include "tests/views/qt/frame_lines.h"
#include "tests/views/qt/gui_fixture.h"

class FramesTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAndFramesAreWhole();
};

void FramesTest::linesAndFramesAreWhole() {
  talvrin::gui::Session s(nullptr);
  s.Start();
  const qreal scale = s.view.devicePixelRatioF();
  QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
  QTest::qWait(50);
  // The window painted in device pixels.
  const QImage shot = s.view.grab().toImage();
  QCOMPARE(shot.width(), qRound(s.view.width() * scale));
  const QPoint client = s.view.clientArea()->mapTo(&s.view, QPoint(0, 0)) * scale;
  const QStringList faults = talvrin::gui::FrameFaults(shot, client, scale, s.model());
  if (!faults.isEmpty()) shot.save(QString("frames_%1.png").arg(scale));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QTEST_MAIN(FramesTest)
#include "frames_test.moc"
