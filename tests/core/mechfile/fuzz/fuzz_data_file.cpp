// Feeds arbitrary bytes to the data file reader as ZORE.txt, then loads and
// removes whatever it read, so that the record parser, the line splitter, the
// code page conversion and the equipment loader all see hostile input.
// Besides the sanitizers it checks what reading promises: nothing outside the
// 201 entries of MechRecords, the lines read plus the unread tail give back
// the input byte for byte, and only a byte order mark refuses a file whole.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/form/form.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_data_file: %s\n", what);
  std::abort();
}

// A folder of its own under TMPDIR, gone when the fuzzer exits normally.
struct ScratchFolder {
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "talvrin-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) Fail("cannot create a folder");
    path = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

// The lines of a file as the reader takes them: each up to and with its CR
// LF, lone CR or lone LF; the last one may have no line end.
int CountLines(std::string_view bytes, bool& emptyLine) {
  int lines = 0;
  emptyLine = false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end == 0) emptyLine = true;
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() &&
        bytes[next] == '\n')
      ++next;
    bytes.remove_prefix(next);
    ++lines;
  }
  return lines;
}

void CheckRead(const talvrin::WindowModel& m, const talvrin::DataFileState& data,
               std::string_view input) {
  if (data.MechRecords.size() != talvrin::kRecords) Fail("MechRecords changed its size");
  const int designs = m.cboName.Count();
  if (designs > talvrin::kRecords || m.cboCode.Count() != designs) Fail("lists out of step");
  for (int i = 0; i < talvrin::kRecords; ++i) {
    const talvrin::MechRecord& r = data.MechRecords[i];
    if (i < designs ? r.sCode != m.cboCode.items[i] || r.sName != m.cboName.items[i]
                    : r.sCode != "" || r.sName != "" || r.sEquip != "" || r.iWeight != 0)
      Fail("an entry of MechRecords that reading did not fill");
  }
  // A file in another encoding is not read at all, and nothing else is
  // refused whole.
  const bool foreign = input.substr(0, 3) == "\xEF\xBB\xBF" || input.substr(0, 2) == "\xFF\xFE" ||
                       input.substr(0, 2) == "\xFE\xFF";
  if (data.read.unreadable != foreign)
    Fail("a file refused whole, or one read in another encoding");
  if (foreign) {
    if (designs != 0 || !data.read.tail.empty()) Fail("a refused file was read");
    return;
  }
  const std::string& tail = data.read.tail;
  if (tail.size() > input.size() || input.substr(input.size() - tail.size()) != tail)
    Fail("the unread tail is not the end of the input");
  bool emptyLine = false;
  const std::string_view read = input.substr(0, input.size() - tail.size());
  if (CountLines(read, emptyLine) != designs || emptyLine)
    Fail("what was read is not one line per design");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::ofstream(Folder() + "/ZORE.txt", std::ios::binary | std::ios::trunc)
      .write(input.data(), static_cast<std::streamsize>(size));
  talvrin::NoWindow view;
  talvrin::Form form(view);
  auto& m = form.model();
  form.dataFile().folder = Folder();
  form.Load();
  CheckRead(m, form.dataFile(), input);
  if (form.UserChoose("optMode(1)") != talvrin::UserResult::Done) return 0;
  const int designs = m.cboName.Count();
  for (int row = 0; row < designs && row < 8; ++row) {
    form.UserPick("cboName", row);
    form.UserClick("cmdSelect");  // loads the design
    while (m.lstWeapon.Count() > 0) {
      form.UserPick("lstWeapon", 0);
      form.UserClick("cmdDelete");
    }
    for (int s = 0; s < talvrin::kSections; ++s)
      if (form.slotState().iSlotNext[s] < 0 || form.slotState().iSlotNext[s] > 12)
        Fail("iSlotNext out of its section");
    form.UserClick("cmdSelect");
  }
  return 0;
}
