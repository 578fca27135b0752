// The state of the window's controls, held without any toolkit so that the
// logic runs the same under the Qt window, the scripted driver and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvrin {

enum class Kind {
  TextBox,
  DropDown,
  ListBox,
  Button,
  Option,
  Label,
  Frame,
  Panel,
  Line,
  Menu,
  // A drop-down menu on the menu bar: the menu commands whose parent it is
  // are its items.
  Submenu,
};

// The kinds of control that can hold the input focus.
inline bool TakesFocus(Kind kind) {
  return kind == Kind::TextBox || kind == Kind::DropDown || kind == Kind::ListBox ||
         kind == Kind::Button || kind == Kind::Option;
}

// 0xRRGGBB; empty means the platform's normal colour.
using Colour = std::optional<std::uint32_t>;
inline constexpr std::uint32_t kLightCyan = 0xC0FFFF;
inline constexpr std::uint32_t kLightGrey = 0xE0E0E0;

struct Geometry {
  int left = 0, top = 0, width = 0, height = 0;
  int x2 = 0, y2 = 0;  // end point, for lines only
};

// What every control has; the view reads `name`, `kind`, geometry and tab
// place to build itself. The kind is fixed by the control's type.
struct Control {
  const Kind kind;
  std::string name;
  Geometry geometry;
  int tab = -1;        // -1: not in the tab order
  std::string parent;  // container name, empty for the client area
  bool visible = true;
  bool enabled = true;
  std::string caption;  // buttons, options, labels, frames, menus
  std::string tip;      // buttons
  // Menu commands: the keys that also run it ("Ctrl+Z"), the menu showing
  // the first.
  std::vector<std::string> shortcuts;
  std::string text;  // text boxes
  Colour back;       // drop-down lists
  // What a screen reader names the control by: the label a sighted user
  // reads beside it. Empty: the control's own caption.
  std::string accessibleName;

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

 protected:
  explicit Control(Kind k) : kind(k) {}
};

struct TextBoxControl : Control {
  TextBoxControl() : Control(Kind::TextBox) {}
  bool imeOn = false;  // Japanese input (hiragana)
};

// A list box or a drop-down list: rows and one selected row (-1 for none).
struct ListControl : Control {
  std::vector<std::string> items;

  int Index() const { return index_; }
  int Count() const { return static_cast<int>(items.size()); }
  // Text of the selected row, empty when none is selected.
  std::string SelectedText() const;
  // A changed index raises the drop-down list's Click; list boxes have none.
  void SetIndex(int index);
  void Add(std::string item) { items.push_back(std::move(item)); }
  void RemoveAt(int row);
  void Clear();
  // The selection put back as it was: no Click, since what the Click would
  // change is put back with it.
  void RestoreIndex(int index) { index_ = index; }

 protected:
  using Control::Control;
  virtual void IndexChanged() {}

 private:
  int index_ = -1;
};

struct DropDownControl : ListControl {
  DropDownControl() : ListControl(Kind::DropDown) {}
  std::function<void()> onClick;

 protected:
  void IndexChanged() override {
    if (onClick) onClick();
  }
};

struct ListBoxControl : ListControl {
  ListBoxControl() : ListControl(Kind::ListBox) {}
};

// What a click runs: push buttons and menu commands.
struct CommandControl : Control {
  std::function<void()> onClick;

 protected:
  using Control::Control;
};

struct ButtonControl : CommandControl {
  ButtonControl() : CommandControl(Kind::Button) {}
};

struct MenuControl : CommandControl {
  MenuControl() : CommandControl(Kind::Menu) {}
};

struct SubmenuControl : Control {
  SubmenuControl() : Control(Kind::Submenu) {}
};

struct OptionControl : Control {
  OptionControl() : Control(Kind::Option) {}
  bool value = false;
  std::function<void()> onClick;
};

struct LabelFont {
  const char* family = "ＭＳ Ｐゴシック";
  double points = 9;
  bool bold = true;
};

struct LabelControl : Control {
  LabelControl() : Control(Kind::Label) {}
  LabelFont font;
};

struct FrameControl : Control {
  FrameControl() : Control(Kind::Frame) {}
};

struct PanelControl : Control {
  PanelControl() : Control(Kind::Panel) {}
};

// Solid in the text colour, or one half of an etched rule: its dark shadow
// or its light highlight.
enum class LineStyle { Solid, Shadow, Highlight };

struct LineControl : Control {
  LineControl() : Control(Kind::Line) {}
  LineStyle style = LineStyle::Solid;
};

}  // namespace talvrin
