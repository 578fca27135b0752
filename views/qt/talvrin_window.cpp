#include "views/qt/talvrin_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "views/qt/control_widgets.h"
#include "views/qt/force_dialog_window.h"
#include "views/qt/program_font.h"
#include "views/qt/talvrin_style.h"

namespace talvrin {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The model's label font, in the program's one family.
QFont ModelLabelFont(const LabelFont& f) {
  QFont font = LabelQFont(f.points);
  font.setBold(f.bold);
  return font;
}

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Information:
      break;
  }
  return QMessageBox::Information;
}

// The client area below the menu bar; the lines of the form are painted on
// it, under the controls, as the form's own graphics always were.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;
  void AddLine(const LineControl* line) { lines_.push_back(line); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (const LineControl* l : lines_) {
      if (!l->visible) continue;
      const QPalette::ColorRole role = l->style == LineStyle::Shadow      ? QPalette::Dark
                                       : l->style == LineStyle::Highlight ? QPalette::Light
                                                                          : QPalette::WindowText;
      const Geometry& g = l->geometry;
      DeviceLine(p, g.left, g.top, g.x2, g.y2, palette().color(role));
    }
  }

 private:
  std::vector<const LineControl*> lines_;
};

// A captioned frame drawn as an etched rule, as the form's frames always
// looked; the styled group box also costs a picture and a pool of threads on
// its first paint.
class EtchedFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    const QFontMetrics fm = fontMetrics();
    const int top = fm.height() / 2;
    // Dark and light outlines a device pixel apart, the light one inside.
    const QRect r(0, top, width(), height() - top);
    const QColor dark = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
    DeviceRect(p, r.adjusted(0, 0, -1, -1), dark, dark);
    DeviceRect(p, r.adjusted(1, 1, 0, 0), light, light);
    const QString text = title();
    if (text.isEmpty()) return;
    const QRect caption(8, 0, fm.horizontalAdvance(text) + 4, fm.height());
    p.fillRect(caption, pal.color(QPalette::Window));
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, text);
  }
};

int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

TalvrinWindow::TalvrinWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  SetUpApplication();
  frameWatch_.setInterval(25);
  connect(&frameWatch_, &QTimer::timeout, this, [this] { WatchFrame(); });
}

void TalvrinWindow::SetUpApplication() {
  static bool done = false;
  if (done) return;
  done = true;
  QApplication::setStyle(new TalvrinStyle);
  // The only window: its font is the program's, message boxes and tool tips
  // included. Set before any widget exists, no widget has to follow a change.
  QApplication::setFont(ProgramFont());
  // The menu bar belongs in the window; asking the desktop for a global one
  // also costs a session-bus round trip at start-up.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QAccessible::installFactory(&Panel::Accessible);
}

TalvrinWindow::~TalvrinWindow() {
  // The form usually goes first; nothing may reach it from here on.
  form_ = nullptr;
  // The widgets go after this part of the window; their focus moves must
  // not reach it.
  disconnect(qApp, nullptr, this, nullptr);
  for (Binding& b : bindings_) {
    if (b.widget) b.widget->disconnect(this);
    if (b.action) b.action->disconnect(this);
  }
}

void TalvrinWindow::Attach(Form& form) {
  form_ = &form;
  Build();
  closeWatch_ = WatchCloseRequests(*this, form);
}

void TalvrinWindow::Build() {
  WindowModel& m = form_->model();
  setWindowTitle(Q(m.caption));

  setObjectName("frmTalvrin");
  auto* client = new ClientArea;
  client->setObjectName("client");
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  // The window's size follows its parts; the user cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  modeGroup_ = new QButtonGroup(this);
  modeGroup_->setExclusive(true);

  bindings_.reserve(m.Controls().size());
  auto add = [&](Control* c, QWidget* parent) {
    Binding b;
    b.control = c;
    b.widget = Create(*c, parent);
    bindings_.push_back(std::move(b));
  };
  // Containers first: everything else lies over them or inside them.
  for (Control* c : m.Controls())
    if (c->kind == Kind::Frame || c->kind == Kind::Panel) add(c, client);
  for (Control* c : m.Controls()) {
    switch (c->kind) {
      case Kind::Frame:
      case Kind::Panel:
        break;
      case Kind::Line:
        client->AddLine(static_cast<const LineControl*>(c));
        break;
      case Kind::Menu:
      case Kind::Submenu: {
        // A drop-down menu's commands go into it, the others onto the bar.
        QAction* action = nullptr;
        if (c->kind == Kind::Submenu) {
          QMenu* menu = menuBar()->addMenu(Q(c->caption));
          menu->setObjectName(Q(c->name));
          action = menu->menuAction();
        } else {
          action = new QAction(Q(c->caption), this);
          QMenu* menu = nullptr;
          for (const Binding& b : bindings_)
            if (b.action && b.control->name == c->parent) menu = b.action->menu<QMenu*>();
          if (menu)
            menu->addAction(action);
          else
            menuBar()->addAction(action);
        }
        action->setObjectName(Q(c->name));
        for (const std::string& keys : c->shortcuts)
          action->setShortcuts(action->shortcuts() << QKeySequence(Q(keys)));
        Binding b;
        b.control = c;
        b.action = action;
        bindings_.push_back(std::move(b));
        break;
      }
      case Kind::TextBox:
      case Kind::DropDown:
      case Kind::ListBox:
      case Kind::Button:
      case Kind::Option:
      case Kind::Label:
        add(c, c->parent.empty() ? client : WidgetFor(c->parent));
        break;
    }
  }
  for (Binding& b : bindings_) {
    Connect(b);
    // Tab, Shift+Tab, Enter and the arrows between the options are the
    // window's keys, not the control's.
    if (b.widget && TakesFocus(b.control->kind)) b.widget->installEventFilter(this);
  }
  SetTabOrder();
  // The user moves the focus too (Tab, a click); the model follows.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!form_ || refreshing_ || !now) return;
    for (const Binding& b : bindings_)
      if (b.widget == now) {
        // Refused during a handler: the next refresh puts the focus back.
        const bool moved = form_->UserFocus(b.control->name) == UserResult::Done;
        shownFocus_ = moved ? form_->model().focus : std::string();
      }
  });
  // F10 takes the keyboard to the menu bar, as Alt does.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] { ToggleMenuKeyboard(); });
  Refresh();
}

void TalvrinWindow::ToggleMenuKeyboard() {
  // The menu bar's own Alt handling: a lone Alt pressed and released. (A
  // key event of Alt reports Alt held when it was not, and the reverse.)
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(this, &press);
  QCoreApplication::sendEvent(this, &release);
}

QWidget* TalvrinWindow::Create(Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case Kind::TextBox:
      // Only the name takes Japanese input.
      w = new TextBox(static_cast<TextBoxControl&>(c).imeOn, parent);
      break;
    case Kind::DropDown:
      w = new DropDown(parent);
      break;
    case Kind::ListBox: {
      auto* list = new ListBox(parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      // Slot texts are cut at the edge, not shortened or scrolled sideways.
      list->setTextElideMode(Qt::ElideNone);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      w = list;
      break;
    }
    case Kind::Button:
      w = new QPushButton(parent);
      break;
    case Kind::Option: {
      auto* option = new QRadioButton(parent);
      modeGroup_->addButton(option);
      w = option;
      break;
    }
    case Kind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setFont(ModelLabelFont(static_cast<LabelControl&>(c).font));
      w = label;
      break;
    }
    case Kind::Frame:
      w = new EtchedFrame(parent);
      break;
    case Kind::Panel:
      w = new Panel(parent);
      break;
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      return nullptr;
  }
  w->setObjectName(Q(c.name));
  if (!c.accessibleName.empty()) w->setAccessibleName(Q(c.accessibleName));
  const Geometry& g = c.geometry;
  w->setGeometry(g.left, g.top, g.width, g.height);
  return w;
}

template <typename F>
void TalvrinWindow::Act(F&& userAction) {
  if (!form_ || refreshing_) return;
  userAction(*form_);
  Refresh();
}

bool TalvrinWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !form_) return QMainWindow::eventFilter(watched, event);
  const auto* k = static_cast<QKeyEvent*>(event);
  const auto mods = k->modifiers() & ~Qt::KeypadModifier;
  std::optional<Key> key;
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
      key = Key::ShiftTab;
    else if (k->key() == Qt::Key_Tab)
      key = Key::Tab;
    else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier &&
             Form::CountsKeyPress(Key::Enter, k->isAutoRepeat()))
      key = Key::Enter;
    else if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && mods == Qt::NoModifier)
      key = k->key() == Qt::Key_Left ? Key::Left : Key::Right;
  }
  // Where a control keeps these keys for itself (a text box's own undo),
  // they still reach the sheet's undo and redo.
  if (k->key() == Qt::Key_Z && mods == Qt::ControlModifier) key = Key::CtrlZ;
  if (k->key() == Qt::Key_Y && mods == Qt::ControlModifier) key = Key::CtrlY;
  if (k->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
    key = Key::CtrlShiftZ;
  if (!key) return QMainWindow::eventFilter(watched, event);
  UserResult result = UserResult::Refused;
  Act([&](Form& f) {
    // The key was pressed where the keyboard is: the model's focus follows.
    for (const Binding& b : bindings_)
      if (b.widget == watched && f.model().focus != b.control->name) f.UserFocus(b.control->name);
    result = f.UserKey(*key);
  });
  // Enter outside a button, an arrow outside the options: the control's own.
  return result != UserResult::NoSuchControl;
}

void TalvrinWindow::Connect(Binding& b) {
  const std::string name = b.control->name;
  switch (b.control->kind) {
    case Kind::TextBox:
      connect(static_cast<QLineEdit*>(b.widget), &QLineEdit::textEdited, this,
              [this, name](const QString& text) {
                Act([&](Form& f) { f.UserType(name, text.toStdString()); });
              });
      break;
    case Kind::DropDown:
      // activated comes from the user only; the program's changes are its own.
      connect(static_cast<QComboBox*>(b.widget), &QComboBox::activated, this,
              [this, name](int row) { Act([&](Form& f) { f.UserPick(name, row); }); });
      break;
    case Kind::ListBox: {
      auto* list = static_cast<QListWidget*>(b.widget);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, name, list] {
        const int row = SelectedRow(list);
        Act([&](Form& f) {
          if (row >= 0) f.UserPick(name, row);
        });
      });
      break;
    }
    case Kind::Button:
      connect(static_cast<QPushButton*>(b.widget), &QPushButton::clicked, this,
              [this, name] { Act([&](Form& f) { f.UserClick(name); }); });
      break;
    case Kind::Option:
      connect(static_cast<QRadioButton*>(b.widget), &QRadioButton::clicked, this,
              [this, name] { Act([&](Form& f) { f.UserChoose(name); }); });
      break;
    case Kind::Menu:
      connect(b.action, &QAction::triggered, this,
              [this, name] { Act([&](Form& f) { f.UserClick(name); }); });
      break;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Panel:
    case Kind::Line:
    case Kind::Submenu:
      break;
  }
}

void TalvrinWindow::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const Control* c : form_->model().TabOrder()) {
    QWidget* w = WidgetFor(c->name);
    if (previous && w) setTabOrder(previous, w);
    if (w) previous = w;
  }
}

void TalvrinWindow::Load() {
  form_->Load();
  Refresh();
}

QWidget* TalvrinWindow::WidgetFor(const std::string& control) const {
  for (const Binding& b : bindings_)
    if (b.control->name == control) return b.widget;
  return nullptr;
}

void TalvrinWindow::Refresh() {
  if (!form_) return;
  refreshing_ = true;
  const QString title = Q(form_->model().caption);
  if (windowTitle() != title) setWindowTitle(title);
  for (Binding& b : bindings_) RefreshOne(b);
  const std::string& focus = form_->model().focus;
  if (focus != shownFocus_) {
    if (QWidget* w = WidgetFor(focus)) w->setFocus(Qt::OtherFocusReason);
    shownFocus_ = focus;
  }
  refreshing_ = false;
}

void TalvrinWindow::RefreshOne(Binding& b) {
  const Control& c = *b.control;
  if (b.action) {
    const QSignalBlocker block(b.action);
    const QString caption = Q(c.caption);
    if (b.action->text() != caption) b.action->setText(caption);
    if (b.action->isVisible() != c.visible) b.action->setVisible(c.visible);
    if (b.action->isEnabled() != c.enabled) b.action->setEnabled(c.enabled);
    return;
  }
  QWidget* w = b.widget;
  if (!w) return;
  const QSignalBlocker block(w);

  switch (c.kind) {
    case Kind::TextBox: {
      auto* edit = static_cast<QLineEdit*>(w);
      const QString text = Q(c.text);
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case Kind::DropDown: {
      auto* combo = static_cast<QComboBox*>(w);
      const auto& list = static_cast<const ListControl&>(c);
      if (b.items != list.items) {
        combo->clear();
        QStringList rows;
        rows.reserve(list.Count());
        for (const std::string& item : list.items) rows << Q(item);
        combo->addItems(rows);
        b.items = list.items;
      }
      if (combo->currentIndex() != list.Index()) combo->setCurrentIndex(list.Index());
      if (b.back != c.back) {
        static_cast<DropDown*>(combo)->SetBack(c.back);
        b.back = c.back;
      }
      break;
    }
    case Kind::ListBox: {
      auto* widget = static_cast<QListWidget*>(w);
      const auto& list = static_cast<const ListControl&>(c);
      if (b.items != list.items) {
        if (widget->count() == list.Count()) {
          for (int i = 0; i < list.Count(); ++i)
            if (b.items[i] != list.items[i]) widget->item(i)->setText(Q(list.items[i]));
        } else {
          widget->clear();
          QStringList rows;
          rows.reserve(list.Count());
          for (const std::string& item : list.items) rows << Q(item);
          widget->addItems(rows);
        }
        b.items = list.items;
      }
      if (SelectedRow(widget) != list.Index()) {
        if (list.Index() < 0) {
          widget->clearSelection();
          widget->setCurrentRow(-1);
        } else {
          widget->setCurrentRow(list.Index());
        }
      }
      break;
    }
    case Kind::Button: {
      auto* button = static_cast<QPushButton*>(w);
      const QString caption = Q(c.caption), tip = Q(c.tip);
      if (button->text() != caption) button->setText(caption);
      if (button->toolTip() != tip) {
        button->setToolTip(tip);
        button->setAccessibleDescription(tip);
      }
      break;
    }
    case Kind::Option: {
      auto* option = static_cast<QRadioButton*>(w);
      const QString caption = Q(c.caption);
      if (option->text() != caption) option->setText(caption);
      const bool value = static_cast<const OptionControl&>(c).value;
      if (option->isChecked() != value) {
        // An exclusive group refuses to uncheck its last button by itself.
        modeGroup_->setExclusive(false);
        option->setChecked(value);
        modeGroup_->setExclusive(true);
      }
      break;
    }
    case Kind::Label: {
      auto* label = static_cast<QLabel*>(w);
      const QString caption = Q(c.caption);
      if (label->text() != caption) label->setText(caption);
      break;
    }
    case Kind::Frame: {
      auto* frame = static_cast<QGroupBox*>(w);
      const QString caption = Q(c.caption);
      if (frame->title() != caption) frame->setTitle(caption);
      break;
    }
    case Kind::Panel:
    case Kind::Line:
    case Kind::Menu:
    case Kind::Submenu:
      break;
  }
  if (w->isHidden() == c.visible) w->setVisible(c.visible);
  if (w->isEnabledTo(w->parentWidget()) != c.enabled) w->setEnabled(c.enabled);
}

void TalvrinWindow::ShowMessage(Icon icon, const std::string& text) {
  // The window behind the box shows what the handler has done so far.
  Refresh();
  QMessageBox box(ToQt(icon), kMessageTitle, Q(text), QMessageBox::Ok, this);
  // A window manager cuts a caption that a short box has no room for beside
  // its buttons; a strut keeps the box wider than caption and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(MessageWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
}

void TalvrinWindow::ShowForceDialog(ForceDialog& dialog) {
  Refresh();
  ForceDialogWindow window(dialog, this);
  window.exec();
}

int TalvrinWindow::MessageWidth() const {
  // Title bars use a bold font, often larger; room for an icon and three
  // buttons about as wide as the bar is high.
  QFont title = font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.25);
  const QFontMetrics fm(title);
  return fm.horizontalAdvance(QString::fromLatin1(kMessageTitle)) + 4 * 2 * fm.height();
}

void TalvrinWindow::MoveFocus(const std::string&) {
  // The model holds the new focus; the handler may just have shown or
  // enabled the control that takes it.
  Refresh();
}

void TalvrinWindow::CentreWindow() {
  // Before the first show the frame is not known yet; centre on the window's
  // own size now and again once a window manager has framed it.
  layout()->activate();
  CentreOn(frameGeometry().size());
}

void TalvrinWindow::CentreOn(QSize frame) {
  const QScreen* s = screen();
  if (!s) return;
  const QRect g = s->geometry();
  const double top = g.y() + (g.height() - frame.height()) / 2.0;
  const double left = g.x() + (g.width() - frame.width()) / 2.0;
  move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
  centredSize_ = frame;
}

void TalvrinWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || !centredSize_.isValid() || frameWatch_.isActive()) return;
  // Some platforms know the frame at once; a window manager tells it later.
  frameChecks_ = 0;
  WatchFrame();
  if (frameChecks_ > 0) frameWatch_.start();
}

void TalvrinWindow::WatchFrame() {
  const QSize frame = frameGeometry().size();
  if (frame != centredSize_) {
    CentreOn(frame);
    frameWatch_.stop();
  } else if (++frameChecks_ >= 40) {
    frameWatch_.stop();  // no frame came: nothing to correct
  }
}

void TalvrinWindow::CloseWindow() {
  frameWatch_.stop();
  if (!inCloseEvent_) close();
  QCoreApplication::exit(0);
}

void TalvrinWindow::closeEvent(QCloseEvent* event) {
  if (form_ && form_->model().open) {
    inCloseEvent_ = true;
    form_->UserClose();
    inCloseEvent_ = false;
    // Asked during a handler: the window closes once the handler has ended.
    if (form_->model().open) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace talvrin
