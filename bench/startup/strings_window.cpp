// The yardstick for what the window's text costs: one widget of the window's
// size that paints, with QPainter and in the program's fonts, every string
// the window shows in its first frame, each at its control's place. What the
// program takes beyond this is what its widgets cost.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "core/form/form.h"
#include "views/qt/program_font.h"

namespace {

using talvrin::Control;
using talvrin::Kind;

QString Q(const std::string& s) { return QString::fromStdString(s); }

class Strings : public QWidget {
 public:
  explicit Strings(const talvrin::WindowModel& m) : m_(m) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont plain = talvrin::ProgramFont();
    p.setFont(plain);
    p.drawText(QRect(4, 0, 200, menuHeight), Qt::AlignVCenter, "保存  終了");
    p.translate(0, menuHeight);
    for (const Control* c : m_.Controls()) {
      if (!c->visible || c->kind == Kind::Line || c->kind == Kind::Menu || c->kind == Kind::Submenu)
        continue;
      QRect r(c->geometry.left, c->geometry.top, c->geometry.width, c->geometry.height);
      if (!c->parent.empty()) {
        const Control* parent = m_.Find(c->parent);
        r.translate(parent->geometry.left, parent->geometry.top);
      }
      QStringList texts;
      switch (c->kind) {
        case Kind::TextBox:
          texts << Q(c->text);
          break;
        case Kind::DropDown:
          texts << Q(static_cast<const talvrin::ListControl*>(c)->SelectedText());
          break;
        case Kind::ListBox:
          for (const std::string& item : static_cast<const talvrin::ListControl*>(c)->items)
            texts << Q(item);
          break;
        case Kind::Button:
        case Kind::Option:
        case Kind::Label:
        case Kind::Frame:
        case Kind::Panel:
        case Kind::Line:
        case Kind::Menu:
        case Kind::Submenu:
          texts << Q(c->caption);
          break;
      }
      p.setFont(c->kind == Kind::Label
                    ? talvrin::LabelQFont(static_cast<const talvrin::LabelControl*>(c)->font.points)
                    : plain);
      const int line = p.fontMetrics().height();
      for (int i = 0; i < texts.size(); ++i)
        p.drawText(r.adjusted(2, 2 + i * line, 0, 0), Qt::AlignLeft | Qt::AlignTop, texts[i]);
    }
  }

 private:
  static constexpr int menuHeight = 18;
  const talvrin::WindowModel& m_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setFont(talvrin::ProgramFont());
  talvrin::NoWindow quiet;
  talvrin::Form form(quiet);
  form.dataFile().folder = ".";
  form.Load();
  Strings window(form.model());
  window.setWindowTitle("strings_window");
  window.setFixedSize(728, 656 + 18);
  window.show();
  return QApplication::exec();
}
