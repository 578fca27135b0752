// A window system whose close requests this program cannot see before Qt.
#include "views/qt/close_request.h"

namespace talvrin {

std::unique_ptr<QAbstractNativeEventFilter> WatchCloseRequests(const QWidget&, Form&) {
  return nullptr;
}

}  // namespace talvrin
