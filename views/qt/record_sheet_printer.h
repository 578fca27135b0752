// The record sheet on paper from the Qt window: the page painted with
// QPainter, on a printer from the print dialog or straight into a PDF.
#pragma once

#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "core/recordsheet/page.h"

class QPainter;
class QPrinter;
class QWidget;

namespace talvrin {

// Paints the page into `target` (device units), scaled whole, the aspect
// kept. Texts wider in the real font than the layout measured are scaled
// into their boxes.
void PaintPage(QPainter& painter, const Page& page, const QRectF& target);

// The page on a printer that is set up: A4 portrait, one page; or pages,
// one after another in one job named after the first.
PrintOutcome PrintPage(QPrinter& printer, const Page& page);
PrintOutcome PrintPages(QPrinter& printer, const std::vector<Page>& pages);

// Qt's print dialog (its printers include a PDF file), then the page.
PrintOutcome PrintWithDialog(QWidget* parent, const Page& page, const std::string& dataFolder);
PrintOutcome PrintWithDialog(QWidget* parent, const std::vector<Page>& pages,
                             const std::string& dataFolder);

// The page straight into a PDF file, without a dialog: whole or not at all,
// never over the data file in `dataFolder`.
PrintOutcome PrintToPdf(const Page& page, const QString& path, const std::string& dataFolder);
PrintOutcome PrintToPdf(const std::vector<Page>& pages, const QString& path,
                        const std::string& dataFolder);

}  // namespace talvrin
