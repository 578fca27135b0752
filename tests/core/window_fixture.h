// The window that the unit tests drive: started in a program folder of its
// own, with a stand-in view that records what it was told.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/core/harness.h"

namespace talvrin::testing {

// A started window in a program folder of its own.
class Window {
 public:
  // A folder without a data file: the message about it is taken away.
  Window() {
    h.Start(folder.path());
    h.TakeMessages();
  }
  // Starts on a data file holding these bytes.
  explicit Window(const std::string& fileBytes) {
    folder.Write(fileBytes);
    h.Start(folder.path());
  }

  WindowModel& m() { return h.m(); }
  SlotState& slotState() { return h.slotState(); }
  DataFileState& dataFile() { return h.dataFile(); }
  const std::vector<std::string>& Body(int s) { return m().lstBody[s].items; }
  std::array<std::vector<std::string>, kSections> Table() {
    std::array<std::vector<std::string>, kSections> t;
    for (int s = 0; s < kSections; ++s) t[s] = Body(s);
    return t;
  }
  std::vector<std::string> Structure() {
    std::vector<std::string> v;
    for (const Control& c : m().txtCData) v.push_back(c.text);
    return v;
  }
  int Rows() { return m().lstWeapon.Count(); }
  void Click(const char* button) {
    ASSERT_EQ(h.form.UserClick(button), UserResult::Done) << button;
  }

  TempFolder folder;
  Harness h;
};

}  // namespace talvrin::testing
