#include "views/qt/record_sheet_printer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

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
  printer.setDocName(Q(page.title));
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer))
    return {true,
            printer.outputFileName().isEmpty()
                ? "プリンターを開けませんでした。"
                : "ファイル " + printer.outputFileName().toStdString() + " を書けませんでした。"};
  PaintPage(painter, page, printer.paperRect(QPrinter::DevicePixel));
  if (!painter.end()) return {true, "印刷ジョブを終えられませんでした。"};
  if (printer.printerState() == QPrinter::Error) return {true, "プリンターがエラーを返しました。"};
  return {};
}

PrintOutcome PrintWithDialog(QWidget* parent, const Page& page) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(Q(page.title));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("記録シートの印刷"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (dialog.exec() != QDialog::Accepted) return {};
  return PrintPage(printer, page);
}

PrintOutcome TalvrinWindow::PrintRecordSheet(const Page& page) {
  return PrintWithDialog(this, page);
}

PrintOutcome PrintToPdf(const Page& page, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  return PrintPage(printer, page);
}

}  // namespace talvrin
