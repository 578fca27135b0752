#include "views/qt/talvrin_style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

namespace talvrin {

namespace {

// Device pixel of a logical coordinate along one axis.
int Floor(qreal v) { return static_cast<int>(std::floor(v + 1e-6)); }

// Logical to device pixels of the whole window: at a fractional scale a
// widget need not start on a whole device pixel.
struct DeviceMap {
  explicit DeviceMap(const QPainter& p) : t(p.deviceTransform()) {
    if (p.device() && p.device()->devType() == QInternal::Widget) {
      const auto* w = static_cast<const QWidget*>(p.device());
      offset = QPointF(w->mapTo(w->window(), QPoint(0, 0))) * std::abs(t.m11());
    }
  }
  QPointF ToDevice(QPointF logical) const { return t.map(logical) + offset; }
  QRectF ToLogical(const QRectF& device) const {
    return t.inverted().mapRect(device.translated(-offset));
  }
  QTransform t;
  QPointF offset;
};

int Ceil(qreal v) { return static_cast<int>(std::ceil(v - 1e-6)); }

// Fills whole device pixels [x0, x1) x [y0, y1).
void FillDevice(QPainter& p, const DeviceMap& map, int x0, int y0, int x1, int y1,
                const QColor& colour) {
  p.fillRect(map.ToLogical(QRectF(QPointF(x0, y0), QPointF(x1, y1))), colour);
}

void DrawArrow(QPainter* p, const QRect& area, const QColor& colour) {
  // A small solid triangle pointing down, centred in the arrow's area.
  const int w = 7, h = 4;
  const int left = area.left() + (area.width() - w) / 2;
  const int top = area.top() + (area.height() - h) / 2;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  for (int row = 0; row < h; ++row) p->fillRect(left + row, top + row, w - 2 * row, 1, colour);
  p->restore();
}

}  // namespace

QColor OutlineColour(const QPalette& palette) { return palette.window().color().darker(140); }

int LinePixels(const QPainter& p) {
  return std::max(1, Floor(std::abs(p.deviceTransform().m11())));
}

void DeviceLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
  const DeviceMap map(p);
  const int thick = LinePixels(p);
  const QPointF a = map.ToDevice(QPointF(std::min(x1, x2), std::min(y1, y2)));
  const QPointF b = map.ToDevice(QPointF(std::max(x1, x2), std::max(y1, y2)));
  const int ax = Ceil(a.x()), ay = Ceil(a.y()), bx = Ceil(b.x()), by = Ceil(b.y());
  FillDevice(p, map, ax, ay, bx + thick, by + thick, colour);
}

void DeviceRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
                int inset) {
  const DeviceMap map(p);
  const int thick = LinePixels(p);
  // The device pixels that r covers whole.
  const QPointF a = map.ToDevice(QPointF(r.left(), r.top()));
  const QPointF b = map.ToDevice(QPointF(r.left() + r.width(), r.top() + r.height()));
  const int x0 = Ceil(a.x()) + inset * thick, y0 = Ceil(a.y()) + inset * thick;
  const int x1 = Floor(b.x()) - inset * thick, y1 = Floor(b.y()) - inset * thick;
  if (x1 - x0 < 2 * thick || y1 - y0 < 2 * thick) return;
  FillDevice(p, map, x0, y0, x1, y0 + thick, topLeft);
  FillDevice(p, map, x0, y0, x0 + thick, y1, topLeft);
  FillDevice(p, map, x0 + thick, y1 - thick, x1, y1, bottomRight);
  FillDevice(p, map, x1 - thick, y0 + thick, x1, y1, bottomRight);
}

TalvrinStyle::TalvrinStyle() = default;

int TalvrinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ComboBox_Popup:
      return 0;  // the list drops below the box
    case SH_MenuBar_AltKeyNavigation:
      return 1;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QIcon TalvrinStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // The menu bar's overflow button never shows with four commands; its icon
  // would make Qt look through its image plug-ins at start-up.
  if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon();
  return QProxyStyle::standardIcon(icon, option, widget);
}

QRect TalvrinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
  if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, sub, widget);
  // A one-pixel frame, the arrow at the right, and the text in between with
  // a pixel for the highlight on either side.
  const QRect r = option->rect;
  switch (sub) {
    case SC_ComboBoxFrame:
    case SC_ComboBoxListBoxPopup:
      return r;
    case SC_ComboBoxArrow:
      return QRect(r.right() - kArrowWidth, r.top() + 1, kArrowWidth, r.height() - 2);
    case SC_ComboBoxEditField:
      return QRect(r.left() + 3, r.top() + 2, r.width() - 5 - kArrowWidth, r.height() - 4);
    default:
      return QProxyStyle::subControlRect(control, option, sub, widget);
  }
}

void TalvrinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (control != CC_ComboBox || !combo || combo->editable) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // Flat: the box and its arrow in the list's own background.
  const QPalette& pal = option->palette;
  painter->fillRect(option->rect, pal.color(QPalette::Base));
  const bool focus = option->state & State_HasFocus;
  const QColor outline = focus ? pal.color(QPalette::Highlight) : OutlineColour(pal);
  DeviceRect(*painter, option->rect, outline, outline);
  const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
  const bool enabled = option->state & State_Enabled;
  DrawArrow(painter, arrow,
            pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

void TalvrinStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element == CE_MenuBarItem && (option->state & State_Selected)) {
    // The command the keyboard or the mouse is on stands highlighted, as on
    // the desktop the program comes from; the style would wait for a pop-up
    // that these commands never open.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      QStyleOptionMenuItem shown = *item;
      shown.state |= State_Sunken;
      QProxyStyle::drawControl(element, &shown, painter, widget);
      return;
    }
  }
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (element != CE_ComboBoxLabel || !combo || combo->editable) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
  const QPalette& pal = option->palette;
  const bool enabled = option->state & State_Enabled;
  QColor text = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
  // The chosen item stands highlighted while the box has the focus.
  if (option->state & State_HasFocus) {
    painter->fillRect(field.adjusted(-1, -1, 1, 1), pal.color(QPalette::Highlight));
    text = pal.color(QPalette::HighlightedText);
  }
  painter->save();
  painter->setClipRect(field);
  painter->setPen(text);
  painter->drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    combo->currentText);
  painter->restore();
}

void TalvrinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_Frame:
      // List boxes and panels: the outline of a line edit, on whole pixels.
      if (!(option->state & State_Sunken)) break;
      DeviceRect(*painter, option->rect, OutlineColour(option->palette),
                 OutlineColour(option->palette));
      return;
    case PE_FrameLineEdit: {
      const bool focus = option->state & State_HasFocus;
      const QColor outline =
          focus ? option->palette.color(QPalette::Highlight) : OutlineColour(option->palette);
      DeviceRect(*painter, option->rect, outline, outline);
      return;
    }
    case PE_FrameFocusRect:
      // The focus shows however it came, as on the desktop the program
      // comes from; the style would keep it for the Tab key.
      if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        QStyleOptionFocusRect shown = *focus;
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
      }
      break;
    case PE_PanelButtonCommand:
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
          button && (button->state & State_HasFocus)) {
        QStyleOptionButton shown = *button;
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace talvrin
