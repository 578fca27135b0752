// The widgets of the window's text boxes, drop-down lists, list boxes and
// buttons, each behaving as the control does on the desktop the program
// comes from.
#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "core/window/controls.h"

namespace talvrin {

// A text box whose input method is on (Japanese) or off; off, it answers
// the input method that it takes none and lets no composition in.
class TextBox : public QLineEdit {
 public:
  TextBox(bool japaneseInput, QWidget* parent);
  // What the platform's input context asks, by a query event.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void inputMethodEvent(QInputMethodEvent* event) override;
  // The Japanese box asks the desktop's input method for hiragana.
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool ime_;
  bool composing_ = false;  // a preedit stands in the box
};

// A selection-only drop-down list in the model's background colour, its
// pop-up included, the pop-up as wide as its widest item.
class DropDown : public QComboBox {
 public:
  explicit DropDown(QWidget* parent);
  void SetBack(const Colour& back);
  void showPopup() override;

 private:
  Colour back_;
};

// A list box whose rows are one line of its font apart, with a focus frame
// on its first row while it has the focus and no current row.
class ListBox : public QListWidget {
 public:
  explicit ListBox(QWidget* parent);
  // Height of one row: the font's line.
  static int RowHeight(const QFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A plain panel: a container, not a window, to screen readers as well.
class Panel : public QFrame {
 public:
  explicit Panel(QWidget* parent);
  // The accessibility factory for panels and drop-down lists.
  static QAccessibleInterface* Accessible(const QString& className, QObject* object);
};

}  // namespace talvrin
