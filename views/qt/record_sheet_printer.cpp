#include "views/qt/record_sheet_printer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QIODevice>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/form/form.h"
#include "core/mechfile/output_file.h"
#include "views/qt/held_enter.h"
#include "views/qt/program_font.h"
#include "views/qt/talvrin_window.h"

namespace talvrin {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QFont PageFont(const PageText& t) {
  QFont font;
  const QString family = ProgramFamily();
  if (t.role == FontRole::Mono)
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic"), family});
  else if (!family.isEmpty())
    font.setFamilies({family});
  font.setBold(t.bold);
  font.setPointSizeF(t.size);
  return font;
}

// Qt's PDF engine takes no notice of a write that failed; this device keeps
// the first failure, so that the PDF is thrown away, with its cause.
class OutputDevice : public QIODevice {
 public:
  explicit OutputDevice(OutputFile& file) : file_(file) {}
  OutputOutcome outcome;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (!outcome.failed()) outcome = file_.Write(std::string_view(data, std::size_t(size)));
    return outcome.failed() ? -1 : size;
  }

 private:
  OutputFile& file_;
};

std::string CannotWrite(const QString& path, const std::string& reason) {
  return "ファイル " + path.toStdString() + " を書けませんでした。" +
         (reason.empty() ? "" : "\n" + reason);
}

void SetA4(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

}  // namespace

void PaintPage(QPainter& painter, const Page& page, const QRectF& target) {
  painter.save();
  const double scale = std::min(target.width() / page.width, target.height() / page.height);
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
  for (const PageRect& r : page.rects)
    if (r.filled) painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
  painter.setBrush(Qt::NoBrush);
  // No line thinner than a device pixel, as GDI and printers draw them.
  auto pen = [&](double width) {
    QPen p(Qt::black, std::max(width, 1 / scale));
    p.setCapStyle(Qt::FlatCap);
    painter.setPen(p);
  };
  for (const PageLine& l : page.lines) {
    pen(l.width);
    painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  }
  for (const PageRect& r : page.rects)
    if (!r.filled) {
      pen(r.lineWidth);
      painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
  for (const PageCircle& c : page.circles) {
    pen(c.lineWidth);
    painter.setBrush(c.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QPointF(c.cx, c.cy), c.radius, c.radius);
  }
  // Texts in the device's own units, so that the font has its real size
  // there and is hinted for it.
  const QTransform toDevice = painter.transform();
  painter.resetTransform();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  const double dpi = painter.device()->logicalDpiY();
  for (const PageText& t : page.texts) {
    QFont font = PageFont(t);
    font.setPointSizeF(t.size * scale * 72.0 / dpi);
    const QRectF box = toDevice.mapRect(QRectF(t.x, t.y, t.width, t.height));
    const QString text = Q(t.text);
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (width > box.width() && width > 0)
      font.setPointSizeF(font.pointSizeF() * box.width() / width * 0.98);
    painter.setFont(font);
    const Qt::Alignment h = t.align == Align::Left     ? Qt::AlignLeft
                            : t.align == Align::Centre ? Qt::AlignHCenter
                                                       : Qt::AlignRight;
    painter.drawText(box, int(h | Qt::AlignVCenter), text);
  }
  painter.restore();
}

PrintOutcome PrintPage(QPrinter& printer, const Page& page) {
  return PrintPages(printer, std::vector<Page>{page});
}

PrintOutcome PrintPages(QPrinter& printer, const std::vector<Page>& pages) {
  if (pages.empty()) return {};
  printer.setDocName(Q(pages.front().title));
  SetA4(printer);
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer))
    return {true,
            printer.outputFileName().isEmpty()
                ? "プリンターを開けませんでした。"
                : "ファイル " + printer.outputFileName().toStdString() + " を書けませんでした。"};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) return {true, "印刷ジョブを続けられませんでした。"};
    PaintPage(painter, pages[i], printer.paperRect(QPrinter::DevicePixel));
  }
  if (!painter.end()) return {true, "印刷ジョブを終えられませんでした。"};
  if (printer.printerState() == QPrinter::Error) return {true, "プリンターがエラーを返しました。"};
  return {};
}

PrintOutcome PrintWithDialog(QWidget* parent, const Page& page, const std::string& dataFolder) {
  return PrintWithDialog(parent, std::vector<Page>{page}, dataFolder);
}

PrintOutcome PrintWithDialog(QWidget* parent, const std::vector<Page>& pages,
                             const std::string& dataFolder) {
  if (pages.empty()) return {};
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(Q(pages.front().title));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("記録シートの印刷"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  HeldEnterDropped dropped;
  qApp->installEventFilter(&dropped);
  const int answer = dialog.exec();
  qApp->removeEventFilter(&dropped);
  if (answer != QDialog::Accepted) return {};
  // A file is the user's work, written as every output file is.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return PrintToPdf(pages, printer.outputFileName(), dataFolder);
  return PrintPages(printer, pages);
}

PrintOutcome TalvrinWindow::PrintRecordSheet(const Page& page) {
  return PrintWithDialog(this, page, form_ ? form_->dataFile().folder : std::string());
}

PrintOutcome TalvrinWindow::PrintPages(const std::vector<Page>& pages) {
  // Over the force dialog, which is the active window then.
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  return PrintWithDialog(parent, pages, form_ ? form_->dataFile().folder : std::string());
}

PrintOutcome PrintToPdf(const Page& page, const QString& path, const std::string& dataFolder) {
  return PrintToPdf(std::vector<Page>{page}, path, dataFolder);
}

PrintOutcome PrintToPdf(const std::vector<Page>& pages, const QString& path,
                        const std::string& dataFolder) {
  if (pages.empty()) return {};
  OutputFile file(DefaultFileOps(), path.toStdString(), dataFolder);
  if (const OutputOutcome begun = file.Begin(); begun.failed())
    return {true, CannotWrite(path, OutputFailureReason(begun))};
  OutputDevice device(file);
  device.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    writer.setTitle(Q(pages.front().title));
    SetA4(writer);
    QPainter painter;
    if (!painter.begin(&writer)) return {true, CannotWrite(path, "")};
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0 && !writer.newPage()) return {true, CannotWrite(path, "")};
      PaintPage(painter, pages[i], QRectF(0, 0, writer.width(), writer.height()));
    }
    if (!painter.end() && !device.outcome.failed()) return {true, CannotWrite(path, "")};
  }
  device.close();
  OutputOutcome out = device.outcome;
  if (!out.failed()) out = file.Commit();
  if (out.failed()) return {true, CannotWrite(path, OutputFailureReason(out))};
  return {};
}

}  // namespace talvrin
