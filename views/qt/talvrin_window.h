// frmTalvrin on screen: a Qt view of the window model. The model decides
// everything; this class builds one widget per control, passes what the user
// does to the Form and copies the model back into the widgets afterwards.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/form/form.h"
#include "views/qt/close_request.h"

class QAction;
class QButtonGroup;

namespace talvrin {

class TalvrinWindow : public QMainWindow, public FormServices {
 public:
  TalvrinWindow();
  ~TalvrinWindow() override;

  // The application's style, font and accessibility for the window; call
  // before any widget is made (the window calls it too, late).
  static void SetUpApplication();

  // Builds the widgets from the form's controls; call once, before Load.
  void Attach(Form& form);
  // The window's Load event, then the widgets brought up to date.
  void Load();
  // Copies the model into every widget whose state differs from it.
  void Refresh();

  // The widget that shows a control (null for menu commands and lines).
  QWidget* WidgetFor(const std::string& control) const;
  QWidget* clientArea() const { return centralWidget(); }

  void ShowMessage(Icon icon, const std::string& text) override;
  void MoveFocus(const std::string& control) override;
  void CentreWindow() override;
  void CloseWindow() override;
  // Defined with the printing code, in record_sheet_printer.cpp.
  PrintOutcome PrintRecordSheet(const Page& page) override;
  // QClipboard and a QFileDialog, in text_output.cpp.
  PrintOutcome CopyText(const std::string& text) override;
  std::optional<std::string> AskTextPath(const std::string& name) override;
  PrintOutcome PrintPages(const std::vector<Page>& pages) override;
  // The dialog 部隊の記録シート, made now and run modal.
  void ShowForceDialog(ForceDialog& dialog) override;

  // Least width of a message box, so that its caption shows whole.
  int MessageWidth() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Binding {
    Control* control = nullptr;
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    std::vector<std::string> items;  // rows last put into a list
    Colour back;                     // background last applied
  };

  void Build();
  QWidget* Create(Control& c, QWidget* parent);
  void Connect(Binding& b);
  void SetTabOrder();
  // Runs one user entry point of the Form, then refreshes.
  template <typename F>
  void Act(F&& userAction);
  void RefreshOne(Binding& b);
  void CentreOn(QSize frame);
  void WatchFrame();
  void ToggleMenuKeyboard();

  Form* form_ = nullptr;
  std::vector<Binding> bindings_;
  QButtonGroup* modeGroup_ = nullptr;
  QTimer frameWatch_;
  int frameChecks_ = 0;
  QSize centredSize_;
  std::string shownFocus_;  // the model's focus as last given to a widget
  bool refreshing_ = false;
  bool inCloseEvent_ = false;
  std::unique_ptr<QAbstractNativeEventFilter> closeWatch_;
};

}  // namespace talvrin
