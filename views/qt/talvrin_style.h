// The platform's style with what the window needs on top: compact drop-down
// lists in flat colours, focus frames and keyboard access to the menu bar as
// on the desktop the program comes from, and frames drawn on whole device
// pixels so that they stay unbroken at any scale.
#pragma once

#include <QProxyStyle>

class QPainter;

namespace talvrin {

class TalvrinStyle : public QProxyStyle {
 public:
  // Width of a drop-down list's arrow, inside its frame.
  static constexpr int kArrowWidth = 14;

  TalvrinStyle();

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The outline colour of boxes: the style's own line edit border.
QColor OutlineColour(const QPalette& palette);

// Thickness of a one-pixel line in device pixels at this painter's scale.
int LinePixels(const QPainter& p);

// Fills the logical pixels (x1, y1) to (x2, y2), both included, of a
// horizontal or vertical line with whole device pixels.
void DeviceLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour);

// An outline along the edges of `r` (logical), its far edges on the last
// device pixels that `r` covers whole; `inset` lines further in.
void DeviceRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
                int inset = 0);

}  // namespace talvrin
