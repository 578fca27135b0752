// Feeds arbitrary bytes to the data file reader as ZORE.txt, then loads and
// removes whatever it read, so that the record parser, the line splitter, the
// code page conversion and the equipment loader all see hostile input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/form/form.h"

namespace {

class QuietView : public talvrin::WindowServices {
 public:
  void ShowMessage(talvrin::Icon, const std::string&) override {}
  void MoveFocus(const std::string&) override {}
  void CentreWindow() override {}
  void CloseWindow() override {}
};

const std::string& Folder() {
  static const std::string folder = [] {
    std::string tmpl = "/tmp/talvrin-fuzz-XXXXXX";
    return std::string(::mkdtemp(tmpl.data()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Folder() + "/ZORE.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  QuietView view;
  talvrin::Form form(view);
  auto& m = form.model();
  m.programFolder = Folder();
  form.Load();
  if ((form.UserChoose("optMode(1)") != talvrin::UserResult::Done)) return 0;
  const int designs = m.cboName.Count();
  for (int row = 0; row < designs && row < 8; ++row) {
    form.UserPick("cboName", row);
    form.UserClick("cmdSelect");  // loads the design
    while (m.lstWeapon.Count() > 0) {
      form.UserPick("lstWeapon", 0);
      form.UserClick("cmdDelete");
    }
    for (int s = 0; s < talvrin::kSections; ++s)
      if (m.iSlotNext[s] < 0 || m.iSlotNext[s] > 12) std::abort();
    form.UserClick("cmdSelect");
  }
  return 0;
}
