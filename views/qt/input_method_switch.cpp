#include "views/qt/input_method_switch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace talvrin {

namespace {

constexpr int kCallTimeoutMs = 500;
constexpr int kFcitxPollMs = 20;
constexpr int kFcitxPolls = 100;
// Polls that find the context made but unfocused before Qt is told again.
constexpr int kFcitxUnfocusedPolls = 5;
constexpr char kFcitxService[] = "org.fcitx.Fcitx5";
constexpr char kIBusService[] = "org.freedesktop.IBus";
constexpr char kIBusConnection[] = "talvrin-ibus";
// IBus capabilities: preedit text, focus.
constexpr uint kIBusCapabilities = 1u | 8u;
constexpr uint kPropStateChecked = 1;

InputMethodSwitch* replaced = nullptr;

QDBusMessage FcitxCall(const char* method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kFcitxService, "/controller",
                                                     "org.fcitx.Fcitx.Controller1", method);
  // Never start Fcitx for it.
  call.setAutoStartService(false);
  return call;
}

bool FcitxRuns() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered(kFcitxService);
}

enum class FcitxContext { None, Unfocused, Focused };

// This program's input context as Fcitx sees it; Fcitx tells it only in its
// description of itself.
FcitxContext FcitxContextHere() {
  const QDBusMessage reply =
      QDBusConnection::sessionBus().call(FcitxCall("DebugInfo"), QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return FcitxContext::None;
  const QString program =
      QStringLiteral(" program:") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  FcitxContext here = FcitxContext::None;
  for (const QString& line : reply.arguments().first().toString().split('\n')) {
    if (!line.contains(program + ' ')) continue;
    if (line.trimmed().endsWith(QStringLiteral(" focus:1"))) return FcitxContext::Focused;
    here = FcitxContext::Unfocused;
  }
  return here;
}

// What `fcitx5-remote -o` asks: the input method on for the focused input
// context. Qt makes and focuses its context for the box after the box has
// the focus, over the bus; until then the request would reach another
// program's context, or none.
// A context whose making ends while the window is not yet the focused one
// (seen on a busy machine just after start-up) stays unfocused until the
// focus next moves. The window then announces its focus object once more, as
// Qt does when the focus moves, and Qt's Fcitx module focuses the context.
void FcitxHiragana(QPointer<QWidget> box, int tries, int unfocused = 0) {
  if (!box || !box->hasFocus()) return;
  const FcitxContext here = FcitxContextHere();
  if (here == FcitxContext::Focused) {
    QDBusConnection::sessionBus().send(FcitxCall("Activate"));
    return;
  }
  unfocused = here == FcitxContext::Unfocused ? unfocused + 1 : 0;
  if (unfocused == kFcitxUnfocusedPolls) {
    if (QWindow* window = box->window()->windowHandle();
        window && window == QGuiApplication::focusWindow() && window->focusObject() == box)
      emit window->focusObjectChanged(box);
  }
  if (tries > 1)
    QTimer::singleShot(kFcitxPollMs, box,
                       [box, tries, unfocused] { FcitxHiragana(box, tries - 1, unfocused); });
}

// An input context of the program's own: IBus takes a mode change only from
// the connection that owns the focused context, and Qt's is not ours. The
// mode it sets is the engine's, so Qt's context has it when it gets the focus.
class IBusContext {
 public:
  bool Hiragana() {
    const QString address = IBusAddress();
    if (address.isEmpty()) return false;
    if (address != address_) {
      Close();
      address_ = address;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address_, kIBusConnection);
    if (!bus.isConnected()) {
      Close();
      return false;
    }
    // A context left from an IBus that has restarted fails; one more try.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (path_.isEmpty() && !Create(bus)) return false;
      if (Call(bus, "SetCapabilities", {kIBusCapabilities}) && Call(bus, "FocusIn", {}) &&
          Call(bus, "PropertyActivate",
               {QStringLiteral("InputMode.Hiragana"), kPropStateChecked})) {
        Call(bus, "FocusOut", {});
        return true;
      }
      path_.clear();
    }
    return false;
  }

 private:
  bool Create(QDBusConnection& bus) {
    QDBusMessage call = QDBusMessage::createMethodCall(kIBusService, "/org/freedesktop/IBus",
                                                       kIBusService, "CreateInputContext");
    call << QCoreApplication::applicationName();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    path_ = reply.arguments().first().value<QDBusObjectPath>().path();
    return !path_.isEmpty();
  }

  bool Call(QDBusConnection& bus, const char* method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kIBusService, path_,
                                                       "org.freedesktop.IBus.InputContext", method);
    call.setArguments(arguments);
    // Blocking: IBus must have done it before Qt's context takes the focus.
    return bus.call(call, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
  }

  void Close() {
    QDBusConnection::disconnectFromBus(kIBusConnection);
    address_.clear();
    path_.clear();
  }

  QString address_, path_;
};

}  // namespace

void InputMethodSwitch::Hiragana(QWidget* box) {
  // Fcitx once Qt has focused its context there, which comes after the box
  // has the focus; IBus now, before Qt's context is focused and takes over
  // from ours.
  if (FcitxRuns()) {
    FcitxHiragana(box, kFcitxPolls);
    return;
  }
  static IBusContext ibus;
  ibus.Hiragana();
}

InputMethodSwitch& InputMethodSwitch::Current() {
  static InputMethodSwitch desktop;
  return replaced ? *replaced : desktop;
}

void InputMethodSwitch::SetCurrent(InputMethodSwitch* replacement) { replaced = replacement; }

QString IBusAddressIn(const QByteArray& file) {
  for (const QByteArray& raw : file.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith("IBUS_ADDRESS=")) return QString::fromUtf8(line.mid(13));
  }
  return {};
}

QString IBusAddressFileName(const QString& machineId, const QString& display, bool wayland) {
  // "host:number.screen"; a local display has no host.
  QString host = QStringLiteral("unix"), number = QStringLiteral("0");
  if (wayland) {
    number = display;
  } else {
    const qsizetype colon = display.indexOf(':');
    if (colon > 0) host = display.left(colon);
    if (colon >= 0) {
      number = display.mid(colon + 1);
      const qsizetype dot = number.indexOf('.');
      if (dot >= 0) number.truncate(dot);
    }
  }
  return machineId + '-' + host + '-' + number;
}

QString IBusAddress() {
  if (qEnvironmentVariableIsSet("IBUS_ADDRESS")) return qEnvironmentVariable("IBUS_ADDRESS");
  QString path = qEnvironmentVariable("IBUS_ADDRESS_FILE");
  if (path.isEmpty()) {
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const QString display = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    if (display.isEmpty()) return {};
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    path = config + QStringLiteral("/ibus/bus/") +
           IBusAddressFileName(QString::fromLatin1(QDBusConnection::localMachineId()), display,
                               wayland);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return IBusAddressIn(file.read(4096));
}

}  // namespace talvrin
