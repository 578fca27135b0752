// The driver's text PATH: the readout written whole in UTF-8 with LF on
// every platform, or the reason it was not, and what the clipboard line
// counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/recordsheet/readout.h"
#include "tests/core/harness.h"
#include "views/driver/driver.h"

namespace talvrin::testing {
namespace {

TEST(DriverText, WritesTheReadoutOrSaysWhyNot) {
  TempFolder dir;
  dir.Write("");
  std::ostringstream out;
  Driver driver(out, dir.path());
  for (const char* line : {"start", "type txtCode HBK-4G", "type txtName ハンチバック",
                           "pick cboWeight 8", "type txtMP1 4"})
    driver.Execute(line);
  out.str("");
  const std::string path = dir.path() + "/ハンチ.txt";
  const std::string expected = ReadoutText(driver.form()->model(), driver.form()->Check(), "\n");
  driver.Execute("text " + path);
  driver.Execute("click mnuCopyText");
  const auto lines = std::count(expected.begin(), expected.end(), '\n');
  EXPECT_EQ(out.str(),
            "text written " + path + "\nclipboard " + std::to_string(lines) + " lines\n");
  std::ifstream in(Native(path), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);

  // Not over the data file, nor a folder: the reason, and nothing changed.
  const std::vector<std::string> before = dir.Files();
  for (const std::string& target : {dir.DataFile(), dir.path()}) {
    out.str("");
    driver.Execute("text " + target);
    const std::string head = "text failed " + target + ": ";
    EXPECT_EQ(out.str().rfind(head, 0), 0u) << out.str();
    EXPECT_GT(out.str().size(), head.size() + 1) << out.str();
    EXPECT_EQ(dir.Files(), before);
    EXPECT_EQ(dir.Read(), "");
  }
}

}  // namespace
}  // namespace talvrin::testing
