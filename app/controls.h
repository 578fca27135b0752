// The state of the window's controls, held without any toolkit so that the
// logic runs the same under the Qt window, the scripted driver and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvrin {

enum class Kind { TextBox, DropDown, ListBox, Button, Option, Label, Frame, Panel, Line, Menu };

// The kinds of control that can hold the input focus.
inline bool TakesFocus(Kind kind) {
  return kind == Kind::TextBox || kind == Kind::DropDown || kind == Kind::ListBox ||
         kind == Kind::Button || kind == Kind::Option;
}

// 0xRRGGBB; empty means the platform's normal colour.
using Colour = std::optional<std::uint32_t>;

struct Geometry {
  int left = 0, top = 0, width = 0, height = 0;
  int x2 = 0, y2 = 0;  // end point, for lines only
};

// What every control has; the view reads `name`, `kind`, geometry and tab
// place to build itself.
struct Control {
  std::string name;
  Kind kind{};
  Geometry geometry;
  int tab = -1;           // -1: not in the tab order
  std::string parent;     // container name, empty for the client area
  double fontPoints = 0;  // labels: 9 or 11.25
  bool visible = true;
  bool enabled = true;
  std::string caption;  // buttons, options, labels, frames, menus
  std::string tip;      // buttons
  std::string text;     // text boxes
  Colour back;          // drop-down lists
  bool imeOn = false;   // text boxes: Japanese input (hiragana)
  // What a screen reader names the control by: the label a sighted user
  // reads beside it. Empty: the control's own caption.
  std::string accessibleName;

  virtual ~Control() = default;
};

// A list box or a drop-down list: rows and one selected row (-1 for none).
struct ListControl : Control {
  std::vector<std::string> items;

  int Index() const { return index_; }
  int Count() const { return static_cast<int>(items.size()); }
  // Text of the selected row, empty when none is selected.
  std::string SelectedText() const;
  // Drop-down lists raise their Click only when the index really changes;
  // list boxes have no Click.
  void SetIndex(int index);
  void Add(std::string item) { items.push_back(std::move(item)); }
  void RemoveAt(int row);
  void Clear();

  std::function<void()> onClick;

 private:
  int index_ = -1;
};

struct ButtonControl : Control {
  std::function<void()> onClick;
};

struct OptionControl : Control {
  bool value = false;
  std::function<void()> onClick;
};

}  // namespace talvrin
