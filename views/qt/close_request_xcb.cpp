// X11: a window manager asks for a close with a WM_PROTOCOLS client message
// carrying WM_DELETE_WINDOW, addressed to the window.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "core/form/form.h"
#include "views/qt/close_request.h"

namespace talvrin {

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

class XcbCloseWatch final : public QAbstractNativeEventFilter {
 public:
  XcbCloseWatch(const QWidget& window, Form& form, xcb_atom_t protocols, xcb_atom_t deleteWindow)
      : window_(window), form_(form), protocols_(protocols), deleteWindow_(deleteWindow) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks a sent event, which a window manager's request is.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != protocols_ ||
        request->data.data32[0] != deleteWindow_ || request->window != window_.internalWinId())
      return false;
    // Outside a handler Qt's own way reaches closeEvent.
    if (!form_.Busy()) return false;
    form_.UserClose();
    return true;
  }

 private:
  const QWidget& window_;
  Form& form_;
  const xcb_atom_t protocols_;
  const xcb_atom_t deleteWindow_;
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> WatchCloseRequests(const QWidget& window, Form& form) {
  // Another platform plugin (offscreen, Wayland) gives no X connection.
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return nullptr;
  const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
  if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return nullptr;
  auto watch = std::make_unique<XcbCloseWatch>(window, form, protocols, deleteWindow);
  QCoreApplication::instance()->installNativeEventFilter(watch.get());
  return watch;
}

}  // namespace talvrin
