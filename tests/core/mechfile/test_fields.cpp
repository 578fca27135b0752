// The 26 record fields end to end: every field from the sheet into the saved
// line, from the line into MechRecords, back onto the sheet when the design
// is loaded, and into the rewritten line of an update.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>

#include "core/common/cp932.h"
#include "tests/core/window_fixture.h"

namespace talvrin::testing {
namespace {

// A number of its own in every field, 100 + its position, but the weight,
// which has to be on the scale; `structure` replaces fields 8 to 15.
std::string Line(const std::array<int, 8>* structure = nullptr) {
  std::string text = "RT-1,往復,45,";
  for (int p = 4; p <= 26; ++p) {
    const bool inStructure = structure && p >= 8 && p <= 15;
    text += std::to_string(inStructure ? (*structure)[p - 8] : 100 + p) + ",";
  }
  return *Utf8ToCp932("\"" + text + "2,-,7\"\r\n");
}

TEST(RecordFields, EveryFieldRoundTripsThroughSaveReadLoadAndUpdate) {
  std::string saved;
  {
    Window w;
    WindowModel& m = w.m();
    w.h.form.UserType("txtCode", "RT-1");
    w.h.form.UserType("txtName", "往復");
    w.h.form.UserPick("cboWeight", 7);  // 45 t
    w.h.form.UserType("txtMP1", "104");
    w.h.form.UserType("txtMP2", "105");
    // The counters and the structure are the program's to set; set here so
    // that each field has a value of its own.
    m.txtMP3.text = "106";
    m.txtHeat.text = "107";
    for (int s = 0; s < kSections; ++s) m.txtCData[s].text = std::to_string(108 + s);
    for (int l = 0; l < kLocations; ++l)
      w.h.form.UserType("txtMData(" + std::to_string(l) + ")", std::to_string(116 + l));
    w.h.Fit(2, 7);  // Medium Laser, right arm
    w.Click("cmdSave");
    ASSERT_EQ(w.h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
    saved = w.folder.Read();
    EXPECT_EQ(saved, Line());
  }

  Window w(saved);
  WindowModel& m = w.m();
  const MechRecord& r = w.dataFile().MechRecords[0];
  EXPECT_EQ(r.sCode, "RT-1");
  EXPECT_EQ(r.sName, "往復");
  EXPECT_EQ(r.iWeight, 45);
  EXPECT_EQ(r.iMP1, 104);
  EXPECT_EQ(r.iMP2, 105);
  EXPECT_EQ(r.iMP3, 106);
  EXPECT_EQ(r.iHeat, 107);
  EXPECT_EQ(r.iCData, (std::array<std::int16_t, 8>{108, 109, 110, 111, 112, 113, 114, 115}));
  EXPECT_EQ(r.iMData,
            (std::array<std::int16_t, 11>{116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126}));
  EXPECT_EQ(r.sEquip, "2,-,7");

  // Loaded: the numbers the user types or the fitting counts come back, the
  // weight picks its row and the structure follows it.
  w.h.form.UserChoose("optMode(1)");
  w.Click("cmdSelect");
  EXPECT_EQ(m.cboWeight.SelectedText(), "45");
  EXPECT_EQ(m.txtMP1.text, "104");
  EXPECT_EQ(m.txtMP2.text, "105");
  EXPECT_EQ(m.txtMP3.text, "106");
  EXPECT_EQ(m.txtHeat.text, "107");
  const std::array<int, 8> structure45 = {3, 14, 11, 11, 7, 7, 11, 11};
  for (int s = 0; s < kSections; ++s) EXPECT_EQ(m.txtCData[s].text, std::to_string(structure45[s]));
  for (int l = 0; l < kLocations; ++l) EXPECT_EQ(m.txtMData[l].text, std::to_string(116 + l));

  w.Click("cmdUpdate");
  EXPECT_EQ(w.h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
  EXPECT_EQ(w.folder.Read(), Line(&structure45));
}

// The first save creates the data file with what the umask allows, as any
// new file would get; an existing file keeps its own bits.
TEST(NewDataFile, GetsWhatTheUmaskAllows) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits";
#else
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mask);
    const mode_t before = ::umask(mask);
    Window w;
    auto save = [&] {
      w.h.form.UserType("txtCode", "M-1");
      w.h.form.UserType("txtName", "mode");
      w.h.form.UserType("txtMP1", "4");
      w.h.form.UserType("txtMP2", "6");
      for (int l = 0; l < kLocations; ++l)
        w.h.form.UserType("txtMData(" + std::to_string(l) + ")", "1");
      w.Click("cmdSave");
      EXPECT_EQ(w.h.TakeMessages(), (std::vector<Message>{{Icon::Information, "保存終了"}}));
    };
    save();
    struct stat st {};
    ASSERT_EQ(::stat(w.folder.DataFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ::chmod(w.folder.DataFile().c_str(), 0604);
    save();
    ASSERT_EQ(::stat(w.folder.DataFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(::umask(before), mask);  // the save left the umask alone
  }
#endif
}

}  // namespace
}  // namespace talvrin::testing
