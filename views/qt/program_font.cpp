#include "views/qt/program_font.h"

#include <QApplication>
#include <QFontDatabase>

namespace talvrin {

const QString& ProgramFamily() {
  // Labels were drawn in MS P Gothic; IPA P Gothic has the same metrics.
  // One family for every text: each further family costs fontconfig a sorted
  // fallback list and a font file at start-up.
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* f :
         {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP", "IPAGothic"})
      if (installed.contains(QString::fromUtf8(f))) return QString::fromUtf8(f);
    return QString();
  }();
  return family;
}

QFont ProgramFont() {
  QFont font = QApplication::font();
  if (!ProgramFamily().isEmpty()) font.setFamilies({ProgramFamily()});
  return font;
}

QFont LabelQFont(double points) {
  QFont font = ProgramFont();
  font.setBold(true);
  font.setPointSizeF(points);
  return font;
}

}  // namespace talvrin
