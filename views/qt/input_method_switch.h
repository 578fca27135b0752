// Turning the desktop's Japanese input method to hiragana when the name box
// gets the focus, as the box's own input mode does on Windows. Qt has no such
// request; Fcitx 5 and IBus each take one of their own over D-Bus.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace talvrin {

class InputMethodSwitch {
 public:
  virtual ~InputMethodSwitch() = default;
  // For `box`, which has just got the focus: Fcitx 5 if it runs, else IBus
  // if it runs, else nothing. The box must hold no composition: IBus would
  // commit it.
  virtual void Hiragana(QWidget* box);

  // The switch the text boxes use: the desktop's unless a test put its own.
  static InputMethodSwitch& Current();
  static void SetCurrent(InputMethodSwitch* replacement);  // null: the desktop's
};

// The D-Bus address of this display's IBus: IBUS_ADDRESS, else the address
// file IBus writes per machine and display; empty when there is none.
QString IBusAddress();
// The address in the text of such a file (lines of NAME=value, # comments).
QString IBusAddressIn(const QByteArray& file);
// The file's name for a machine id and the DISPLAY or WAYLAND_DISPLAY value.
QString IBusAddressFileName(const QString& machineId, const QString& display, bool wayland);

}  // namespace talvrin
