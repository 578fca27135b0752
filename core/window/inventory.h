// Every control of the window as data: what it is, where it stands and how it
// starts. The window model makes its controls from these rows in their order,
// which is the order the views create their widgets in.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/window/controls.h"

namespace talvrin {

struct ControlRow {
  std::string name;  // "txtCode", "txtCData(3)", "Line5"
  Kind kind;
  Geometry place = {};  // from the container's top left when there is one
  std::string caption = {};
  std::string tip = {};
  std::string parent = {};
  bool visible = true;
  bool enabled = true;
  // What a screen reader calls the control: `says`, then the names of the
  // controls in `namedBy` (their own accessible name, else their caption),
  // a space between each of those.
  std::string says = {};
  std::vector<std::string> namedBy = {};
  double points = 9;  // a label's font size
  bool imeOn = false;
  Colour back = {};
  bool selected = false;  // an option button
  LineStyle style = LineStyle::Solid;
  std::vector<std::string> shortcuts = {};  // a menu command
};

// In creation order.
const std::vector<ControlRow>& Inventory();

// The controls that Tab walks, first to last.
std::span<const char* const> TabOrderNames();

}  // namespace talvrin
