// The window's fonts: one installed family that has Latin and Japanese
// glyphs for every text, chosen once, for the labels and for everything else.
#pragma once

#include <QFont>
#include <QString>

namespace talvrin {

// The first installed family of the order the labels were drawn in; empty
// when none is installed (Qt's own fallback then).
const QString& ProgramFamily();

// The platform's user-interface font in that family.
QFont ProgramFont();

// Bold labels at 9 or 11.25 points.
QFont LabelQFont(double points);

}  // namespace talvrin
