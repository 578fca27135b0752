// The close box while a handler's message box or print dialog is open. Qt
// drops a close that the window system asks for when a modal dialog blocks
// the window, before any widget sees it, so closeEvent never runs and the
// close would be lost. The watch takes such a request from the window
// system's own messages and hands it to the Form, which carries it out once
// the handler has ended. One implementation per window system.
#pragma once

#include <QAbstractNativeEventFilter>
#include <memory>

class QWidget;

namespace talvrin {

class Form;

// Null where the platform needs no watch or has none. The watch must not
// outlive the window or the form.
std::unique_ptr<QAbstractNativeEventFilter> WatchCloseRequests(const QWidget& window, Form& form);

}  // namespace talvrin
