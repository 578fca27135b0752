#include "views/qt/control_widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "views/qt/input_method_switch.h"
#include "views/qt/talvrin_style.h"

namespace talvrin {

TextBox::TextBox(bool japaneseInput, QWidget* parent) : QLineEdit(parent), ime_(japaneseInput) {
  // QLineEdit answers the input method query by itself; the attribute still
  // tells Qt's own code which box takes input methods.
  setAttribute(Qt::WA_InputMethodEnabled, japaneseInput);
  if (!japaneseInput) setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return ime_ && QLineEdit::inputMethodQuery(query).toBool();
  // Qt has no hint for hiragana; the language is all a platform is told.
  if (query == Qt::ImPreferredLanguage && ime_) return QStringLiteral("ja_JP");
  return QLineEdit::inputMethodQuery(query);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  if (ime_) {
    composing_ = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Neither a composition nor its result gets in.
  event->ignore();
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Leaving the box leaves the input method as it is: the other boxes take
  // none. A composition would be committed by the switch.
  if (ime_ && !composing_) InputMethodSwitch::Current().Hiragana(this);
}

DropDown::DropDown(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void DropDown::SetBack(const Colour& back) {
  QPalette p = QApplication::palette(this);
  if (back) {
    const QColor colour = QColor::fromRgb(*back);
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Base, colour);
  }
  setPalette(p);
  back_ = back;
}

void DropDown::showPopup() {
  QAbstractItemView* list = view();
  // The pop-up is a window of its own: it takes the list's background each
  // time it opens.
  QPalette p = QApplication::palette(list);
  if (back_) {
    p.setColor(QPalette::Base, QColor::fromRgb(*back_));
    p.setColor(QPalette::Window, QColor::fromRgb(*back_));
  }
  list->setPalette(p);
  if (QWidget* container = list->parentWidget()) {
    container->setPalette(p);
    // As wide as the widest item, the scroll bar beside it when it shows.
    QMargins chrome = container->contentsMargins();
    if (container->layout()) chrome += container->layout()->contentsMargins();
    const int bar = count() > maxVisibleItems()
                        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                        : 0;
    const int need =
        list->sizeHintForColumn(0) + 2 * list->frameWidth() + chrome.left() + chrome.right() + bar;
    container->setMinimumWidth(std::max(width(), need));
  }
  QComboBox::showPopup();
}

namespace {

// Rows of one font line, the text two pixels in, as a list box draws them.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    return QSize(option.fontMetrics.horizontalAdvance(text) + 2 * kMargin,
                 ListBox::RowHeight(option.font));
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QPalette& pal = option.palette;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) p->fillRect(option.rect, pal.color(group, QPalette::Highlight));
    p->save();
    p->setClipRect(option.rect);
    p->setFont(option.font);
    p->setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetricsF fm(option.font);
    p->drawText(QPointF(option.rect.left() + kMargin, option.rect.top() + fm.ascent()),
                index.data(Qt::DisplayRole).toString());
    p->restore();
    if (option.state & QStyle::State_HasFocus) DrawFocus(p, option.rect, pal, selected);
  }

  static void DrawFocus(QPainter* p, const QRect& r, const QPalette& pal, bool onHighlight) {
    p->save();
    QPen pen(pal.color(onHighlight ? QPalette::HighlightedText : QPalette::Text), 0, Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
  }

  static constexpr int kMargin = 2;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new RowDelegate(this));
  setUniformItemSizes(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ListBox::RowHeight(const QFont& font) {
  // The em: the line of the MS P Gothic the list sizes were made for, and
  // IPA P Gothic's glyphs lie within it.
  return QFontInfo(font).pixelSize();
}

void ListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!hasFocus() || currentIndex().isValid()) return;
  // The caret row of a list with nothing chosen is its first.
  QPainter p(viewport());
  const QRect row(0, 0, viewport()->width(), RowHeight(font()));
  RowDelegate::DrawFocus(&p, row, palette(), false);
}

Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

namespace {

// Qt names a drop-down list by its choice on Linux and leaves the name to a
// label relation; the window has its names from the model instead.
class DropDownAccessible : public QAccessibleWidget {
 public:
  explicit DropDownAccessible(DropDown* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    const auto* combo = static_cast<const QComboBox*>(widget());
    switch (t) {
      case QAccessible::Name:
        return combo->accessibleName();
      case QAccessible::Value:
        return combo->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }
};

}  // namespace

QAccessibleInterface* Panel::Accessible(const QString&, QObject* object) {
  if (auto* panel = dynamic_cast<Panel*>(object))
    return new QAccessibleWidget(panel, QAccessible::Pane);
  if (auto* combo = dynamic_cast<DropDown*>(object)) return new DropDownAccessible(combo);
  return nullptr;
}

}  // namespace talvrin
