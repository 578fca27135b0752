// A held Enter's repeats, kept from a dialog the window opens for as long as
// it is open: they would press its default button unseen.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include "core/form/form.h"

namespace talvrin {

class HeldEnterDropped : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
      const auto* k = static_cast<QKeyEvent*>(event);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
          !Form::CountsKeyPress(Key::Enter, k->isAutoRepeat()))
        return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace talvrin
