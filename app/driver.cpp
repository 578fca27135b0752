#include "app/driver.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>

#include "common/text.h"

namespace talvrin {

std::string DriverQuote(const std::string& text) {
  std::string q = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '"') {
      q += '\\';
      q += ch;
    } else if (c == '\n') {
      q += "\\n";
    } else if (c == '\r') {
      q += "\\r";
    } else if (c == '\t') {
      q += "\\t";
    } else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      q += hex;
    } else {
      q += ch;
    }
  }
  return q + '"';
}

namespace {

const char* Flag(bool b) { return b ? "1" : "0"; }

std::string Back(const Colour& c) {
  if (!c) return "default";
  char hex[8];
  std::snprintf(hex, sizeof hex, "%06X", *c & 0xFFFFFFu);
  return hex;
}

template <std::size_t N>
std::string Joined(const std::array<std::int16_t, N>& values) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) s += (i ? "," : "") + std::to_string(values[i]);
  return s;
}

// "MechRecords(12)" -> 12; -1 when the text is not of that form.
int RecordIndex(const std::string& name) {
  const std::string head = "MechRecords(";
  if (name.rfind(head, 0) != 0 || name.back() != ')') return -1;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - 1);
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int k = std::stoi(digits);
  return k < kRecords ? k : -1;
}

}  // namespace

Driver::Driver(std::ostream& out, std::string defaultFolder)
    : out_(out), folder_(std::move(defaultFolder)) {}

Driver::~Driver() = default;

void Driver::ShowMessage(Icon icon, const std::string& text) {
  const char* kind = icon == Icon::Critical  ? "critical"
                     : icon == Icon::Warning ? "warning"
                                             : "information";
  out_ << "message " << kind << ' ' << DriverQuote(text) << '\n';
}

void Driver::MoveFocus(const std::string& control) {
  const Control* c = form_ ? form_->model().Find(control) : nullptr;
  if (c && CanTakeFocus(*c)) focus_ = control;
}

bool Driver::CanTakeFocus(const Control& c) const {
  return TakesFocus(c.kind) && c.tab >= 0 && form_->Reachable(c);
}

// The first control that can take the focus with a tab place after
// `afterTab`, wrapping round to the start of the tab order.
void Driver::FocusFirst(int afterTab) {
  const Control* best = nullptr;
  const Control* first = nullptr;
  for (const Control* c : form_->model().Controls()) {
    if (!CanTakeFocus(*c)) continue;
    if (!first || c->tab < first->tab) first = c;
    if (c->tab > afterTab && (!best || c->tab < best->tab)) best = c;
  }
  if (!best) best = first;
  focus_ = best ? best->name : std::string();
}

void Driver::SettleFocus() {
  if (!form_->model().open) {
    focus_.clear();
    return;
  }
  const Control* c = focus_.empty() ? nullptr : form_->model().Find(focus_);
  if (c && CanTakeFocus(*c)) return;
  if (c || !focus_.empty()) FocusFirst(c ? c->tab : -1);
}

void Driver::Error(const std::string& line) {
  out_ << "error " << line << '\n';
  failed_ = true;
}

int Driver::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!Execute(line)) break;
  }
  out_.flush();
  return failed_ ? 1 : 0;
}

bool Driver::Execute(const std::string& line) {
  if (line.empty() || line[0] == '#') return true;
  const std::size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string args = space == std::string::npos ? std::string() : line.substr(space + 1);

  if (verb == "folder") {
    if (form_ || space == std::string::npos)
      Error(line);
    else
      folder_ = args;
    return true;
  }
  if (verb == "start") {
    if (form_ || !args.empty()) {
      Error(line);
      return true;
    }
    form_ = std::make_unique<Form>(*this);
    form_->model().programFolder = folder_;
    form_->Load();
    FocusFirst(-1);
    return true;
  }
  if (!form_) {
    Error(line);
    return true;
  }
  WindowModel& m = form_->model();

  // The control a command names, and what follows its name.
  std::string name = args, rest;
  bool hasRest = false;
  if (verb == "type" || verb == "pick") {
    const std::size_t sp = args.find(' ');
    name = args.substr(0, sp);
    hasRest = sp != std::string::npos;
    rest = hasRest ? args.substr(sp + 1) : std::string();
  }
  Control* c = m.Find(name);

  if (verb == "show") {
    Show(args);
    return true;
  }
  if (verb == "items") {
    if (dynamic_cast<ListControl*>(c))
      Items(name);
    else
      Error(line);
    return true;
  }
  if (verb == "close" && args.empty()) {
    form_->UserClose();
  } else if (verb == "type" && c && c->kind == Kind::TextBox) {
    if (!form_->Reachable(*c)) {
      out_ << "refused " << line << '\n';
    } else {
      focus_ = name;
      form_->UserType(name, rest);
    }
  } else if (verb == "pick" && dynamic_cast<ListControl*>(c) && hasRest) {
    const auto* list = static_cast<ListControl*>(c);
    // A row number, or a negative one, which no list has.
    const bool negative = rest.size() > 1 && rest[0] == '-';
    const std::string digits = negative ? rest.substr(1) : rest;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char ch) { return ch >= '0' && ch <= '9'; })) {
      Error(line);
      return true;
    }
    const int row = negative || digits.size() > 9 ? -1 : std::stoi(digits);
    if (!form_->Reachable(*c) || row < 0 || row >= list->Count()) {
      out_ << "refused " << line << '\n';
    } else {
      focus_ = name;
      form_->UserPick(name, row);
    }
  } else if (verb == "choose" && c && c->kind == Kind::Option) {
    if (!form_->Reachable(*c)) {
      out_ << "refused " << line << '\n';
    } else {
      focus_ = name;
      form_->UserChoose(name);
    }
  } else if (verb == "click" && c && (c->kind == Kind::Button || c->kind == Kind::Menu)) {
    if (!form_->Reachable(*c)) {
      out_ << "refused " << line << '\n';
    } else {
      if (c->kind == Kind::Button) focus_ = name;
      form_->UserClick(name);
    }
  } else {
    Error(line);
    return true;
  }
  if (!m.open) {
    out_ << "closed\n";
    return false;
  }
  SettleFocus();
  return true;
}

void Driver::Show(const std::string& name) {
  const WindowModel& m = form_->model();
  if (name == "iSlotNext") {
    out_ << "iSlotNext=" << Joined(m.iSlotNext) << '\n';
    return;
  }
  if (name == "iGWSlot") {
    out_ << "iGWSlot=" << m.iGWSlot << '\n';
    return;
  }
  if (name == "sGWName") {
    out_ << "sGWName=" << DriverQuote(m.sGWName) << '\n';
    return;
  }
  if (name == "focus") {
    out_ << "focus=" << (focus_.empty() ? "none" : focus_) << '\n';
    return;
  }
  if (name == "frmTalvrin") {
    out_ << "frmTalvrin caption=" << DriverQuote(m.caption) << " open=" << Flag(m.open) << '\n';
    return;
  }
  if (const int k = RecordIndex(name); k >= 0) {
    const MechRecord& r = m.MechRecords[k];
    out_ << name << " sCode=" << DriverQuote(r.sCode) << " sName=" << DriverQuote(r.sName)
         << " iWeight=" << r.iWeight << " iHeat=" << r.iHeat << " iMP1=" << r.iMP1
         << " iMP2=" << r.iMP2 << " iMP3=" << r.iMP3 << " iCData=" << Joined(r.iCData)
         << " iMData=" << Joined(r.iMData) << " sEquip=" << DriverQuote(r.sEquip) << '\n';
    return;
  }
  const Control* c = m.Find(name);
  if (!c) {
    Error("show " + name);
    return;
  }
  out_ << name;
  switch (c->kind) {
    case Kind::TextBox:
      out_ << " text=" << DriverQuote(c->text) << " enabled=" << Flag(c->enabled);
      break;
    case Kind::DropDown: {
      const auto* l = static_cast<const ListControl*>(c);
      out_ << " index=" << l->Index() << " text=" << DriverQuote(l->SelectedText())
           << " count=" << l->Count() << " enabled=" << Flag(c->enabled);
      break;
    }
    case Kind::ListBox: {
      const auto* l = static_cast<const ListControl*>(c);
      out_ << " index=" << l->Index() << " count=" << l->Count() << " enabled=" << Flag(c->enabled);
      break;
    }
    case Kind::Button:
      out_ << " caption=" << DriverQuote(c->caption) << " tip=" << DriverQuote(c->tip)
           << " enabled=" << Flag(c->enabled);
      break;
    case Kind::Option:
      out_ << " value=" << Flag(static_cast<const OptionControl*>(c)->value)
           << " enabled=" << Flag(c->enabled);
      break;
    case Kind::Menu:
      out_ << " caption=" << DriverQuote(c->caption) << " enabled=" << Flag(c->enabled);
      break;
    case Kind::Label:
    case Kind::Frame:
      out_ << " caption=" << DriverQuote(c->caption);
      break;
    case Kind::Panel:
    case Kind::Line:
      break;
  }
  out_ << " visible=" << Flag(c->visible);
  if (c->kind == Kind::DropDown) out_ << " back=" << Back(c->back);
  out_ << '\n';
}

void Driver::Items(const std::string& name) {
  const auto* l = static_cast<const ListControl*>(form_->model().Find(name));
  for (int i = 0; i < l->Count(); ++i)
    out_ << name << '[' << i << "]=" << DriverQuote(l->items[i]) << '\n';
}

}  // namespace talvrin
