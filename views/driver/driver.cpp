#include "views/driver/driver.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>

#include "core/common/text.h"
#include "core/form/sheet_file.h"
#include "core/mechfile/fields.h"
#include "core/mechfile/mechfile.h"
#include "core/mechfile/output_file.h"
#include "core/recordsheet/readout.h"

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

// A stored design member by member, as MechRecord declares them; the
// elements of an array member joined by commas.
std::string RecordLine(const MechRecord& r) {
  std::string line;
  for (int k = 0; k < kMembers; ++k) {
    const auto member = static_cast<Member>(k);
    std::string value;
    bool first = true;
    for (const RecordField& f : kRecordFields) {
      if (f.member != member) continue;
      if (!first) value += ',';
      first = false;
      value += IsNumber(f) ? std::to_string(NumberOf(r, f)) : DriverQuote(TextOf(r, f));
    }
    line += std::string(" ") + MemberName(member) + "=" + value;
  }
  return line + " sEquip=" + DriverQuote(r.sEquip);
}

// "row" or "-row" -> the row, -1 for one no list has; empty when not a number.
std::optional<int> RowNumber(const std::string& text) {
  const bool negative = text.size() > 1 && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  return negative || digits.size() > 9 ? -1 : std::stoi(digits);
}

// "Tab", "Shift+Tab", "Enter", "Left", "Right", "Ctrl+Z", "Ctrl+Y",
// "Ctrl+Shift+Z" -> the key.
std::optional<Key> KeyNamed(const std::string& name) {
  if (name == "Tab") return Key::Tab;
  if (name == "Shift+Tab") return Key::ShiftTab;
  if (name == "Enter") return Key::Enter;
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  if (name == "Ctrl+Z") return Key::CtrlZ;
  if (name == "Ctrl+Y") return Key::CtrlY;
  if (name == "Ctrl+Shift+Z") return Key::CtrlShiftZ;
  return std::nullopt;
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

void Driver::ShowForceDialog(ForceDialog& dialog) {
  out_ << "dialog " << DriverQuote(ForceDialog::kTitle) << " opened\n";
  std::string line;
  while (dialog.open() && in_ && std::getline(*in_, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!DialogCommand(dialog, line)) Execute(line);
  }
  dialog.UserClose();
  out_ << "dialog " << DriverQuote(ForceDialog::kTitle) << " closed\n";
}

bool Driver::DialogCommand(ForceDialog& dialog, const std::string& line) {
  const std::size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string args = space == std::string::npos ? std::string() : line.substr(space + 1);
  const std::size_t sp = args.find(' ');
  const std::string name = args.substr(0, sp);
  const std::string rest = sp == std::string::npos ? std::string() : args.substr(sp + 1);
  const Force& force = dialog.force();
  const int rows = static_cast<int>(force.units().size());
  // "base(i)" of a row there is -> i.
  auto row = [&](const char* base) {
    for (int i = 0; i < rows; ++i)
      if (name == std::string(base) + "(" + std::to_string(i) + ")") return i;
    return -1;
  };
  if (verb == "show") {
    const char* enabled = Flag(dialog.Enabled(name));
    if (const int i = row("chkUnit"); i >= 0) {
      out_ << name << " caption=" << DriverQuote(dialog.RowText(i))
           << " value=" << Flag(force.units()[i].chosen) << " enabled=" << enabled << '\n';
    } else if (const int j = row("txtPilot"); j >= 0) {
      out_ << name << " text=" << DriverQuote(force.units()[j].pilot) << " enabled=" << enabled
           << " adjusted=" << DriverQuote(dialog.AdjustedText(j)) << '\n';
    } else if (const int g = row("cboGunnery"); g >= 0) {
      out_ << name << " index=" << force.units()[g].gunnery << " enabled=" << enabled << '\n';
    } else if (const int p = row("cboPiloting"); p >= 0) {
      out_ << name << " index=" << force.units()[p].piloting << " enabled=" << enabled << '\n';
    } else if (name == "chkReference") {
      out_ << name << " value=" << Flag(force.quickReference) << '\n';
    } else if (name == "cmdPrint") {
      out_ << name << " enabled=" << enabled << '\n';
    } else if (name == "lblStatus") {
      out_ << name << " caption=" << DriverQuote(dialog.StatusText()) << '\n';
    } else if (name == "lblTotals") {
      out_ << name << " caption=" << DriverQuote(dialog.TotalsText()) << '\n';
    } else {
      return false;
    }
    return true;
  }
  UserResult result = UserResult::NoSuchControl;
  if (verb == "click" && sp == std::string::npos) {
    if (const int i = row("chkUnit"); i >= 0)
      result = dialog.UserCheck(name, !force.units()[i].chosen);
    else if (name == "chkReference")
      result = dialog.UserCheck(name, !force.quickReference);
    else
      result = dialog.UserClick(name);
  } else if (verb == "type" && sp != std::string::npos) {
    result = dialog.UserType(name, rest);
  } else if (verb == "pick" && sp != std::string::npos) {
    if (const auto r = RowNumber(rest)) result = dialog.UserPick(name, *r);
  }
  if (result == UserResult::NoSuchControl) return false;
  if (result == UserResult::Refused) out_ << "refused " << line << '\n';
  return true;
}

PrintOutcome Driver::PrintPages(const std::vector<Page>& pages) {
  out_ << "print " << DriverQuote(pages.empty() ? std::string() : pages.front().title) << " "
       << pages.size() << " pages cancelled\n";
  return {};
}

PrintOutcome Driver::PrintRecordSheet(const Page& page) {
  out_ << "print " << DriverQuote(page.title) << " cancelled\n";
  return {};
}

PrintOutcome Driver::CopyText(const std::string& text) {
  out_ << "clipboard " << std::count(text.begin(), text.end(), '\n') << " lines\n";
  return {};
}

std::optional<std::string> Driver::AskTextPath(const std::string& name) {
  out_ << "text dialog " << DriverQuote(name) << " cancelled\n";
  return std::nullopt;
}

void Driver::Error(const std::string& line) {
  out_ << "error " << line << '\n';
  failed_ = true;
}

int Driver::Run(std::istream& in) {
  in_ = &in;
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
    form_ = &Open(folder_);
    return true;
  }
  if (!form_) {
    Error(line);
    return true;
  }
  if (verb == "show") {
    Show(args);
    return true;
  }
  if (verb == "sheet") {
    if (space == std::string::npos || args.empty()) {
      Error(line);
      return true;
    }
    const DataFileState& data = form_->dataFile();
    const PrintOutcome written = WriteSvgFile(form_->RecordSheet(), args, Files(data), data.folder);
    if (written.failed)
      out_ << "sheet failed " << args << ": " << written.reason << '\n';
    else
      out_ << "sheet written " << args << '\n';
    return true;
  }
  if (verb == "text") {
    if (space == std::string::npos || args.empty()) {
      Error(line);
      return true;
    }
    const DataFileState& data = form_->dataFile();
    const OutputOutcome written = WriteOutputFile(
        Files(data), args, data.folder, ReadoutText(form_->model(), form_->Check(), "\n"));
    if (written.failed())
      out_ << "text failed " << args << ": " << OutputFailureReason(written) << '\n';
    else
      out_ << "text written " << args << '\n';
    return true;
  }
  if (verb == "force") {
    WriteForce(args, line);
    return true;
  }
  if (verb == "items") {
    if (form_->model().Find<ListControl>(args))
      Items(args);
    else
      Error(line);
    return true;
  }

  // The control a command names, and what follows its name.
  std::string name = args, rest;
  bool hasRest = false;
  if (verb == "type" || verb == "pick") {
    const std::size_t sp = args.find(' ');
    name = args.substr(0, sp);
    hasRest = sp != std::string::npos;
    rest = hasRest ? args.substr(sp + 1) : std::string();
  }
  UserResult result = UserResult::NoSuchControl;
  if (verb == "close" && args.empty()) {
    Close();
    result = UserResult::Done;
  } else if (verb == "type") {
    result = Type(name, rest);
  } else if (verb == "pick" && hasRest) {
    if (const auto row = RowNumber(rest)) result = Pick(name, *row);
  } else if (verb == "choose") {
    result = Choose(name);
  } else if (verb == "click") {
    result = Click(name);
  } else if (verb == "key") {
    if (const auto key = KeyNamed(args)) {
      result = Press(*key);
      // A key the window does not act on is the focused control's: no error.
      if (result == UserResult::NoSuchControl) result = UserResult::Done;
    }
  }
  switch (result) {
    case UserResult::NoSuchControl:
      Error(line);
      return true;
    case UserResult::Refused:
      out_ << "refused " << line << '\n';
      break;
    case UserResult::Done:
      break;
  }
  if (!IsOpen()) {
    out_ << "closed\n";
    return false;
  }
  return true;
}

void Driver::Show(const std::string& name) {
  const WindowModel& m = form_->model();
  const SlotState& st = form_->slotState();
  if (name == "iSlotNext") {
    out_ << "iSlotNext=" << Joined(st.iSlotNext) << '\n';
    return;
  }
  if (name == "iGWSlot") {
    out_ << "iGWSlot=" << st.iGWSlot << '\n';
    return;
  }
  if (name == "sGWName") {
    out_ << "sGWName=" << DriverQuote(st.sGWName) << '\n';
    return;
  }
  if (name == "focus") {
    const std::string focus = Focus();
    out_ << "focus=" << (focus.empty() ? "none" : focus) << '\n';
    return;
  }
  // The construction check's figures; bv= and cost= (Battle Value 2.0 and
  // C-bills without ammunition) come after heat=, "-" without an engine.
  if (name == "Check") {
    out_ << "Check " << CheckFields(form_->Check()) << '\n';
    return;
  }
  // The last force written: units, tons, BV and the pilots' adjusted BV.
  if (name == "Force") {
    if (!force_) {
      Error("show " + name);
      return;
    }
    const ForceTotals t = force_->Totals();
    out_ << "Force units=" << t.units << " tons=" << t.tons << " bv=" << t.bv
         << " adjusted=" << t.adjusted << '\n';
    return;
  }
  if (name == "frmTalvrin") {
    out_ << "frmTalvrin caption=" << DriverQuote(Caption()) << " open=" << Flag(IsOpen()) << '\n';
    return;
  }
  if (const int k = RecordIndex(name); k >= 0) {
    out_ << name << RecordLine(form_->dataFile().MechRecords[k]) << '\n';
    return;
  }
  const Control* c = m.Find(name);
  if (!c) {
    Error("show " + name);
    return;
  }
  const SeenControl seen = See(*c);
  const int count = static_cast<int>(seen.items.size());
  const std::string selected =
      seen.index >= 0 && seen.index < count ? seen.items[seen.index] : std::string();
  out_ << name;
  switch (c->kind) {
    case Kind::TextBox:
      out_ << " text=" << DriverQuote(seen.text) << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::DropDown:
      out_ << " index=" << seen.index << " text=" << DriverQuote(selected) << " count=" << count
           << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::ListBox:
      out_ << " index=" << seen.index << " count=" << count << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::Button:
      out_ << " caption=" << DriverQuote(seen.caption) << " tip=" << DriverQuote(seen.tip)
           << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::Option:
      out_ << " value=" << Flag(seen.value) << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::Menu:
    case Kind::Submenu:
      out_ << " caption=" << DriverQuote(seen.caption) << " enabled=" << Flag(seen.enabled);
      break;
    case Kind::Label:
    case Kind::Frame:
      out_ << " caption=" << DriverQuote(seen.caption);
      break;
    case Kind::Panel:
    case Kind::Line:
      break;
  }
  out_ << " visible=" << Flag(seen.visible);
  if (c->kind == Kind::DropDown) out_ << " back=" << Back(seen.back);
  out_ << '\n';
}

void Driver::Items(const std::string& name) {
  const SeenControl seen = See(*form_->model().Find(name));
  for (std::size_t i = 0; i < seen.items.size(); ++i)
    out_ << name << '[' << i << "]=" << DriverQuote(seen.items[i]) << '\n';
}

namespace {

// "ROW", "ROW:GUNNERY:PILOTING" or "ROW:GUNNERY:PILOTING:NAME"; the name is
// the rest, colons and all.
struct UnitSpec {
  int row = -1, gunnery = 4, piloting = 5;
  std::string name;
};

std::optional<UnitSpec> ParseUnit(const std::string& text) {
  UnitSpec u;
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < 3) {
    const std::size_t colon = text.find(':', from);
    if (colon == std::string::npos) break;
    parts.push_back(text.substr(from, colon - from));
    from = colon + 1;
  }
  parts.push_back(text.substr(from));
  if (parts.size() == 2) return std::nullopt;
  auto digit = [](const std::string& s) -> std::optional<int> {
    const auto n = RowNumber(s);
    if (!n || *n < 0) return std::nullopt;
    return n;
  };
  const auto row = digit(parts[0]);
  if (!row) return std::nullopt;
  u.row = *row;
  if (parts.size() >= 3) {
    const auto g = digit(parts[1]), p = digit(parts[2]);
    if (!g || !p) return std::nullopt;
    u.gunnery = *g;
    u.piloting = *p;
  }
  if (parts.size() == 4) u.name = parts[3];
  return u;
}

}  // namespace

void Driver::WriteForce(const std::string& args, const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t from = 0; from <= args.size();) {
    const std::size_t space = std::min(args.find(' ', from), args.size());
    if (space > from) words.push_back(args.substr(from, space - from));
    from = space + 1;
  }
  if (words.size() < 2) {
    Error(line);
    return;
  }
  const DataFileState& data = form_->dataFile();
  auto force = std::make_unique<Force>();
  force->Load(data.folder, data.ops);
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto u = ParseUnit(words[i]);
    if (!u || !force->Choose(u->row, true) || !force->SetGunnery(u->row, u->gunnery) ||
        !force->SetPiloting(u->row, u->piloting) || !force->SetPilot(u->row, u->name)) {
      Error(line);
      return;
    }
  }
  const std::string& path = words[0];
  const std::vector<Page> pages = force->Pages();
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < pages.size(); ++i)
    paths.push_back(path + "-" + std::to_string(i + 1) + ".svg");
  const PrintOutcome written = WriteSvgFiles(pages, paths, Files(data), data.folder);
  if (written.failed)
    out_ << "force failed " << path << ": " << written.reason << '\n';
  else
    out_ << "force written " << path << ' ' << pages.size() << '\n';
  force_ = std::move(force);
}

Form& Driver::Open(const std::string& folder) {
  ownForm_ = std::make_unique<Form>(*this);
  ownForm_->dataFile().folder = folder;
  ownForm_->Load();
  return *ownForm_;
}

UserResult Driver::Type(const std::string& control, const std::string& text) {
  return form_->UserType(control, text);
}

UserResult Driver::Pick(const std::string& control, int row) {
  return form_->UserPick(control, row);
}

UserResult Driver::Choose(const std::string& control) { return form_->UserChoose(control); }

UserResult Driver::Click(const std::string& control) { return form_->UserClick(control); }

UserResult Driver::Press(Key key) { return form_->UserKey(key); }

void Driver::Close() { form_->UserClose(); }

bool Driver::IsOpen() const { return form_->model().open; }

std::string Driver::Caption() const { return form_->model().caption; }

std::string Driver::Focus() const { return form_->model().focus; }

SeenControl Driver::See(const Control& c) const {
  SeenControl seen;
  seen.text = c.text;
  seen.caption = c.caption;
  seen.tip = c.tip;
  seen.enabled = c.enabled;
  seen.visible = c.visible;
  seen.back = c.back;
  if (const auto* l = dynamic_cast<const ListControl*>(&c)) {
    seen.index = l->Index();
    seen.items = l->items;
  }
  if (const auto* o = dynamic_cast<const OptionControl*>(&c)) seen.value = o->value;
  return seen;
}

}  // namespace talvrin
