// What the window tests share: a started window in a folder of its own, and
// a stand-in user who answers every message box and notes what it said.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/form/form.h"
#include "views/qt/talvrin_window.h"

namespace talvrin::gui {

// One stored design, ASCII only, so that its CP932 bytes are the same.
inline constexpr char kOneDesign[] =
    "\"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7\"\r\n";

struct Caught {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  int buttons = 0;
  bool okButton = false;
  bool windowShown = false;  // whether the window was on screen behind the box
};

// Answers the application-modal message box as soon as one is open.
class MessageAnswerer : public QObject {
 public:
  explicit MessageAnswerer(QWidget* window);
  std::vector<Caught> caught;
  // Runs while a box is open, before it is answered.
  std::function<void()> whileOpen;

 private:
  void Poll();
  QWidget* window_;
  QTimer timer_;
};

class Session {
 public:
  // `dataFile`: the bytes of ZORE.txt, or null for a folder without one.
  explicit Session(const char* dataFile);

  // Load, then the window on screen, as the program starts.
  void Start();

  template <typename W>
  W* Get(const std::string& name) const {
    return view.findChild<W*>(QString::fromStdString(name));
  }
  WindowModel& model() { return form.model(); }

  // The program sets up style and font before it makes the window.
  struct SetUp {
    SetUp() { TalvrinWindow::SetUpApplication(); }
  } setUp;
  QTemporaryDir folder;
  TalvrinWindow view;
  Form form{view};
  MessageAnswerer answerer{&view};
};

QStringList Items(const QComboBox* combo);
QStringList Items(const QListWidget* list);
QStringList Items(const ListControl& list);

// Picks a row of a drop-down list the way a user does: through its pop-up.
void PickWithPopup(QComboBox* combo, int row);
// Selects a row of a list box with the mouse.
void ClickRow(QListWidget* list, int row);

}  // namespace talvrin::gui
