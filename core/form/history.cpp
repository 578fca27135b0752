#include "core/form/history.h"

#include <utility>

namespace talvrin {

namespace {

enum Flag : std::uint8_t { kVisible = 1, kEnabled = 2, kValue = 4 };

std::uint8_t FlagsOf(const Control& c) {
  std::uint8_t f = (c.visible ? kVisible : 0) | (c.enabled ? kEnabled : 0);
  if (c.kind == Kind::Option && static_cast<const OptionControl&>(c).value) f |= kValue;
  return f;
}

// Every part of the sheet a snapshot holds, in the order of the controls:
// `visit` sees each control's flags, text, rows and selection where it has
// them, and stops the walk by returning false.
template <typename Model, typename Visit>
bool Walk(Model& m, Visit&& visit) {
  for (Control* c : m.Controls()) {
    // Whether there is a step to take is the history's, not the sheet's.
    if (c == &m.mnuUndo || c == &m.mnuRedo) continue;
    if (!visit.Flags(*c)) return false;
    switch (c->kind) {
      case Kind::TextBox:
        if (!visit.Text(*c)) return false;
        break;
      case Kind::ListBox:
        if (!visit.Rows(static_cast<ListControl&>(*c))) return false;
        [[fallthrough]];
      case Kind::DropDown:
        if (!visit.Index(static_cast<ListControl&>(*c))) return false;
        break;
      case Kind::Button:
      case Kind::Option:
      case Kind::Label:
      case Kind::Frame:
      case Kind::Panel:
      case Kind::Line:
      case Kind::Menu:
      case Kind::Submenu:
        break;
    }
  }
  return true;
}

std::size_t StringBytes(const std::string& s) {
  // Beyond the object itself, a string longer than its inline room holds a
  // block of its capacity and a terminator.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

std::size_t SheetSnapshot::Bytes() const {
  std::size_t n = sizeof *this + texts.capacity() * sizeof(std::string) +
                  rows.capacity() * sizeof(rows[0]) + indexes.capacity() * sizeof(int) +
                  flags.capacity() + StringBytes(fitting.sGWName);
  for (const std::string& t : texts) n += StringBytes(t);
  for (const auto& list : rows) {
    n += list.capacity() * sizeof(std::string);
    for (const std::string& r : list) n += StringBytes(r);
  }
  return n;
}

SheetSnapshot CaptureSheet(const WindowModel& m, const SlotState& st) {
  SheetSnapshot s;
  s.flags.reserve(m.Controls().size());
  struct {
    SheetSnapshot& s;
    bool Flags(const Control& c) {
      s.flags.push_back(FlagsOf(c));
      return true;
    }
    bool Text(const Control& c) {
      s.texts.push_back(c.text);
      return true;
    }
    bool Rows(const ListControl& l) {
      s.rows.push_back(l.items);
      return true;
    }
    bool Index(const ListControl& l) {
      s.indexes.push_back(l.Index());
      return true;
    }
  } capture{s};
  Walk(m, capture);
  s.fitting = st;
  return s;
}

bool SheetMatches(const SheetSnapshot& s, const WindowModel& m, const SlotState& st) {
  if (st.iSlotNext != s.fitting.iSlotNext || st.iGWSlot != s.fitting.iGWSlot ||
      st.sGWName != s.fitting.sGWName)
    return false;
  struct {
    const SheetSnapshot& s;
    std::size_t flag = 0, text = 0, rows = 0, index = 0;
    bool Flags(const Control& c) { return flag < s.flags.size() && s.flags[flag++] == FlagsOf(c); }
    bool Text(const Control& c) { return text < s.texts.size() && s.texts[text++] == c.text; }
    bool Rows(const ListControl& l) { return rows < s.rows.size() && s.rows[rows++] == l.items; }
    bool Index(const ListControl& l) {
      return index < s.indexes.size() && s.indexes[index++] == l.Index();
    }
  } compare{s};
  return Walk(m, compare);
}

void RestoreSheet(const SheetSnapshot& s, WindowModel& m, SlotState& st) {
  struct {
    const SheetSnapshot& s;
    std::size_t flag = 0, text = 0, rows = 0, index = 0;
    bool Flags(Control& c) {
      const std::uint8_t f = s.flags.at(flag++);
      c.visible = f & kVisible;
      c.enabled = f & kEnabled;
      if (c.kind == Kind::Option) static_cast<OptionControl&>(c).value = f & kValue;
      return true;
    }
    bool Text(Control& c) {
      c.text = s.texts.at(text++);
      return true;
    }
    bool Rows(ListControl& l) {
      l.items = s.rows.at(rows++);
      return true;
    }
    bool Index(ListControl& l) {
      l.RestoreIndex(s.indexes.at(index++));
      return true;
    }
  } restore{s};
  Walk(m, restore);
  st = s.fitting;
}

void History::Push(SheetSnapshot before) {
  forward_.clear();
  back_.push_back(std::move(before));
  if (back_.size() > kSteps) back_.pop_front();
}

SheetSnapshot History::Undo(SheetSnapshot now) {
  SheetSnapshot then = std::move(back_.back());
  back_.pop_back();
  forward_.push_back(std::move(now));
  return then;
}

SheetSnapshot History::Redo(SheetSnapshot now) {
  SheetSnapshot then = std::move(forward_.back());
  forward_.pop_back();
  back_.push_back(std::move(now));
  return then;
}

void History::Clear() {
  back_.clear();
  forward_.clear();
}

}  // namespace talvrin
